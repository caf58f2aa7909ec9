// corvatto-calc pratica: a case file from a JSON file on a copy of the real archive, its
// figures as text and JSON, and the files it refuses with the exit status of the other modes
// (1 a content that cannot be calculated, 2 a file that is not a case file).
#include "PraticaDiProva.h"
#include "support/ArchivioTemporaneo.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The result of one run. The code keeps its -1 when the program did not start, ran out of time or
// crashed, so such a run cannot pass for an exit status of 0, 1 or 2. The output stays as raw
// bytes because the JSON parser takes bytes, while the errors are decoded for text searches.
struct Esito {
    int codice = -1;
    QByteArray uscita;
    QString errori;
};

class CalcolatricePratica : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs the program on
    // an archive that could not be prepared.
    void SetUp() override { ASSERT_TRUE(archivio.valido()); }

    // Writes the JSON to pratica.json in the folder of the temporary archive and runs the
    // "pratica" mode on it. The file name is the same at each call and the content is replaced, so
    // a test can call this in a loop, but only the last case stays on disk. The extra options go
    // after the file.
    Esito esegui(const QByteArray& json, const QStringList& altre = {})
    {
        const QString file = QDir(archivio.cartella()).filePath(QStringLiteral("pratica.json"));
        QFile f(file);
        // EXPECT and not ASSERT: the fatal macros return without a value, so they do not compile
        // in a function that returns an Esito.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json);
        // The file must be closed before the program starts: until then part of the JSON may still
        // be in the buffer of QFile and the child process would read a truncated file.
        f.close();
        return calcolatrice(QStringList{QStringLiteral("pratica"), QStringLiteral("--file"), file} + altre);
    }

    // Any mode of corvatto-calc on the archive of the test.
    Esito calcolatrice(const QStringList& argomenti)
    {
        QProcess p;
        // The arguments go to the program as a list, without a shell, so spaces, quotes and
        // accents in them need no escaping. The archive option comes before the mode, and the
        // options of the mode follow it.
        p.start(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"), QStringList{QStringLiteral("--archivio"), archivio.percorso()} + argomenti);
        // The limit is two minutes. The wait also returns false when the program could not be
        // started, and both cases give the default Esito with code -1 and empty texts. A process
        // still running is killed when p is destroyed.
        if (!p.waitForFinished(120000))
            return {};
        // The exit code has a meaning only after a normal exit, so a crash is turned into -1 and
        // is not reported with whatever number the system left.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // GoogleTest builds a new fixture for each TEST_F, so each test constructs its own archive
    // object and the runs inside one test share it.
    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
};


}  // namespace

// The figures of kPratica hold together, and a change to one must keep the sums: 1.441,06 accrued
// less 247,95 paid leaves 1.193,11 of interest, and with the remaining capital of 9.247,95 that
// makes the 10.441,06 due.
TEST_F(CalcolatricePratica, JsonConRigheETotali)
{
    const Esito e = esegui(kPratica, {QStringLiteral("--json")});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(e.uscita).object();
    // Exact comparison of doubles works here because an amount written with two decimals in the
    // JSON and the same literal in the source are read as the same nearest double. A figure left
    // unrounded by the program would fail.
    EXPECT_EQ(o.value(QStringLiteral("TotaleDovuto")).toDouble(), 10441.06);
    EXPECT_EQ(o.value(QStringLiteral("CapitaleResiduo")).toDouble(), 9247.95);
    EXPECT_EQ(o.value(QStringLiteral("InteressiMaturati")).toDouble(), 1441.06);
    EXPECT_EQ(o.value(QStringLiteral("InteressiPagati")).toDouble(), 247.95);
    EXPECT_EQ(o.value(QStringLiteral("InteressiResidui")).toDouble(), 1193.11);
    EXPECT_EQ(o.value(QStringLiteral("Eccedenza")).toDouble(), 0);
    const QJsonArray righe = o.value(QStringLiteral("righe")).toArray();
    // Fatal, since the checks below pick rows by position: with a different number of rows they
    // would compare unrelated rows and bury the real cause under many failures.
    ASSERT_EQ(righe.size(), 7);
    const QJsonObject acconto = righe[2].toObject();
    EXPECT_EQ(acconto.value(QStringLiteral("Riga")).toString(), QStringLiteral("movimento"));
    // The payment of 1.000,00 covers the interest accrued so far first, 247,95, and only the rest
    // goes to capital: 1.000,00 - 247,95 = 752,05. Capital thus falls from 10.000,00 to the
    // 9.247,95 checked above.
    EXPECT_EQ(acconto.value(QStringLiteral("ImputatoInteressi")).toDouble(), 247.95);
    EXPECT_EQ(acconto.value(QStringLiteral("ImputatoCapitale")).toDouble(), 752.05);
    // This row checks the change of rate inside the calculation. Interest runs on the capital left
    // after the payment: 9.247,95 x 12,5 x 108 / 36.500 = 342,047, rounded to 342,05. The divisor
    // is 365 days although 2024 is a leap year; with 366 the result would be 341,11.
    const QJsonObject giudiziale = righe[5].toObject();
    EXPECT_EQ(giudiziale.value(QStringLiteral("Dal")).toString(), QStringLiteral("14/03/2024"));
    EXPECT_EQ(giudiziale.value(QStringLiteral("Giorni")).toInt(), 108);
    EXPECT_EQ(giudiziale.value(QStringLiteral("Tasso")).toDouble(), 12.5);
    EXPECT_EQ(giudiziale.value(QStringLiteral("Interessi")).toDouble(), 342.05);
    // Only the start of the description is fixed, so the wording after the article can change
    // without breaking the test.
    EXPECT_TRUE(giudiziale.value(QStringLiteral("DescrizioneTasso")).toString().startsWith(QStringLiteral("Art. 1284 c.4")));
}

// The date given with --al replaces the one in the file. kPratica has a date of its own, since the
// JSON test runs it without the option and a file with no date is refused.
TEST_F(CalcolatricePratica, TestoLeggibileEDataDaRiga)
{
    const Esito e = esegui(kPratica, {QStringLiteral("--al"), QStringLiteral("30/06/2023")});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    const QString t = QString::fromUtf8(e.uscita);
    EXPECT_TRUE(t.contains(QStringLiteral("Acconto n. 2 \"bonifico\" 1.000,00: agli interessi 247,95, al capitale 752,05")));
    // The calculation stops on the day of the payment, which has just cleared the interest: 0,00
    // remains, so the total due below equals the capital of 9.247,95.
    EXPECT_TRUE(t.contains(QStringLiteral("residuo al 30/06/2023: capitale 9.247,95, interessi 0,00")));
    // The run of spaces is part of the expected text: it pads the label to the column of the
    // amounts, and a change to the width of that column breaks this check.
    EXPECT_TRUE(t.contains(QStringLiteral("Totale dovuto       € 9.247,95"))) << t.toStdString();
}

TEST_F(CalcolatricePratica, FileRifiutatiConMotivoEdEsito)
{
    // The table separates the two statuses. A file that can be read but describes an impossible
    // case gives 1, as with 31/02/2023, a well-formed date that does not exist. A value, key or
    // format that cannot be accepted gives 2, as with the amount "5,123", which has three
    // decimals.
    const struct {
        const char* json;
        int codice;
        const char* messaggio;
    } casi[] = {
        {R"({"movimenti": [], "al": "31/12/2024"})", 1, "La pratica non ha movimenti"},
        {R"({"movimenti": [{"data": "30/06/2023", "tipo": "acconto", "importo": "5"}], "al": "31/12/2024"})", 1,
         "Movimento n. 1 (acconto del 30/06/2023): un acconto non può precedere ogni credito."},
        {R"({"movimenti": [{"data": "31/02/2023", "tipo": "credito", "importo": "5"}], "al": "31/12/2024"})", 1,
         "movimento n. 1: data non valida (31/02/2023)."},
        {R"({"movimenti": [{"data": "31/01/2023", "tipo": "credito", "importo": "5"}], "al": "31/12/2022"})", 1,
         "La data del calcolo (31/12/2022) precede il primo movimento (31/01/2023)."},
        {R"({"movimenti": [{"data": "31/01/2023", "tipo": "credito", "importo": "5,123"}], "al": "31/12/2024"})", 2,
         "movimento n. 1: importo non valido"},
        {R"({"movimenti": [{"data": "31/01/2023", "tipo": "credito", "importo": "5"}], "al": "31/12/2024", "tassi": 1})", 2,
         "chiave sconosciuta: \"tassi\""},
        {R"({"movimenti": [{"data": "31/01/2023", "tipo": "debito", "importo": "5"}], "al": "31/12/2024"})", 2,
         "movimento n. 1: \"tipo\" deve essere \"credito\" o \"acconto\"."},
        {R"({"movimenti": [{"data": "31/01/2023", "tipo": "credito", "importo": "5"}], "al": "31/12/2024", "tasso": {"tipo": "Zzz"}})",
         2, "nessuna tipologia di interesse inizia con \"Zzz\""},
        {R"({"movimenti": [{"data": "31/01/2023", "tipo": "credito", "importo": "5"}]})", 2, "manca la data del calcolo"},
        {"non json", 2, "il file non è JSON valido"},
    };
    for (const auto& c : casi) {
        // Names the case in the failure message; without it a failure in the loop would not say
        // which file caused it.
        SCOPED_TRACE(c.messaggio);
        const Esito e = esegui(c.json);
        EXPECT_EQ(e.codice, c.codice);
        // A refused file leaves standard output empty, so whoever reads the output from a script
        // gets no partial result; the reason goes to standard error only.
        EXPECT_TRUE(e.uscita.isEmpty());
        // The expected texts are UTF-8 and contain accents, as in "può", so they are decoded
        // explicitly. The search is for a part of the message, which leaves room for the text
        // around it.
        EXPECT_TRUE(e.errori.contains(QString::fromUtf8(c.messaggio))) << e.errori.toStdString();
    }
}

TEST_F(CalcolatricePratica, OgniChiaveControllataNelSuoTipo)
{
    // Each value once taken the default in silence, or was refused without naming its key.
    const QByteArray movimento = R"({"data": "31/01/2023", "tipo": "credito", "importo": "5"})";
    // Adds one or more keys to a file that is otherwise accepted, so a refusal can come only from
    // what was added. The argument must not be empty: the comma before it would be left hanging
    // and the file would fail as invalid JSON.
    const auto pratica = [&](const QByteArray& altro) {
        return R"({"movimenti": [)" + movimento + R"(], "al": "31/12/2024", )" + altro + "}";
    };
    // The counterpart for faults inside a movement: it takes the whole movement and keeps the rest
    // of the file valid.
    const auto conMovimento = [](const QByteArray& m) { return R"({"movimenti": [)" + m + R"(], "al": "31/12/2024"})"; };
    // The JSON is held as a QByteArray because most cases are joined at run time and need an owner
    // for their bytes until the loop has used them. The cases with null check that an explicit
    // null is refused like any value of the wrong kind, and not treated as a missing key.
    const struct {
        QByteArray json;
        const char* messaggio;
    } casi[] = {
        {pratica(R"("imputazione": ["capitale-prima"])"), "\"imputazione\" deve essere"},
        {pratica(R"("imputazione": 5)"), "\"imputazione\" deve essere"},
        {pratica(R"("imputazione": null)"), "\"imputazione\" deve essere"},
        {pratica(R"("tasso": 5)"), "\"tasso\" deve essere"},
        {pratica(R"("tasso": null)"), "\"tasso\" deve essere"},
        {pratica(R"("tasso": {"fisso": true})"), "tasso fisso non valido"},
        {pratica(R"("nome": 5)"), "\"nome\" deve essere un testo"},
        {pratica(R"("note": ["a"])"), "\"note\" deve essere un testo"},
        {pratica(R"("domanda_giudiziale": null)"), "\"domanda_giudiziale\" deve essere una data"},
        {R"({"movimenti": [)" + movimento + R"(], "al": 20241231})", "\"al\" deve essere una data"},
        {R"({"movimenti": {}, "al": "31/12/2024"})", "\"movimenti\" deve essere un elenco"},
        {conMovimento(R"({"data": 5, "tipo": "credito", "importo": "5"})"), "movimento n. 1: \"data\" deve essere una data"},
        {conMovimento(R"({"data": "31/01/2023", "tipo": ["credito"], "importo": "5"})"), "movimento n. 1: \"tipo\" deve essere"},
        {conMovimento(R"({"data": "31/01/2023", "tipo": "credito", "importo": true})"), "movimento n. 1: importo non valido in \"importo\""},
        {conMovimento(R"({"data": "31/01/2023", "tipo": "credito", "importo": "5", "descrizione": 5})"),
         "movimento n. 1: \"descrizione\" deve essere un testo"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.json.constData());
        const Esito e = esegui(c.json);
        // The status is the same for the whole table: a value of the wrong kind means that the
        // file is not a case file, whatever its figures.
        EXPECT_EQ(e.codice, 2);
        EXPECT_TRUE(e.uscita.isEmpty());
        EXPECT_TRUE(e.errori.contains(QString::fromUtf8(c.messaggio))) << e.errori.toStdString();
    }
    // The same keys with values of their kind are taken.
    const Esito buona = esegui(pratica(R"("imputazione": "capitale-prima", "tasso": "legale", "nome": "x")"));
    EXPECT_EQ(buona.codice, 0) << buona.errori.toStdString();
    // The exit status alone would not show that the value was read; the rule printed in the text
    // shows that it reached the calculation.
    EXPECT_TRUE(QString::fromUtf8(buona.uscita).contains(QStringLiteral("Imputazione dei pagamenti: Prima al capitale")));
}

TEST_F(CalcolatricePratica, FileOltreIlLimiteRifiutatoSenzaLeggerlo)
{
    // A file over the limit, sparse: refused on its size.
    const QString grande = QDir(archivio.cartella()).filePath(QStringLiteral("grande.json"));
    {
        // The inner block closes the file before any program opens it.
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kPratica);
        // One byte over the limit: 50 x 1024 x 1024 + 1 = 52.428.801. The extension is filled with
        // zeros by the file system, so the test writes only the short case file at the start.
        ASSERT_TRUE(f.resize(50LL * 1024 * 1024 + 1));
    }
    // A device with no size and no end.
    for (const QString& file : {grande, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(file.toStdString());
        QProcess p;
        // The program is started directly, because esegui would write its own pratica.json and
        // pass that one.
        p.start(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"),
                {QStringLiteral("--archivio"), archivio.percorso(), QStringLiteral("pratica"), QStringLiteral("--file"), file});
        // This is also the check against endless reading: a program that kept reading /dev/zero
        // would not finish within the minute, and the test would stop here.
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 2);
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("il file %1 supera i 50 MB").arg(file)));
    }

    // The settings file too, which would be read whole.
    QProcess p;
    // The same oversized file, passed as settings to another mode, shows that the limit is not
    // tied to the reading of case files.
    p.start(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"),
            {QStringLiteral("--impostazioni"), grande, QStringLiteral("stato-dati")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("supera i 50 MB")));
}

namespace {

// Text that is not a JSON object gives an empty object, not an error. Its missing keys then read
// as 0 or as an empty string, so tests that compare two outputs must check the exit status first
// and at least one figure that cannot be zero.
QJsonObject oggetto(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

}  // namespace

// Labour credits from the file: one credit is the main calculation "rivalutazione con
// interessi mensili" from its due date, row for row.
TEST_F(CalcolatricePratica, LavoroUnCreditoComeIlCalcoloPrincipale)
{
    const Esito pratica = esegui(R"({"natura": "lavoro", "al": "31/12/2024",
        "movimenti": [{"data": "31/01/2023", "tipo": "credito", "importo": "1.200,00"}]})",
                                 {QStringLiteral("--json")});
    ASSERT_EQ(pratica.codice, 0) << pratica.errori.toStdString();
    // The same credit as in the file: its due date becomes the start date, the date of the
    // calculation becomes the end date, and capital and monthly interest match. A change to the
    // file above must be repeated here.
    const Esito principale = calcolatrice({QStringLiteral("--json"), QStringLiteral("--si"), QStringLiteral("rivalutazione"),
                                           QStringLiteral("--decorrenza"), QStringLiteral("31/01/2023"), QStringLiteral("--scadenza"),
                                           QStringLiteral("31/12/2024"), QStringLiteral("--capitale"), QStringLiteral("1.200,00"),
                                           QStringLiteral("--interessi"), QStringLiteral("mensile")});
    ASSERT_EQ(principale.codice, 0) << principale.errori.toStdString();
    const QJsonObject p = oggetto(pratica.uscita);
    const QJsonObject m = oggetto(principale.uscita);
    EXPECT_EQ(p.value(QStringLiteral("Natura")).toString(), QStringLiteral("lavoro"));
    EXPECT_EQ(p.value(QStringLiteral("Capitale")).toDouble(), 1200);
    // Both sides come from the program, so these lines fix the agreement of the two modes and not
    // the amounts, which may change with the data of the archive.
    EXPECT_EQ(p.value(QStringLiteral("Rivalutazione")).toDouble(), m.value(QStringLiteral("Rivalutazione")).toDouble());
    EXPECT_EQ(p.value(QStringLiteral("InteressiMaturati")).toDouble(), m.value(QStringLiteral("Interesse")).toDouble());
    EXPECT_EQ(p.value(QStringLiteral("TotaleDovuto")).toDouble(), m.value(QStringLiteral("CapitaleRivalutato")).toDouble());
    // Without this line two outputs lacking the keys would agree at 0 and the comparison would
    // prove nothing.
    EXPECT_GT(p.value(QStringLiteral("InteressiMaturati")).toDouble(), 0);

    // The case file also returns rows that are not periods, such as the movements. Only the
    // periods have a counterpart in the detail of the main calculation, so they are filtered
    // before pairing by position.
    QJsonArray periodi;
    for (const QJsonValue r : p.value(QStringLiteral("righe")).toArray())
        if (r.toObject().value(QStringLiteral("Riga")) == QStringLiteral("periodo"))
            periodi << r;
    const QJsonArray dettaglio = m.value(QStringLiteral("dettaglio")).toArray();
    // Fatal, because the loop uses one index for both arrays.
    ASSERT_EQ(periodi.size(), dettaglio.size());
    for (int i = 0; i < periodi.size(); ++i) {
        const QJsonObject a = periodi[i].toObject();
        const QJsonObject b = dettaglio[i].toObject();
        EXPECT_EQ(a.value(QStringLiteral("Al")).toString(), b.value(QStringLiteral("Scadenza")).toString()) << i;
        EXPECT_EQ(a.value(QStringLiteral("Coefficiente")).toDouble(), b.value(QStringLiteral("CoefficienteDiRivalutazione")).toDouble()) << i;
        EXPECT_EQ(a.value(QStringLiteral("IndiceAl")).toDouble(), b.value(QStringLiteral("IndiceScadenza")).toDouble()) << i;
        EXPECT_EQ(a.value(QStringLiteral("Tasso")).toDouble(), b.value(QStringLiteral("Tasso")).toDouble()) << i;
        EXPECT_EQ(a.value(QStringLiteral("Interessi")).toDouble(), b.value(QStringLiteral("Interesse")).toDouble()) << i;
    }
}

// A debt of value without payments: the damage devalued as the main calculation devalues it,
// then the main calculation "rivalutazione con interessi annuali" of the devalued capital.
TEST_F(CalcolatricePratica, ValoreSenzaAccontiComeIlCalcoloPrincipale)
{
    const Esito pratica = esegui(R"({"natura": "valore", "interessi": "annuale", "al": "31/12/2024",
        "danno": {"importo": "100.000,00", "valori_al": "01/01/2024", "data_fatto": "15/05/2019"}})",
                                 {QStringLiteral("--json")});
    ASSERT_EQ(pratica.codice, 0) << pratica.errori.toStdString();
    // In a devaluation the dates run backwards: the start is the day of the values, 01/01/2024,
    // and the end is the earlier day of the fact, 15/05/2019.
    const Esito devalutato = calcolatrice({QStringLiteral("--json"), QStringLiteral("--si"), QStringLiteral("rivalutazione"),
                                           QStringLiteral("--devalutazione"), QStringLiteral("--decorrenza"),
                                           QStringLiteral("01/01/2024"), QStringLiteral("--scadenza"), QStringLiteral("15/05/2019"),
                                           QStringLiteral("--capitale"), QStringLiteral("100.000,00")});
    ASSERT_EQ(devalutato.codice, 0) << devalutato.errori.toStdString();
    const double capitale = oggetto(devalutato.uscita).value(QStringLiteral("CapitaleRivalutato")).toDouble();
    // The devalued capital goes back in as text, with two decimals and a decimal comma: 1234.5
    // would become "1234,50". The amount must be the rounded one, since the calculation of the
    // case file is expected to start from the same cents.
    const Esito principale = calcolatrice({QStringLiteral("--json"), QStringLiteral("--si"), QStringLiteral("rivalutazione"),
                                           QStringLiteral("--decorrenza"), QStringLiteral("15/05/2019"), QStringLiteral("--scadenza"),
                                           QStringLiteral("31/12/2024"), QStringLiteral("--capitale"),
                                           QString::number(capitale, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')),
                                           QStringLiteral("--interessi"), QStringLiteral("annuale")});
    ASSERT_EQ(principale.codice, 0) << principale.errori.toStdString();
    const QJsonObject p = oggetto(pratica.uscita);
    const QJsonObject m = oggetto(principale.uscita);
    EXPECT_EQ(p.value(QStringLiteral("Capitale")).toDouble(), capitale);
    // Devaluation must lower the amount. The equality above would also hold if both modes returned
    // the 100.000,00 untouched.
    EXPECT_LT(capitale, 100000);
    EXPECT_EQ(p.value(QStringLiteral("Rivalutazione")).toDouble(), m.value(QStringLiteral("Rivalutazione")).toDouble());
    EXPECT_EQ(p.value(QStringLiteral("InteressiMaturati")).toDouble(), m.value(QStringLiteral("Interesse")).toDouble());
    EXPECT_EQ(p.value(QStringLiteral("TotaleDovuto")).toDouble(), m.value(QStringLiteral("CapitaleRivalutato")).toDouble());
    // The devaluation is expected as the first row, ahead of the periods that start from its
    // result.
    const QJsonObject danno = p.value(QStringLiteral("righe")).toArray().first().toObject();
    EXPECT_EQ(danno.value(QStringLiteral("Riga")).toString(), QStringLiteral("devalutazione"));
    EXPECT_EQ(danno.value(QStringLiteral("Coefficiente")).toDouble(),
              oggetto(devalutato.uscita).value(QStringLiteral("CoefficienteDiRivalutazione")).toDouble());
}

// A run of monthly credits: day 31 falls on the last day of shorter months, the thirteenth
// comes with December; the payment's figures and the sentence come out as keys.
TEST_F(CalcolatricePratica, CreditiPeriodiciEAcconti)
{
    const Esito e = esegui(R"({"natura": "lavoro", "al": "31/03/2024", "dipendente_pubblico": false,
        "movimenti": [{"data": "15/01/2024", "tipo": "acconto", "importo": "100,00"}],
        "crediti_periodici": [{"dal": "11/2023", "al": "02/2024", "importo": "1.000,00", "giorno": 31,
                               "tredicesima": true, "descrizione": "Paga"}]})",
                           {QStringLiteral("--json")});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    const QJsonObject o = oggetto(e.uscita);
    // The credits are collected in the order of the rows, so the comparison checks the order too:
    // on 31/12/2023 the pay comes before the thirteenth.
    QStringList crediti;
    for (const QJsonValue r : o.value(QStringLiteral("righe")).toArray()) {
        const QJsonObject riga = r.toObject();
        if (riga.value(QStringLiteral("Tipo")) == QStringLiteral("credito"))
            crediti << riga.value(QStringLiteral("Data")).toString() + QLatin1Char(' ') + riga.value(QStringLiteral("Descrizione")).toString();
    }
    // The extra parentheses keep the list together: the preprocessor does not treat braces as
    // grouping and would split the macro arguments at the commas.
    EXPECT_EQ(crediti, (QStringList{QStringLiteral("30/11/2023 Paga 11/2023"), QStringLiteral("31/12/2023 Paga 12/2023"),
                                    QStringLiteral("31/12/2023 Tredicesima 2023"), QStringLiteral("31/01/2024 Paga 01/2024"),
                                    QStringLiteral("29/02/2024 Paga 02/2024")}));
    // Four months from 11/2023 to 02/2024 plus one thirteenth make five credits of 1.000,00.
    EXPECT_EQ(o.value(QStringLiteral("Capitale")).toDouble(), 5000);
    EXPECT_EQ(o.value(QStringLiteral("Acconti")).toDouble(), 100);
    // The payment is split among interest, revaluation and capital. Whatever the shares, they must
    // add up to the 100,00 paid, with nothing lost or counted twice. The tolerance is there
    // because a sum of doubles may miss 100 by a tiny fraction.
    const double pagati = o.value(QStringLiteral("InteressiPagati")).toDouble() + o.value(QStringLiteral("RivalutazionePagata")).toDouble()
        + o.value(QStringLiteral("CapitalePagato")).toDouble();
    EXPECT_NEAR(pagati, 100, 1e-9);
    // The same balance seen from the total: what fell due and what accrued, less the 100,00 paid.
    EXPECT_NEAR(o.value(QStringLiteral("TotaleDovuto")).toDouble(),
                o.value(QStringLiteral("Capitale")).toDouble() + o.value(QStringLiteral("Rivalutazione")).toDouble()
                    + o.value(QStringLiteral("InteressiMaturati")).toDouble() - 100,
                1e-6);
}

// The keys of each nature: only with it, each of its kind; a money debt keeps its keys.
TEST_F(CalcolatricePratica, ChiaviDelleNature)
{
    // The second case also has no movements, which alone would give status 1. The expected 2 shows
    // that the keys are checked against the nature before the content is judged. For the months,
    // "2023-01" is not in the accepted form and gives 2, while 03/2023 to 02/2023 is well formed
    // but reversed and gives 1.
    const struct {
        QByteArray json;
        int codice;
        const char* messaggio;
    } casi[] = {
        {R"({"natura": "merce", "movimenti": [], "al": "31/12/2024"})", 2, "\"natura\" deve essere"},
        {R"({"movimenti": [], "al": "31/12/2024", "dipendente_pubblico": true})", 2,
         "\"dipendente_pubblico\" vale solo con \"natura\": \"lavoro\""},
        {R"({"natura": "lavoro", "al": "31/12/2024", "sentenza": "01/01/2024"})", 2, "\"sentenza\" vale solo con \"natura\": \"valore\""},
        {R"({"natura": "lavoro", "al": "31/12/2024", "dipendente_pubblico": "sì"})", 2, "\"dipendente_pubblico\" deve essere true o false"},
        {R"({"natura": "valore", "al": "31/12/2024"})", 2, "manca \"danno\""},
        {R"({"natura": "valore", "al": "31/12/2024", "interessi": "trimestrale",
            "danno": {"importo": "1,00", "valori_al": "01/01/2024", "data_fatto": "01/01/2020"}})", 2,
         "\"interessi\" deve essere \"annuale\" o \"mensile\""},
        {R"({"natura": "valore", "al": "31/12/2024", "danno": {"importo": "1,00", "valori": "01/01/2024"}})", 2,
         "danno: chiave sconosciuta \"valori\""},
        {R"({"natura": "lavoro", "al": "31/12/2024", "crediti_periodici": [{"dal": "2023-01", "al": "02/2023", "importo": "1"}]})", 2,
         "\"dal\" e \"al\" devono essere mesi"},
        {R"({"natura": "lavoro", "al": "31/12/2024", "crediti_periodici": [{"dal": "03/2023", "al": "02/2023", "importo": "1"}]})", 1,
         "il mese finale (02/2023) precede quello iniziale (03/2023)"},
        {R"({"natura": "lavoro", "al": "31/12/2024", "crediti_periodici": [{"dal": "01/2023", "al": "02/2023", "importo": "1", "giorno": 32}]})",
         1, "il giorno di scadenza deve essere tra 1 e 31"},
        {R"({"natura": "valore", "al": "31/12/2024",
            "danno": {"importo": "1,00", "valori_al": "01/01/2019", "data_fatto": "01/01/2020"}})", 1,
         "I valori del danno (al 01/01/2019) non possono precedere la data del fatto (01/01/2020)."},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.json.constData());
        const Esito e = esegui(c.json);
        EXPECT_EQ(e.codice, c.codice);
        EXPECT_TRUE(e.uscita.isEmpty());
        EXPECT_TRUE(e.errori.contains(QString::fromUtf8(c.messaggio))) << e.errori.toStdString();
    }
    // The exit status is not checked here, and an empty object would pass the two negative checks;
    // the presence of CapitaleResiduo is what proves that a result was produced.
    const QJsonObject denaro = oggetto(esegui(kPratica, {QStringLiteral("--json")}).uscita);
    EXPECT_FALSE(denaro.contains(QStringLiteral("Natura")));
    EXPECT_FALSE(denaro.contains(QStringLiteral("Rivalutazione")));
    EXPECT_TRUE(denaro.contains(QStringLiteral("CapitaleResiduo")));
}

// The "Prospetto di calcolo" of labour credits, read back from the PDF, and its CSV: the
// nature, the method with its legal basis, the indices, coefficient and rate of each period.
TEST_F(CalcolatricePratica, ProspettoDeiCreditiDiLavoroInPdfECsv)
{
    const QString pdf = QDir(archivio.cartella()).filePath(QStringLiteral("lavoro.pdf"));
    const QString csv = QDir(archivio.cartella()).filePath(QStringLiteral("lavoro.csv"));
    const QString xlsx = QDir(archivio.cartella()).filePath(QStringLiteral("lavoro.xlsx"));
    // A single run writes the three documents, so the checks below look at the same calculation in
    // three formats.
    const Esito e = esegui(R"({"natura": "lavoro", "nome": "Rossi c. Alfa", "al": "31/12/2024",
        "movimenti": [{"data": "31/01/2023", "tipo": "credito", "importo": "1.200,00"},
                      {"data": "30/06/2024", "tipo": "acconto", "importo": "100,00"}]})",
                           {QStringLiteral("--pdf"), pdf, QStringLiteral("--csv"), csv, QStringLiteral("--xlsx"), xlsx});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    QProcess p;
    // The final "-" sends the text to standard output. The tool must be installed: if it cannot
    // start, the wait below returns false and the test fails.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    // Runs of spaces and line ends become single spaces, so the expected rows do not depend on the
    // column widths of the page.
    const QString testo = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const char* atteso : {"Crediti di lavoro (art. 429 c.3 c.p.c.)", "Corte cost. 156/1991", "Cass. S.U. 38/2001",
                               "artt. 1193 e 1194 c.c.", "Indice iniziale", "Coeff.",
                               // February 2023: from the index of January 2023 (118,3) to February's (118,5).
                               "31/01/2023 28/02/2023 28 118,3 (base 2015=100) 118,5 (base 2015=100) 1,00000000 1,002 € 1.200,00 € 2,40 5,00 € 4,60",
                               "alla rivalutazione", "residuo al 30/06/2024", "Totale dovuto"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString righe = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(righe.contains(QStringLiteral("Indice iniziale;Base indice iniziale;Indice finale;Base indice finale;Raccordo;Coefficiente")))
        << righe.left(400).toStdString();
    // The coefficient is 118,5 / 118,3 = 1,00169, rounded to 1,002, which gives 1.200 x 0,002 =
    // 2,40 of revaluation. Interest in this first period is on the capital not yet revalued: 1.200
    // x 5 x 28 / 36.500 = 4,60, while on 1.202,40 it would be 4,61. The CSV has no thousands
    // separator or currency sign, unlike the PDF.
    EXPECT_TRUE(righe.contains(QStringLiteral("31/01/2023;28/02/2023;28;Credito n. 1;Interesse legale;;118,3;base 2015=100;118,5;"
                                              "base 2015=100;1,00000000;1,002;1200,00;2,40;5,00;4,60")))
        << righe.toStdString();
    EXPECT_TRUE(righe.contains(QStringLiteral("Crediti di lavoro (art. 429 c.3 c.p.c.)")));
    // The spreadsheet holds the same columns and the method in its texts.
    QProcess unzip;
    // An xlsx file is a zip archive of XML parts. Option -p prints them all one after the other,
    // so the texts are found whichever part holds them.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx});
    ASSERT_TRUE(unzip.waitForFinished(60000));
    const QString foglio = QString::fromUtf8(unzip.readAllStandardOutput());
    for (const char* atteso : {"Indice iniziale", "Coefficiente", "Imputato alla rivalutazione", "Cass. S.U. 38/2001"})
        EXPECT_TRUE(foglio.contains(QString::fromUtf8(atteso))) << atteso;
}

// 1.250,00 for one day at 3,65 %: 1.250 x 3,65 x 1 / 36.500 = 0,125, an exact half of a cent.
// The default rule gives the even 0,12, "eccesso" 0,13; the rule is stated among the rules.
TEST_F(CalcolatricePratica, LaRegolaDiArrotondamentoDellaRigaDiComando)
{
    const QByteArray pratica = R"({"movimenti": [{"data": "01/03/2023", "tipo": "credito", "importo": "1.250,00"}],
                                   "tasso": {"fisso": "3,65"}, "al": "02/03/2023"})";
    struct Caso {
        QStringList opzioni;
        double interessi;
        QString regola;
    };
    // The first case passes no option and must match the explicit "pari", which fixes the default
    // rule.
    const Caso casi[] = {{{}, 0.12, QStringLiteral("pari")},
                         {{QStringLiteral("--arrotondamento"), QStringLiteral("pari")}, 0.12, QStringLiteral("pari")},
                         {{QStringLiteral("--arrotondamento"), QStringLiteral("eccesso")}, 0.13, QStringLiteral("per eccesso")}};
    for (const Caso& c : casi) {
        const Esito e = esegui(pratica, QStringList{QStringLiteral("--json")} + c.opzioni);
        ASSERT_EQ(e.codice, 0) << c.opzioni.join(' ').toStdString() << e.errori.toStdString();
        const QJsonObject o = oggetto(e.uscita);
        EXPECT_EQ(o.value(QStringLiteral("InteressiMaturati")).toDouble(), c.interessi) << c.opzioni.join(' ').toStdString();
        // The rules are joined into one text, so the check does not depend on how many there are
        // or on their order.
        const QString regole = o.value(QStringLiteral("Regole")).toVariant().toStringList().join('\n');
        EXPECT_TRUE(regole.contains(c.regola)) << regole.toStdString();
    }
    // An unknown rule must stop the run with status 2 and not fall back to the default, which
    // would give figures rounded by a rule nobody asked for.
    const Esito sbagliata = esegui(pratica, {QStringLiteral("--arrotondamento"), QStringLiteral("su")});
    EXPECT_EQ(sbagliata.codice, 2);
    EXPECT_TRUE(sbagliata.errori.contains(QStringLiteral("su"))) << sbagliata.errori.toStdString();
}

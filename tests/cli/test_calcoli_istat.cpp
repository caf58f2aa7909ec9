// corvatto-calc tfr, canone, assegno, coefficienti as a user runs them, on a copy of the
// real archive. The figures are the hand-checked ones of the engine's tests
// (tests/engine/test_coefficiente_tfr.cpp, test_aggiornamento_canone.cpp, ...).
#include "support/ArchivioTemporaneo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The -1 stays when the run times out and is set when it crashes; no test expects it, so both show
// up as failures.
struct Esito {
    int codice = -1;
    QString uscita;
    QString errori;
};

class CalcoliIstatTest : public ::testing::Test {
protected:
    // Runs the program on the fixture's archive copy, with --archivio placed before the mode and
    // its options. Nothing in this process has to answer the program, so a blocking wait is enough
    // here.
    Esito calc(const QStringList& argomenti)
    {
        QProcess p;
        p.start(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"), QStringList{QStringLiteral("--archivio"), a.percorso()} + argomenti);
        if (!p.waitForFinished(60000))
            return {};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    // Asks for JSON and returns the top-level object. The check is an EXPECT because ASSERT works
    // only in functions that return void. If the output is not JSON the object is empty, its
    // numbers read as 0, and the caller's comparisons fail as well.
    QJsonObject json(const QStringList& argomenti)
    {
        const Esito e = calc(QStringList{QStringLiteral("--json")} + argomenti);
        EXPECT_EQ(e.codice, 0) << qPrintable(e.errori);
        return QJsonDocument::fromJson(e.uscita.toUtf8()).object();
    }
    ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
};

// Splits a command line at its spaces, so the cases read as a user would type them. There is no
// quoting: an argument that contains a space cannot be written this way.
QStringList parole(const char* riga)
{
    return QString::fromUtf8(riga).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

}  // namespace

TEST_F(CalcoliIstatTest, CoefficienteTfrDelMese)
{
    EXPECT_DOUBLE_EQ(json(parole("tfr --mese 01/2026")).value(QStringLiteral("CoefficienteTFR")).toDouble(), 0.363025);
    // January 2011 is a month whose answer also carries a linking coefficient, so both figures are
    // checked.
    const QJsonObject gennaio2011 = json(parole("tfr --mese 01/2011"));
    EXPECT_DOUBLE_EQ(gennaio2011.value(QStringLiteral("CoefficienteTFR")).toDouble(), 0.421749);
    EXPECT_DOUBLE_EQ(gennaio2011.value(QStringLiteral("CoefficienteDiRaccordo")).toDouble(), 1.373);
    // With a falling index the part tied to prices counts as zero, not as a deduction. What
    // remains is the fixed 1,5 % a year for one month: 1,5 / 12 = 0,125. IndiceInCalo tells the
    // reader why.
    const QJsonObject calo = json(parole("tfr --mese 01/2015"));
    EXPECT_DOUBLE_EQ(calo.value(QStringLiteral("CoefficienteTFR")).toDouble(), 0.125);
    EXPECT_TRUE(calo.value(QStringLiteral("IndiceInCalo")).toBool());

    // The text answer for the same month spells out the month and uses a decimal comma: 0.363025
    // in JSON is 0,363025 here.
    const Esito testo = calc(parole("tfr --mese 01/2026"));
    EXPECT_EQ(testo.codice, 0);
    EXPECT_TRUE(testo.uscita.contains(QStringLiteral("Gennaio 2026")) && testo.uscita.contains(QStringLiteral("0,363025")))
        << qPrintable(testo.uscita);
}

TEST_F(CalcoliIstatTest, TabellaTfrDellAnnoERivalutazioneDelFondo)
{
    const QJsonArray anno = json(parole("tfr --anno 2025")).value(QStringLiteral("Coefficienti")).toArray();
    ASSERT_EQ(anno.size(), 12);
    // Index 11 is December, where the fixed part has reached the full 1,5. The other 0,811148 is
    // three quarters of the rise in the index.
    EXPECT_DOUBLE_EQ(anno[11].toObject().value(QStringLiteral("CoefficienteTFR")).toDouble(), 2.311148);

    // The figures hang together: 17 % tax on 365,33 is 62,11, which leaves 303,22 net. The fund is
    // 20.000,00 less the advance of 5.000,00 plus that net amount, so 15.303,22.
    const QJsonObject fondo = json(parole("tfr --fondo 20.000,00 --al 20/09/2025 --anticipo 10/04/2025:5.000,00"));
    EXPECT_DOUBLE_EQ(fondo.value(QStringLiteral("Rivalutazione")).toDouble(), 365.33);
    EXPECT_DOUBLE_EQ(fondo.value(QStringLiteral("ImpostaSostitutiva")).toDouble(), 62.11);
    EXPECT_DOUBLE_EQ(fondo.value(QStringLiteral("RivalutazioneNetta")).toDouble(), 303.22);
    EXPECT_DOUBLE_EQ(fondo.value(QStringLiteral("FondoRivalutato")).toDouble(), 15303.22);
    EXPECT_EQ(fondo.value(QStringLiteral("dettaglio")).toArray().size(), 2);
}

TEST_F(CalcoliIstatTest, CanoneAnnualeBiennaleETardivo)
{
    // Without --quota the rent takes 75 % of the change in the index: 1,5 x 0,75 = 1,125 %, so
    // 1.000,00 becomes 1.011,25.
    const QJsonObject annuale = json(parole("canone --canone 1.000,00 --mese 06/2025"));
    EXPECT_DOUBLE_EQ(annuale.value(QStringLiteral("Variazione")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(annuale.value(QStringLiteral("Aumento")).toDouble(), 1.125);
    EXPECT_DOUBLE_EQ(annuale.value(QStringLiteral("NuovoCanone")).toDouble(), 1011.25);
    // Over two years and with the whole change applied, the increase is 2,3 %: 1.000,00 becomes
    // 1.023,00.
    EXPECT_DOUBLE_EQ(json(parole("canone --canone 1.000,00 --mese 06/2025 --biennale --quota 100"))
                         .value(QStringLiteral("NuovoCanone"))
                         .toDouble(),
                     1023.0);
    // A late request still gets the whole change since the start, 16,1 x 0,75 = 12,075 %, hence
    // 1.120,75. The new rent runs from the month after the request: asked on 15/07/2025, due from
    // 08/2025.
    const QJsonObject tardivo = json(parole("canone --canone 1000 --mese 06/2022 --richiesta 15/07/2025"));
    EXPECT_DOUBLE_EQ(tardivo.value(QStringLiteral("Variazione")).toDouble(), 16.1);
    EXPECT_DOUBLE_EQ(tardivo.value(QStringLiteral("NuovoCanone")).toDouble(), 1120.75);
    EXPECT_EQ(tardivo.value(QStringLiteral("Decorrenza")).toString(), QStringLiteral("08/2025"));
    EXPECT_EQ(tardivo.value(QStringLiteral("periodi")).toArray().size(), 4);
}

TEST_F(CalcoliIstatTest, AssegnoECoefficienti)
{
    const QJsonObject assegno = json(parole("assegno --importo 500 --dal 03/2020 --al 06/2025"));
    EXPECT_DOUBLE_EQ(assegno.value(QStringLiteral("Assegno")).toDouble(), 592.16);
    EXPECT_DOUBLE_EQ(assegno.value(QStringLiteral("Arretrati")).toDouble(), 2730.72);
    // From 03/2020 to 06/2025 there are five years and four months, and the answer has six rows:
    // the unfinished year gets one too.
    EXPECT_EQ(assegno.value(QStringLiteral("anni")).toArray().size(), 6);

    // The request goes up to 09/2026 but the last row is 2025, since 2026 has no full year to
    // average. At one row a year, 79 rows reach back to 1947.
    const QJsonArray annuali = json(parole("coefficienti --al 09/2026 --annuali")).value(QStringLiteral("coefficienti")).toArray();
    ASSERT_EQ(annuali.size(), 79);
    EXPECT_EQ(annuali.last().toObject().value(QStringLiteral("Anno")).toInt(), 2025);
    EXPECT_DOUBLE_EQ(annuali.last().toObject().value(QStringLiteral("MediaAnnua")).toDouble(), 121.4);
    // The average for 2025 is on the older index base, so the linking coefficient enters: 104,3
    // for September 2026 x 1,214 = 126,62, and divided by 121,4 this gives 1,043.
    EXPECT_DOUBLE_EQ(annuali.last().toObject().value(QStringLiteral("Coefficiente")).toDouble(), 1.043);
    const QJsonArray mensili =
        json(parole("coefficienti --al 01/2026 --dal 01/2009")).value(QStringLiteral("coefficienti")).toArray();
    // The monthly list starts with the month given in --dal, so the first row is the coefficient
    // from January 2009 to January 2026.
    EXPECT_DOUBLE_EQ(mensili.first().toObject().value(QStringLiteral("Coefficiente")).toDouble(), 1.336);
}

TEST_F(CalcoliIstatTest, UsoErratoERifiuti)
{
    // A command line, the exit code it must give and a piece of the message. Code 2 means the
    // command line itself is wrong; code 1 means it is well formed but the calculation cannot be
    // done.
    struct Caso {
        const char* riga;
        int codice;
        const char* messaggio;
    };
    // The last three rows are the ones with code 1: a month after the last index in the archive,
    // an advance of 2000 from a fund of 1000, and a request dated before the month of the update.
    // The rows above them are refused for a missing, unknown, badly written or conflicting option.
    const Caso casi[] = {
        {"tfr", 2, "una sola tra --mese, --anno e --fondo"},
        {"tfr --mese 01/2026 --anno 2026", 2, "una sola"},
        {"tfr --mese 13/2025", 2, "mese non valido per --mese"},
        {"tfr --fondo 1000", 2, "manca --al"},
        {"tfr --fondo 1000 --al 31/12/2025 --anticipo 01/02/2025", 2, "anticipo non valido"},
        {"tfr --mese 01/2026 --capitale 100", 2, "opzione sconosciuta: --capitale"},
        {"canone --canone 1000 --mese 06/2025 --quota 80", 2, "ammessi: 75|100"},
        {"canone --mese 06/2025", 2, "manca --canone"},
        {"canone --canone -5 --mese 06/2025", 2, "importo non valido per --canone"},
        {"assegno --importo 500 --dal 03/2020", 2, "manca --al"},
        {"coefficienti --al 2026", 2, "mm/aaaa"},
        {"tfr --mese 10/2026", 1, "Indice ISTAT FOI di Ottobre 2026 non presente in archivio"},
        {"tfr --fondo 1000 --al 30/06/2025 --anticipo 01/03/2025:2000", 1, "superano il fondo"},
        {"canone --canone 1000 --mese 06/2025 --richiesta 01/05/2025", 1, "precede"},
    };
    for (const Caso& c : casi) {
        const Esito e = calc(parole(c.riga));
        EXPECT_EQ(e.codice, c.codice) << c.riga;
        EXPECT_TRUE(e.errori.contains(QString::fromUtf8(c.messaggio))) << c.riga << "\n" << qPrintable(e.errori);
        // Messages go to standard error alone, so a script that reads standard output gets nothing
        // it could mistake for a result.
        EXPECT_TRUE(e.uscita.isEmpty()) << c.riga;
    }
}

TEST_F(CalcoliIstatTest, AiutoElencaIModi)
{
    // Help that was asked for is a success: it exits with 0 and is read from standard output,
    // unlike the usage errors above.
    const Esito e = calc({QStringLiteral("--help")});
    EXPECT_EQ(e.codice, 0);
    for (const char* modo : {"tfr --mese MM/AAAA", "canone --canone N", "assegno --importo N", "coefficienti --al MM/AAAA"})
        EXPECT_TRUE(e.uscita.contains(QLatin1String(modo))) << modo;
}

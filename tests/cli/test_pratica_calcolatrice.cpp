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

struct Esito {
    int codice = -1;
    QByteArray uscita;
    QString errori;
};

class CalcolatricePratica : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(archivio.valido()); }

    Esito esegui(const QByteArray& json, const QStringList& altre = {})
    {
        const QString file = QDir(archivio.cartella()).filePath(QStringLiteral("pratica.json"));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json);
        f.close();
        QProcess p;
        p.start(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"),
                QStringList{QStringLiteral("--archivio"), archivio.percorso(), QStringLiteral("pratica"), QStringLiteral("--file"), file}
                    + altre);
        if (!p.waitForFinished(120000))
            return {};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                QString::fromUtf8(p.readAllStandardError())};
    }

    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
};


}  // namespace

TEST_F(CalcolatricePratica, JsonConRigheETotali)
{
    const Esito e = esegui(kPratica, {QStringLiteral("--json")});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(e.uscita).object();
    EXPECT_EQ(o.value(QStringLiteral("TotaleDovuto")).toDouble(), 10441.06);
    EXPECT_EQ(o.value(QStringLiteral("CapitaleResiduo")).toDouble(), 9247.95);
    EXPECT_EQ(o.value(QStringLiteral("InteressiMaturati")).toDouble(), 1441.06);
    EXPECT_EQ(o.value(QStringLiteral("InteressiPagati")).toDouble(), 247.95);
    EXPECT_EQ(o.value(QStringLiteral("InteressiResidui")).toDouble(), 1193.11);
    EXPECT_EQ(o.value(QStringLiteral("Eccedenza")).toDouble(), 0);
    const QJsonArray righe = o.value(QStringLiteral("righe")).toArray();
    ASSERT_EQ(righe.size(), 7);
    const QJsonObject acconto = righe[2].toObject();
    EXPECT_EQ(acconto.value(QStringLiteral("Riga")).toString(), QStringLiteral("movimento"));
    EXPECT_EQ(acconto.value(QStringLiteral("ImputatoInteressi")).toDouble(), 247.95);
    EXPECT_EQ(acconto.value(QStringLiteral("ImputatoCapitale")).toDouble(), 752.05);
    const QJsonObject giudiziale = righe[5].toObject();
    EXPECT_EQ(giudiziale.value(QStringLiteral("Dal")).toString(), QStringLiteral("14/03/2024"));
    EXPECT_EQ(giudiziale.value(QStringLiteral("Giorni")).toInt(), 108);
    EXPECT_EQ(giudiziale.value(QStringLiteral("Tasso")).toDouble(), 12.5);
    EXPECT_EQ(giudiziale.value(QStringLiteral("Interessi")).toDouble(), 342.05);
    EXPECT_TRUE(giudiziale.value(QStringLiteral("DescrizioneTasso")).toString().startsWith(QStringLiteral("Art. 1284 c.4")));
}

TEST_F(CalcolatricePratica, TestoLeggibileEDataDaRiga)
{
    const Esito e = esegui(kPratica, {QStringLiteral("--al"), QStringLiteral("30/06/2023")});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    const QString t = QString::fromUtf8(e.uscita);
    EXPECT_TRUE(t.contains(QStringLiteral("Acconto n. 2 \"bonifico\" 1.000,00: agli interessi 247,95, al capitale 752,05")));
    EXPECT_TRUE(t.contains(QStringLiteral("residuo al 30/06/2023: capitale 9.247,95, interessi 0,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Totale dovuto       € 9.247,95"))) << t.toStdString();
}

TEST_F(CalcolatricePratica, FileRifiutatiConMotivoEdEsito)
{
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
        {R"({"movimenti": [{"data": "31/01/2023", "tipo": "credito", "importo": "5"}], "al": "31/12/2024", "interessi": 1})", 2,
         "chiave sconosciuta: \"interessi\""},
        {R"({"movimenti": [{"data": "31/01/2023", "tipo": "debito", "importo": "5"}], "al": "31/12/2024"})", 2,
         "movimento n. 1: \"tipo\" deve essere \"credito\" o \"acconto\"."},
        {R"({"movimenti": [{"data": "31/01/2023", "tipo": "credito", "importo": "5"}], "al": "31/12/2024", "tasso": {"tipo": "Zzz"}})",
         2, "nessuna tipologia di interesse inizia con \"Zzz\""},
        {R"({"movimenti": [{"data": "31/01/2023", "tipo": "credito", "importo": "5"}]})", 2, "manca la data del calcolo"},
        {"non json", 2, "il file non è JSON valido"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.messaggio);
        const Esito e = esegui(c.json);
        EXPECT_EQ(e.codice, c.codice);
        EXPECT_TRUE(e.uscita.isEmpty());
        EXPECT_TRUE(e.errori.contains(QString::fromUtf8(c.messaggio))) << e.errori.toStdString();
    }
}

TEST_F(CalcolatricePratica, OgniChiaveControllataNelSuoTipo)
{
    // Each value once taken the default in silence, or was refused without naming its key.
    const QByteArray movimento = R"({"data": "31/01/2023", "tipo": "credito", "importo": "5"})";
    const auto pratica = [&](const QByteArray& altro) {
        return R"({"movimenti": [)" + movimento + R"(], "al": "31/12/2024", )" + altro + "}";
    };
    const auto conMovimento = [](const QByteArray& m) { return R"({"movimenti": [)" + m + R"(], "al": "31/12/2024"})"; };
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
        EXPECT_EQ(e.codice, 2);
        EXPECT_TRUE(e.uscita.isEmpty());
        EXPECT_TRUE(e.errori.contains(QString::fromUtf8(c.messaggio))) << e.errori.toStdString();
    }
    // The same keys with values of their kind are taken.
    const Esito buona = esegui(pratica(R"("imputazione": "capitale-prima", "tasso": "legale", "nome": "x")"));
    EXPECT_EQ(buona.codice, 0) << buona.errori.toStdString();
    EXPECT_TRUE(QString::fromUtf8(buona.uscita).contains(QStringLiteral("Imputazione dei pagamenti: Prima al capitale")));
}

TEST_F(CalcolatricePratica, FileOltreIlLimiteRifiutatoSenzaLeggerlo)
{
    // A file over the limit, sparse: refused on its size.
    const QString grande = QDir(archivio.cartella()).filePath(QStringLiteral("grande.json"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kPratica);
        ASSERT_TRUE(f.resize(50LL * 1024 * 1024 + 1));
    }
    // A device with no size and no end.
    for (const QString& file : {grande, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(file.toStdString());
        QProcess p;
        p.start(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"),
                {QStringLiteral("--archivio"), archivio.percorso(), QStringLiteral("pratica"), QStringLiteral("--file"), file});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 2);
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("il file %1 supera i 50 MB").arg(file)));
    }

    // The settings file too, which would be read whole.
    QProcess p;
    p.start(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"),
            {QStringLiteral("--impostazioni"), grande, QStringLiteral("stato-dati")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("supera i 50 MB")));
}

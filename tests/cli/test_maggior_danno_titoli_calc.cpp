// The further damage by the yield of government bonds (Cass. S.U. 19499/2008) on the command
// line: the report's rows recompute from the page, a year without its yield is refused, and
// the JSON of every other criterion is as it was.
#include "EsecuzioneProgramma.h"
#include "support/ArchivioTemporaneo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

double cifra(QString testo)
{
    return testo.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

class MaggiorDannoTitoliCalc : public ::testing::Test {
protected:
    // A fatal failure here keeps GoogleTest from running the test body, so no figure is checked
    // against an archive without the three yields. The last one starts in 2022; the refusal test
    // relies on 2023 having none.
    void SetUp() override
    {
        ASSERT_TRUE(a.valido());
        // FIXTURE yields, not published figures: 2022's is below that year's legal rate (1,25 %).
        for (const auto& [data, tasso] : {std::pair{"2020-01-01", "1.5"}, {"2021-01-01", "2"}, {"2022-01-01", "0.5"}})
            ASSERT_TRUE(a.esegui(QStringLiteral("INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso) SELECT "
                                                "ID_TassoInteresse, '%1', %2 FROM TassoInteresse WHERE RendimentoTitoliStato")
                                     .arg(QLatin1String(data), QLatin1String(tasso))));
    }
    Esito calc(const QStringList& argomenti)
    {
        return esegui(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"), QStringList{QStringLiteral("--archivio"), a.percorso()} + argomenti);
    }
    // Start date and capital are fixed because the expected amounts (145,40, 199,00 and 0) hold
    // for them alone; the tests vary only the end date and the criterion.
    QStringList interesse(const QString& scadenza, const QString& criterio)
    {
        return {QStringLiteral("interesse-legale"), QStringLiteral("--decorrenza"), QStringLiteral("31/12/2019"),
                QStringLiteral("--scadenza"), scadenza, QStringLiteral("--capitale"), QStringLiteral("10.000,00"),
                QStringLiteral("--maggior-danno"), criterio};
    }
    // GoogleTest builds a new fixture object for each test, so the tests share neither this object
    // nor the folder, which QTemporaryDir deletes along with the exported files.
    ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
    QTemporaryDir cartella;
};

}  // namespace

TEST_F(MaggiorDannoTitoliCalc, LeRigheStampateSiRicalcolano)
{
    const QString pdf = cartella.filePath(QStringLiteral("danno.pdf"));
    const QString csv = cartella.filePath(QStringLiteral("danno.csv"));
    const QString xlsx = cartella.filePath(QStringLiteral("danno.xlsx"));
    const Esito e = calc(QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("--csv"), csv, QStringLiteral("--xlsx"), xlsx}
                         + interesse(QStringLiteral("31/12/2022"), QStringLiteral("titoli-stato")));
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    // The exports carry each period, its terms in the label and its amount as a number.
    EXPECT_TRUE(righeCsv(csv).contains(QStringLiteral("\"Maggior danno dal 31/12/2019 al 31/12/2020 (366 giorni; rendimento "
                                                      "1,50 %, tasso legale 0,05 %, differenza 1,45 %)\";145,40")))
        << righeCsv(csv).join(QLatin1Char('\n')).toStdString();
    // The sheet holds the bare number, with a dot and no trailing zero, where the CSV has 145,40.
    EXPECT_TRUE(parteXlsx(xlsx, QStringLiteral("xl/worksheets/sheet2.xml")).contains(QStringLiteral("<v>145.4</v>")));
    const QString testo = testoPdf(pdf);
    // Dal, Al, Giorni, Rendimento, Tasso legale, Differenza, Maggior danno: one row a year.
    static const QRegularExpression riga(QStringLiteral(
        "^\\s*(\\d\\d/\\d\\d/\\d{4})\\s+(\\d\\d/\\d\\d/\\d{4})\\s+(\\d+)\\s+(-?[\\d,]+)\\s+([\\d,]+)\\s+([\\d,]+)\\s+€\\s*([\\d.,]+)\\s*$"),
        QRegularExpression::MultilineOption);
    double somma = 0;
    int righe = 0;
    // The pattern's ^ and $ match at each line of the page text, so every table row is one match
    // and other lines are passed over.
    auto it = riga.globalMatch(testo);
    while (it.hasNext()) {
        const auto m = it.next();
        SCOPED_TRACE(m.captured(0).toStdString());
        const QDate dal = QDate::fromString(m.captured(1), QStringLiteral("dd/MM/yyyy"));
        const QDate al = QDate::fromString(m.captured(2), QStringLiteral("dd/MM/yyyy"));
        const int giorni = m.captured(3).toInt();
        // The start day is not counted: 31/12/2019 to 31/12/2020 is 366 days because 2020 is a
        // leap year.
        EXPECT_EQ(giorni, dal.daysTo(al));
        // A yield below the legal rate counts as no difference, not a negative one: for 2022, 0,50
        // - 1,25 = -0,75 becomes 0.
        const double differenza = std::max(0.0, cifra(m.captured(4)) - cifra(m.captured(5)));
        EXPECT_NEAR(cifra(m.captured(6)), differenza, 1e-9);
        // The divisor stays 365 in a leap year too: 10000 × 1,45 / 100 × 366 / 365 = 145,397,
        // rounded to 145,40. Each row is rounded to the cent before it is added, so the total must
        // equal the sum of the printed rows.
        const double importo = std::round(10000.0 * differenza / 100 * giorni / 365 * 100) / 100;
        EXPECT_NEAR(cifra(m.captured(7)), importo, 0.001);
        somma += importo;
        ++righe;
    }
    // The sum alone would not notice a missing 2022 row, since that row adds 0.
    EXPECT_EQ(righe, 3) << testo.toStdString();
    // 10.000 × 1,45 % × 366 / 365 = 145,40; 10.000 × 1,99 % = 199,00; 2022 gives 0.
    EXPECT_NEAR(somma, 344.40, 0.001);
    // Only blanks may stand between the label and the euro sign, so the label alone, as in a
    // column heading, does not match.
    static const QRegularExpression totale(QStringLiteral("Maggior danno\\s+€\\s*([\\d.,]+)"));
    const auto t = totale.match(testo);
    ASSERT_TRUE(t.hasMatch()) << testo.toStdString();
    EXPECT_NEAR(cifra(t.captured(1)), somma, 0.001);
    // Runs of blanks and line breaks become single spaces, so a phrase that wraps on the page is
    // still found.
    const QString piatto = testo.simplified();
    EXPECT_TRUE(piatto.contains(QStringLiteral("16 luglio 2008, n. 19499"))) << testo.toStdString();
    EXPECT_TRUE(piatto.contains(QStringLiteral("Rendimento titoli di Stato (S.U. 19499/2008)"))) << testo.toStdString();
}

TEST_F(MaggiorDannoTitoliCalc, UnAnnoSenzaRendimentoERifiutato)
{
    const QString pdf = cartella.filePath(QStringLiteral("no.pdf"));
    const Esito e = calc(QStringList{QStringLiteral("--pdf"), pdf} + interesse(QStringLiteral("31/03/2023"), QStringLiteral("titoli-stato")));
    EXPECT_EQ(e.codice, 1);
    EXPECT_TRUE(e.uscita.isEmpty()) << e.uscita.toStdString();
    EXPECT_TRUE(e.errori.contains(QStringLiteral("Maggior danno incalcolabile"))) << e.errori.toStdString();
    EXPECT_TRUE(e.errori.contains(QStringLiteral("per l'anno 2023"))) << e.errori.toStdString();
    // A refused calculation must leave no report behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(pdf));

    // --batch: the line's error, and the next line still calculated.
    QProcess p;
    p.start(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"), {QStringLiteral("--archivio"), a.percorso(), QStringLiteral("--batch")});
    ASSERT_TRUE(p.waitForStarted());
    p.write(R"({"modo": "interesse-legale", "decorrenza": "31/12/2019", "scadenza": "31/03/2023", "capitale": "10.000,00", "maggior-danno": "titoli-stato"})"
            "\n"
            R"({"modo": "interesse-legale", "decorrenza": "31/12/2019", "scadenza": "31/12/2022", "capitale": "10.000,00", "maggior-danno": "titoli-stato"})"
            "\n");
    // Closing the channel gives the program its end of input; a reader that waits for it would
    // otherwise run into the timeout below.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    // Without trimmed() the final newline would add an empty third element to the split.
    const QList<QByteArray> righe = p.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(righe.size(), 2);
    const QJsonObject errore = QJsonDocument::fromJson(righe[0]).object().value(QStringLiteral("errore")).toObject();
    EXPECT_EQ(errore.value(QStringLiteral("numero")).toInt(), 1256);
    EXPECT_TRUE(errore.value(QStringLiteral("testo")).toString().contains(QStringLiteral("2023")));
    // The good line comes second, so its full amount shows that the error before it neither
    // stopped the run nor altered the result.
    EXPECT_DOUBLE_EQ(QJsonDocument::fromJson(righe[1]).object().value(QStringLiteral("MaggiorDanno")).toDouble(), 344.40);
}

TEST_F(MaggiorDannoTitoliCalc, JsonConIPeriodiSoloPerQuestoCriterio)
{
    const Esito e = calc(QStringList{QStringLiteral("--json")} + interesse(QStringLiteral("31/12/2022"), QStringLiteral("titoli-stato")));
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(e.uscita.toUtf8()).object();
    const QJsonArray periodi = o.value(QStringLiteral("MaggiorDannoPeriodi")).toArray();
    ASSERT_EQ(periodi.size(), 3);
    EXPECT_EQ(periodi[0].toObject().value(QStringLiteral("Dal")).toString(), QStringLiteral("31/12/2019"));
    EXPECT_EQ(periodi[0].toObject().value(QStringLiteral("Giorni")).toInt(), 366);
    EXPECT_DOUBLE_EQ(periodi[0].toObject().value(QStringLiteral("MaggiorDanno")).toDouble(), 145.40);
    // The period without damage is still listed, with its difference already raised to 0.
    EXPECT_DOUBLE_EQ(periodi[2].toObject().value(QStringLiteral("Differenza")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(o.value(QStringLiteral("MaggiorDanno")).toDouble(), 344.40);

    const Esito indice = calc(QStringList{QStringLiteral("--json")} + interesse(QStringLiteral("31/12/2022"), QStringLiteral("costo-vita")));
    // The run must succeed first: output that is not a JSON object would also lack the key, and
    // the next check would pass for nothing.
    ASSERT_EQ(indice.codice, 0) << indice.errori.toStdString();
    EXPECT_FALSE(QJsonDocument::fromJson(indice.uscita.toUtf8()).object().contains(QStringLiteral("MaggiorDannoPeriodi")));
}

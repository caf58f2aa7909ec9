// The calculation reports rendered from print tables filled like the engine fills them.

#include "SupportoStampa.h"
#include "support/ArchivioTemporaneo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Keeps a copy of the PDF when CORVATTO_PDF_PROVA names a folder (to look at the pages).
void conservaPdf(const QString& pdf, const QString& nome)
{
    const QString cartella = qEnvironmentVariable("CORVATTO_PDF_PROVA");
    // An unset variable and an empty one give the same empty string, so an ordinary run copies
    // nothing.
    if (cartella.isEmpty())
        return;
    QDir().mkpath(cartella);
    // QFile::copy() does not overwrite an existing file; without the removal the folder would keep
    // the PDF of an earlier run.
    QFile::remove(QDir(cartella).filePath(nome));
    QFile::copy(pdf, QDir(cartella).filePath(nome));
}

// The temporary folder is deleted with the fixture at the end of each test, so a PDF outlives the
// run only through conservaPdf.
class ReportCalcolo : public ::testing::Test {
protected:
    ArchivioTemporaneo archivio;
    QTemporaryDir cartella;
    QString pdf(const QString& nome) const { return QDir(cartella.path()).filePath(nome); }
};
}  // namespace

TEST_F(ReportCalcolo, RivalutazioneMostraDatiIndiciRisultatoENote)
{
    riempiDettaglioRivalutazione();
    // The periods are months from January 1947, so fourteen of them end in February 1948. That is
    // why the text must hold both "1/1947" and "2/1948".
    riempiPeriodiMensili(14);
    riempiIntestatario();
    const QString file = pdf(QStringLiteral("dettaglio.pdf"));
    // The calculation asked for interest: the program passes that as a formula.
    ASSERT_TRUE(reportInPdf(QStringLiteral("rptStampaDettaglio.rpt"), {{QStringLiteral("ConInteressi"), QStringLiteral("sì")}}, file));
    conservaPdf(file, QStringLiteral("rptStampaDettaglio.pdf"));
    const QString testo = testoPdf(file);
    // The list mixes amounts, dates, index notes, the period table and the footer. On a failure
    // the message carries the missing text and the whole page text, which shows whether it is
    // absent or just formatted otherwise.
    for (const char* atteso : {"Rivalutazione monetaria", "Causa Rossi / Bianchi", "15/11/1946", "31/03/1998",
                               "12.345,67", "(*) Gennaio 1947:", "76,48", "Marzo 1998:", "107,3", "1,274", "3,041",
                               "25.185,37", "2.345,50", "39.876,54",
                               "(*) calcolo con l'Indice ISTAT Costo Vita di Gennaio 1947",
                               "Sul capitale rivalutato mensilmente", "Dettaglio dei periodi", "1/1947", "2/1948",
                               "Capitale rivalutato + interessi",
                               "Studio Legale Ferri", "Pagina 1 di 1"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
}

TEST_F(ReportCalcolo, LaDescrizioneLungaEStampataIntera)
{
    // The longest description the print window takes (255 characters) wraps on the page:
    // every word is there, the last one too.
    QStringList parole;
    // The loop stops as soon as the joined text reaches 240 characters. Nine words of 7 letters
    // with their spaces make 71, and each later word adds 9, so it ends at parola28 with 242.
    for (int i = 1; parole.join(QLatin1Char(' ')).size() < 240; ++i)
        parole << QStringLiteral("parola%1").arg(i);
    parole << QStringLiteral("ultima");
    // With " ultima" the text is 242 + 7 = 249 characters, within the 255 limit, so right() cuts
    // nothing here. It would cut from the front if the words grew, keeping the last one.
    const QString note = parole.join(QLatin1Char(' ')).right(255);
    ASSERT_GT(note.size(), 200);
    riempiDettaglioRivalutazione(2, note);
    const QString file = pdf(QStringLiteral("note.pdf"));
    ASSERT_TRUE(reportInPdf(QStringLiteral("rptStampaDettaglio.rpt"), {}, file));
    // simplified() turns the line breaks of the wrapped note into single spaces. The words are
    // then looked up one by one, so the test does not depend on where the lines break.
    const QString testo = testoPdf(file).simplified();
    for (const QString& parola : note.split(QLatin1Char(' ')))
        EXPECT_TRUE(testo.contains(parola)) << parola.toStdString();
}

// Neither the period rows nor the holder are filled, and the report must leave out their sections
// instead of printing empty ones. The result and the page number are checked as well, so a blank
// page could not pass.
TEST_F(ReportCalcolo, RivalutazioneSenzaPeriodiNeIntestatarioNonStampaLaTabellaNeIlPiede)
{
    riempiDettaglioRivalutazione();
    const QString file = pdf(QStringLiteral("senza.pdf"));
    ASSERT_TRUE(reportInPdf(QStringLiteral("rptStampaDettaglio.rpt"), {}, file));
    const QString testo = testoPdf(file);
    EXPECT_TRUE(testo.contains(QStringLiteral("39.876,54")));
    EXPECT_FALSE(testo.contains(QStringLiteral("Dettaglio dei periodi")));
    EXPECT_FALSE(testo.contains(QStringLiteral("Tel.")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Pagina 1 di 1")));
    EXPECT_FALSE(testo.contains(QStringLiteral("(**)")));
}

TEST_F(ReportCalcolo, ImportiConIDecimaliDellaValuta)
{
    // The first argument is the number of decimals of the currency. With 0 the amounts of the
    // first test are rounded to whole units: 12.345,67 becomes 12.346, 2.345,50 becomes 2.346 and
    // 25.185,37 becomes 25.185.
    riempiDettaglioRivalutazione(0);
    riempiPeriodiMensili(2);
    const QString file = pdf(QStringLiteral("lire.pdf"));
    ASSERT_TRUE(reportInPdf(QStringLiteral("rptStampaDettaglio.rpt"), {}, file));
    const QString testo = testoPdf(file);
    for (const char* atteso : {"12.346", "25.185", "2.346", "39.877", "1.004"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso;
    EXPECT_FALSE(testo.contains(QStringLiteral("12.345,67")));
    // Indices and coefficients keep their own decimals.
    EXPECT_TRUE(testo.contains(QStringLiteral("76,48")));
    EXPECT_TRUE(testo.contains(QStringLiteral("3,041")));
}

TEST_F(ReportCalcolo, TabellaLungaSuPiuPagineConIntestazioneRipetuta)
{
    riempiDettaglioRivalutazione();
    riempiPeriodiMensili(300);   // January 1947 to December 1971
    riempiIntestatario();
    const QString file = pdf(QStringLiteral("lunga.pdf"));
    ASSERT_TRUE(reportInPdf(QStringLiteral("rptStampaDettaglio.rpt"), {}, file));
    conservaPdf(file, QStringLiteral("rptStampaDettaglio-lungo.pdf"));
    const int pagine = paginePdf(file);
    // The checks on repeated headers need a table that really spreads over several pages, so the
    // test stops here if the document is too short.
    ASSERT_GE(pagine, 4);
    for (int p = 1; p <= pagine; ++p) {
        const QString testo = testoPdf(file, p);
        SCOPED_TRACE(p);
        EXPECT_TRUE(testo.contains(QStringLiteral("Pagina %1 di %2").arg(p).arg(pagine)));
        EXPECT_TRUE(testo.contains(QStringLiteral("Studio Legale Ferri")));
        // Page 1 is left out because it opens with the calculation data, not with the running
        // title.
        if (p >= 2) {
            // The running title and the header row open every page the table runs on.
            const QStringList righe = testo.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // Stops before righe[0] and righe[1] are read on a page with fewer lines.
            ASSERT_GE(righe.size(), 2);
            EXPECT_TRUE(righe[0].contains(QStringLiteral("Rivalutazione monetaria dal")) && righe[0].contains(QStringLiteral("(segue)")))
                << righe[0].toStdString();
            EXPECT_TRUE(righe[1].contains(QStringLiteral("Dal – al")) && righe[1].contains(QStringLiteral("Totale")))
                << righe[1].toStdString();
        }
        // Comparing two booleans checks both directions: the totals must be on the last page and
        // must be missing from all the pages before it. The "Totale" of the header row does not
        // match "Totali".
        EXPECT_EQ(testo.contains(QStringLiteral("Totali")), p == pagine);
    }
    const QString tutto = testoPdf(file);
    // Samples from the start, the middle and the end of the table. The first period starts on its
    // own first day, the others on the day the one before ended.
    for (const QString& periodo : {QStringLiteral("01/01/1947 – 31/01/1947"), QStringLiteral("30/06/1960 – 31/07/1960"),
                                   QStringLiteral("30/11/1971 – 31/12/1971")})
        EXPECT_TRUE(tutto.contains(periodo)) << periodo.toStdString();
    // 300 rows, each once: the header repeats, the rows do not.
    EXPECT_EQ(tutto.count(QStringLiteral("31/05/1955 – 30/06/1955")), 1);
}

namespace {
// Fills one detail row and five interest rows, tied together by ID 1. The tables must hold no
// earlier data when it is called. The final amount is computed here: 11555.65 with a further
// damage of 321.09, 11234.56 with none.
void riempiDettaglioInteressi(const QString& maggiorDanno, double importoMaggiorDanno, const QString& note)
{
    esegui(QStringLiteral("INSERT INTO Stampa_Dettaglio (ID_StampaDettaglio, Note, Decorrenza, Scadenza, Capitale,"
                          " Decimali, Interessi, CapitaleRivalutato, DescrizioneDurataAnno, DescrizioneAnatocismo,"
                          " DescrizioneMaggiorDanno, MaggiorDanno) VALUES (1, ?, ?, ?, 10000, 2, 1234.56, ?,"
                          " '365 giorni - Anno Civile', 'Capitalizzazione Annuale', ?, ?)"),
           {note, QDate(2015, 3, 10), QDate(2019, 6, 30), 10000 + 1234.56 + importoMaggiorDanno, maggiorDanno,
            importoMaggiorDanno});
    // The figures agree with one another, so the totals can be checked. Each capital is the one
    // before plus its interest (10000 + 40.55 = 10040.55), the interests add up to the 1234.56 of
    // the detail row, and the days 296 + 366 + 365 + 365 + 181 make 1573. Change one value and the
    // others must follow.
    const QVector<std::tuple<QDate, QDate, double, int, double, double>> periodi = {
        {QDate(2015, 3, 10), QDate(2015, 12, 31), 0.5, 296, 10000, 40.55},
        {QDate(2015, 12, 31), QDate(2016, 12, 31), 0.2, 366, 10040.55, 20.14},
        {QDate(2016, 12, 31), QDate(2017, 12, 31), 0.1, 365, 10060.69, 10.06},
        {QDate(2017, 12, 31), QDate(2018, 12, 31), 0.3, 365, 10070.75, 30.21},
        {QDate(2018, 12, 31), QDate(2019, 6, 30), 0.8, 181, 10100.96, 1133.60}};
    for (const auto& [dal, al, tasso, giorni, capitale, interesse] : periodi)
        esegui(QStringLiteral("INSERT INTO Stampa_Interessi (ID_StampaDettaglio, Decorrenza, Scadenza, Tasso,"
                              " DiffGGDate, Capitale, Interesse) VALUES (1, ?, ?, ?, ?, ?, ?)"),
               {dal, al, tasso, giorni, capitale, interesse});
}
}  // namespace

TEST_F(ReportCalcolo, InteresseLegaleConTitoloPeriodiTotaliMaggiorDannoEDicitura)
{
    riempiDettaglioInteressi(QStringLiteral("Su indice Costo Vita"), 321.09, QStringLiteral("Pratica 12/2019"));
    riempiIntestatario();
    const QString file = pdf(QStringLiteral("legale.pdf"));
    // The title and the warning are not in the print tables; they reach the report as named
    // formulas.
    ASSERT_TRUE(reportInPdf(QStringLiteral("rptInteresseLegale.rpt"),
                            {{QStringLiteral("Titolo"), QStringLiteral(" Interesse Legale")},
                             {QStringLiteral("Dicitura"),
                              QStringLiteral("* Maggior Danno incalcolabile, Indice non presente in archivio")}},
                            file));
    conservaPdf(file, QStringLiteral("rptInteresseLegale.pdf"));
    const QString testo = testoPdf(file);
    // "1.573" and "1.234,56" are the totals of days and interest; "11.555,65" is capital, interest
    // and further damage together, as the wording beside it must say.
    for (const char* atteso :
         {"Interesse Legale", "Pratica 12/2019", "10/03/2015", "30/06/2019", "10.000,00", "365 giorni - Anno Civile",
          "Capitalizzazione Annuale", "Su indice Costo Vita", "31/12/2015", "0,50", "296", "40,55", "10.100,96",
          "1.133,60", "1.573", "1.234,56", "321,09", "11.555,65", "capitale, interessi e maggior danno",
          "* Maggior Danno incalcolabile, Indice non presente in archivio", "Studio Legale Ferri"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
}

TEST_F(ReportCalcolo, InteresseConvenzionaleSenzaMaggiorDannoMostraITestiComeScritti)
{
    // The ampersand, the angle brackets and the apostrophe must come out as typed. Text taken as
    // markup would lose "<Figli>" from the page.
    riempiDettaglioInteressi(QStringLiteral("Non Calcolato"), 0, QStringLiteral("Rossi & <Figli> l'appello"));
    const QString file = pdf(QStringLiteral("convenzionale.pdf"));
    ASSERT_TRUE(reportInPdf(QStringLiteral("rptInteresseLegale.rpt"),
                            {{QStringLiteral("Titolo"),
                              QStringLiteral(" Calcolo interessi applicando BCE - Rifinanziamento principale")}},
                            file));
    const QString testo = testoPdf(file);
    // A long title may wrap.
    EXPECT_TRUE(testo.simplified().contains(QStringLiteral("Calcolo interessi applicando BCE - Rifinanziamento principale")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Rossi & <Figli> l'appello")));
    // With a further damage of 0 the wording beside the total names just capital and interest, and
    // the total falls to 11.234,56.
    EXPECT_TRUE(testo.contains(QStringLiteral("(capitale e interessi)")));
    EXPECT_TRUE(testo.contains(QStringLiteral("11.234,56")));
    // No Dicitura formula is passed in this test, so its line must not appear.
    EXPECT_FALSE(testo.contains(QStringLiteral("Maggior Danno incalcolabile")));
}

TEST_F(ReportCalcolo, CalcoloInversoMostraIlTassoMedio)
{
    // The note is a single space, the value the print window gives for an empty description. The
    // average rate is stored with eight decimals and printed with three: 4.56789123 becomes "4,568
    // %".
    esegui(QStringLiteral("INSERT INTO Stampa_Dettaglio (ID_StampaDettaglio, Note, Decorrenza, Scadenza, Capitale,"
                          " Decimali, CapitaleFinale, TassoInteresseMedio, DescrizioneDurataAnno, DescrizioneAnatocismo)"
                          " VALUES (1, ' ', ?, ?, 5000, 2, 6250.5, 4.56789123, '360 giorni - Anno Commerciale',"
                          " 'Non Calcolato')"),
           {QDate(2010, 1, 1), QDate(2015, 1, 1)});
    riempiIntestatario();
    const QString file = pdf(QStringLiteral("inverso.pdf"));
    ASSERT_TRUE(reportInPdf(QStringLiteral("rptCalcoloInverso.rpt"), {}, file));
    conservaPdf(file, QStringLiteral("rptCalcoloInverso.pdf"));
    const QString testo = testoPdf(file);
    for (const char* atteso : {"Calcolo inverso del tasso di interesse", "01/01/2010", "01/01/2015", "5.000,00",
                               "6.250,50", "4,568 %", "360 giorni - Anno Commerciale", "Studio Legale Ferri"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
}

TEST_F(ReportCalcolo, GliAvvisiDelCalcoloSonoStampati)
{
    // What the engine warned about (here a rate carried past its last period) is on paper too.
    const QString avviso = QStringLiteral("Il tasso del 1,60 % in vigore dal 01/01/2026 è l'ultimo presente in archivio: "
                                          "è stato applicato anche dal 01/01/2027 al 31/12/2030.");
    // The same formula list goes to both reports, so the warning is checked in the interest report
    // and in the revaluation one.
    const QVector<FormulaReport> perReport{{QStringLiteral("Avvisi"), avviso}};
    riempiDettaglioInteressi(QString(), 0, QString());
    const QString legale = pdf(QStringLiteral("avvisi-legale.pdf"));
    ASSERT_TRUE(reportInPdf(QStringLiteral("rptInteresseLegale.rpt"), perReport, legale));
    conservaPdf(legale, QStringLiteral("rptInteresseLegale-avvisi.pdf"));
    // The warning is longer than a line and may wrap; simplified() joins it again before the
    // comparison.
    EXPECT_TRUE(testoPdf(legale).simplified().contains(avviso)) << testoPdf(legale).toStdString();

    // Both fills write to Stampa_Dettaglio. Without emptying the tables the second report would
    // also find the rows of the first.
    esegui(QStringLiteral("DELETE FROM Stampa_Interessi"));
    esegui(QStringLiteral("DELETE FROM Stampa_Dettaglio"));
    riempiDettaglioRivalutazione();
    const QString rivalutazione = pdf(QStringLiteral("avvisi-rivalutazione.pdf"));
    ASSERT_TRUE(reportInPdf(QStringLiteral("rptStampaDettaglio.rpt"), perReport, rivalutazione));
    EXPECT_TRUE(testoPdf(rivalutazione).simplified().contains(avviso)) << testoPdf(rivalutazione).toStdString();
}

// The report engine: report files, value formats, the print-table-only reads, formulas,
// sub-reports, data file, outputs and their errors.

#include "MotoreProva.h"
#include "SupportoStampa.h"
#include "comune/StatoProcesso.h"
#include "archive/DBConnectionMaster.h"
#include "print/DatiReport.h"
#include "print/DefinizioneReport.h"
#include "print/FormatoCampo.h"
#include "support/ArchivioTemporaneo.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The tests go from the parts to the whole: value formats, the parsing of report files and the
// check on the tables a query names, then complete runs of the engine. A run needs the print
// tables filled and a report file set before esegui; afterwards the tests read the error number
// and text, or the executions that MotoreProva records. The last test uses MotoreReport itself and
// reads back the PDF it prints. Report files are written by scrivi as UTF-8, and closed when it
// returns, so the engine finds them complete.
void scrivi(const QString& percorso, const QString& testo)
{
    QFile f(percorso);
    // A fatal assertion leaves only this function, which must return void for it to compile; the
    // calling test records the failure but goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo.toUtf8());
}

// The body repeats Note for each row of the query, then prints Titolo, which is no column of the
// query and has to come from a formula.
const QString kReportMinimo = QStringLiteral(
    "[report]\n"
    "[query dettaglio]\n"
    "SELECT Note, Capitale FROM Stampa_Dettaglio\n"
    "[corpo]\n"
    "<p>{{#dettaglio}}{{Note}}{{/dettaglio}} {{Titolo}}</p>\n");
}  // namespace

TEST(FormatoCampo, ValoriComeLiStampaUnoStudioItaliano)
{
    struct Caso {
        const char* formato;
        QVariant valore;
        // Used by the amount and currency formats, where 2 gives euros and 0 gives lire. The
        // numero formats carry their own limits: 3.14159 under 1-3 prints 3,142 although this
        // field says 2.
        int decimali;
        const char* atteso;
    };
    // In numero:1-3 the first figure is the fewest decimals and the second the most, so 103 prints
    // as 103,0. With allineato, each decimal not shown becomes a space as wide as a figure, and a
    // missing comma a narrower one: 5 under 0-2 gets one narrow and two wide spaces. A null value
    // prints as nothing, not as zero.
    const Caso casi[] = {
        {"importo", 1234567.891, 2, "1.234.567,89"},
        {"importo", 1234567.891, 0, "1.234.568"},
        {"importo", -0.5, 2, "-0,50"},
        {"importo", QVariant(), 2, ""},
        {"data", QStringLiteral("2001-01-15"), 2, "15/01/2001"},
        {"data", QDate(1999, 12, 31), 2, "31/12/1999"},
        {"numero:1-3", 76.48, 2, "76,48"},
        {"numero:1-3", 103.0, 2, "103,0"},
        {"numero:1-3", 3.14159, 2, "3,142"},
        {"numero:3-8", 1.274, 2, "1,274"},
        {"numero:3-8", 1.07123456, 2, "1,07123456"},
        {"numero:0-2", 5.0, 2, "5"},
        {"numero:4", 4.56789123, 2, "4,5679"},
        // A column of aligned decimals: what is not shown keeps the width of figures.
        {"numero:1-3:allineato", 104.4, 2, "104,4\u2007\u2007"},
        {"numero:1-3:allineato", 51.68, 2, "51,68\u2007"},
        {"numero:0-2:allineato", 5.0, 2, "5\u2008\u2007\u2007"},
        {"intero", 1573, 2, "1.573"},
        {"valuta", 1234.5, 2, "€\u00A01.234,50"},
        {"valuta", 1234567.0, 0, "L.\u00A01.234.567"},
        {"testo", 1947, 2, "1947"},
        {"testo", QStringLiteral("(*) Marzo 1998:"), 2, "(*) Marzo 1998:"},
    };
    for (const Caso& c : casi) {
        FormatoCampo f;
        ASSERT_TRUE(FormatoCampo::leggi(QString::fromUtf8(c.formato), f)) << c.formato;
        EXPECT_EQ(f.formatta(c.valore, c.decimali), QString::fromUtf8(c.atteso)) << c.formato << " " << c.atteso;
    }
    // An unknown name, no limits at all, a minimum above the maximum, a limit that is no number
    // and a maximum of 99 must all be refused on reading, before any value is formatted.
    for (const char* errato : {"valute", "numero", "numero:5-2", "numero:a", "numero:1-99"}) {
        FormatoCampo f;
        EXPECT_FALSE(FormatoCampo::leggi(QString::fromUtf8(errato), f)) << errato;
    }
}

TEST(DefinizioneReport, SezioniChiaviEFormati)
{
    DefinizioneReport r;
    QString errore;
    // The decimali key names query d before the section that declares it, so the reference can be
    // checked only once the whole text has been read.
    ASSERT_TRUE(DefinizioneReport::analizza(QStringLiteral("# commento\n"
                                                           "[report]\n"
                                                           "descrizione = Prova\n"
                                                           "pagina = A4 orizzontale\n"
                                                           "margini = 10 12 10 8  # mm\n"
                                                           "decimali = d.Decimali\n"
                                                           "sottoreport = rptA.rpt, rptB.rpt\n"
                                                           "[query d]\n"
                                                           "SELECT Decimali\n"
                                                           "  FROM Stampa_Dettaglio\n"
                                                           "[formati d]\n"
                                                           "Decimali = intero\n"
                                                           "[stile]\n"
                                                           "p { color: red; }\n"
                                                           "[corpo]\n"
                                                           "<p>[non una sezione] {{x}}</p>\n"
                                                           "\n"
                                                           "[piede]\n"
                                                           "{{Pagina}}\n"),
                                            QStringLiteral("rptProva.rpt"), r, errore))
        << errore.toStdString();
    EXPECT_EQ(r.orientamento, QPageLayout::Landscape);
    // QMarginsF takes left, top, right and bottom, the same order as in the file; the note after #
    // on that line is dropped.
    EXPECT_EQ(r.marginiMm, QMarginsF(10, 12, 10, 8));
    EXPECT_EQ(r.decimaliQuery, QStringLiteral("d"));
    EXPECT_EQ(r.decimaliColonna, QStringLiteral("Decimali"));
    EXPECT_EQ(r.sottoreport, QStringList({QStringLiteral("rptA.rpt"), QStringLiteral("rptB.rpt")}));
    ASSERT_EQ(r.query.size(), 1);
    // The line break and the indent inside the SQL are kept.
    EXPECT_EQ(r.query[0].sql, QStringLiteral("SELECT Decimali\n  FROM Stampa_Dettaglio"));
    // Column names are stored in lower case, so a lookup must use the lower-case name whatever the
    // file wrote.
    EXPECT_EQ(r.query[0].formati.value(QStringLiteral("decimali")).tipo, FormatoCampo::Intero);
    // Square brackets in the middle of a line do not open a section, and the blank line before the
    // next section is not part of the body.
    EXPECT_EQ(r.corpo, QStringLiteral("<p>[non una sezione] {{x}}</p>"));
    EXPECT_EQ(r.piede, QStringLiteral("{{Pagina}}"));
    // A header section is optional: leaving it out gives an empty text and no error.
    EXPECT_TRUE(r.testata.isEmpty());
}

// Each text has a single defect, so the reason reported does not depend on the order in which the
// parser makes its checks.
TEST(DefinizioneReport, FileNonValidiSpieganoPerche)
{
    const struct {
        const char* testo;
        const char* motivo;
    } casi[] = {
        {"[corpo]\nx\n", "manca la sezione [report]"},
        {"[report]\n", "manca la sezione [corpo]"},
        {"testo\n[report]\n[corpo]\nx", "testo prima della prima sezione"},
        {"[report]\n[tabella]\n[corpo]\nx", "sezione sconosciuta"},
        {"[report]\ncolore = blu\n[corpo]\nx", "chiave sconosciuta"},
        {"[report]\npagina = A3 verticale\n[corpo]\nx", "pagina"},
        {"[report]\nmargini = 10 10\n[corpo]\nx", "margini"},
        {"[report]\ndecimali = q.D\n[corpo]\nx", "decimali: query q non dichiarata"},
        {"[report]\n[formati q]\nA = data\n[corpo]\nx", "formati di una query non dichiarata"},
        {"[report]\n[query q]\nSELECT 1 FROM Stampa_Dettaglio\n[formati q]\nA = euro\n[corpo]\nx", "formato sconosciuto"},
        {"[report]\n[query q]\n\n[corpo]\nx", "query q vuota"},
        {"[report]\n[query q]\nSELECT 1\n[query q]\nSELECT 2\n[corpo]\nx", "ripetuta"},
    };
    for (const auto& c : casi) {
        DefinizioneReport r;
        QString errore;
        EXPECT_FALSE(DefinizioneReport::analizza(QString::fromUtf8(c.testo), QStringLiteral("x.rpt"), r, errore)) << c.testo;
        // The message may say more than the reason, so only the presence of the reason is checked.
        EXPECT_TRUE(errore.contains(QString::fromUtf8(c.motivo))) << errore.toStdString();
    }
}

TEST(DatiReport, UnReportLeggeSoloLeTabelleDiStampa)
{
    const struct {
        const char* sql;
        // The name expected back, as written in the query and with its quotes if it has them.
        // Empty means that the query is accepted; a semicolon stands for a second statement.
        const char* vietata;
    } casi[] = {
        {"SELECT * FROM Stampa_Dettaglio", ""},
        {"select d.Note from stampa_dettaglio d where d.ID_StampaDettaglio = 1", ""},
        {"SELECT * FROM Stampa_Interessi i INNER JOIN Stampa_Dettaglio d ON d.ID_StampaDettaglio = i.ID_StampaDettaglio", ""},
        {"SELECT (SELECT MAX(Totali) FROM Stampa_Interessi) AS T FROM Stampa_Interessi", ""},
        {"SELECT 'FROM Intestatario' AS Testo FROM Stampa_Dettaglio", ""},
        {"SELECT * FROM Intestatario", "Intestatario"},
        {"SELECT * FROM Stampa_Dettaglio, TassoInteresse", "TassoInteresse"},
        {"SELECT * FROM Stampa_Dettaglio AS d, Stampa_Interessi i, IndicePercentuale", "IndicePercentuale"},
        {"SELECT * FROM Stampa_Interessi i JOIN TassoDettaglio t ON 1 = 1", "TassoDettaglio"},
        {"SELECT * FROM Stampa_Dettaglio WHERE 1 IN (SELECT 1 FROM V_TassoLegale)", "V_TassoLegale"},
        {"SELECT * FROM \"Intestatario\"", "\"Intestatario\""},
        {"SELECT * FROM pragma_table_info('Intestatario')", "pragma_table_info"},
        {"SELECT 1 FROM Stampa_Dettaglio; DELETE FROM Stampa_Interessi", ";"},
    };
    // The check must follow every source of a query: after "Stampa_Dettaglio AS d,
    // Stampa_Interessi i," it still has to find IndicePercentuale, and it must look inside
    // subqueries and at table functions. Case does not matter for the permitted names, and the
    // word FROM inside a quoted text is not a source.
    for (const auto& c : casi)
        EXPECT_EQ(gfTabellaNonDiStampa(QString::fromUtf8(c.sql)), QString::fromUtf8(c.vietata)) << c.sql;
}

// Each test gets its own archive and its own folder, so rows and report files from one test cannot
// reach another. The folder is deleted with the fixture.
class MotoreReportTest : public ::testing::Test {
protected:
    ArchivioTemporaneo archivio;
    QTemporaryDir cartella;

    // Writes the text under that name and returns the full path, ready for setFileReport. Using a
    // name twice in a test replaces the first file.
    QString report(const QString& nome, const QString& testo)
    {
        const QString percorso = QDir(cartella.path()).filePath(nome);
        scrivi(percorso, testo);
        return percorso;
    }
};

// The query names a permitted table, so what has to stop it is the writing, not the table.
TEST_F(MotoreReportTest, UnaQueryCheScriveNonCambiaLeTabelleDiStampa)
{
    riempiDettaglioRivalutazione();
    MotoreProva motore;
    motore.setFileReport(report(QStringLiteral("rptScrive.rpt"),
                                QStringLiteral("[report]\n[query q]\nDELETE FROM Stampa_Dettaglio\n[corpo]\nx\n")));
    EXPECT_FALSE(motore.esegui());
    EXPECT_EQ(motore.NumeroErrore(), kDatiReportNonLeggibili);
    // The run must fail before anything is produced, not after.
    EXPECT_TRUE(motore.esecuzioni.isEmpty());
    // The rows are counted through a connection opened by the test, so the answer comes from the
    // table and not from what the engine reports.
    DBConnectionMaster db{DBConnectionMaster::TabelleDiStampa{}};
    auto rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM Stampa_Dettaglio"));
    EXPECT_EQ(rs->valore(QStringLiteral("n")).toInt(), 1);
    // The connection writes again afterwards.
    EXPECT_TRUE(db.ExecuteSqlText(QStringLiteral("DELETE FROM Stampa_Dettaglio")));
}

TEST_F(MotoreReportTest, ErroriConNumeroETesto)
{
    // The tables hold valid data, so each failure below comes from the report file alone.
    riempiDettaglioRivalutazione();
    struct Caso {
        QString nome;
        QString testo;
        int numero;
        // A word the message must contain, so that the user can tell which file, table, column or
        // section is at fault.
        const char* parola;
    };
    // The cases fail at different stages: the definition, the data, the body template, the footer
    // template and the sub-report. The footer case has a valid body, which shows that the footer
    // is checked as well.
    const QVector<Caso> casi = {
        {QStringLiteral("rptNonValido.rpt"), QStringLiteral("[corpo]\nx\n"), kReportNonValido, "[report]"},
        {QStringLiteral("rptAltraTabella.rpt"),
         QStringLiteral("[report]\n[query q]\nSELECT * FROM Intestatario\n[corpo]\nx\n"), kDatiReportNonLeggibili,
         "Intestatario"},
        {QStringLiteral("rptColonna.rpt"),
         QStringLiteral("[report]\n[query q]\nSELECT Inesistente FROM Stampa_Dettaglio\n[corpo]\nx\n"),
         kDatiReportNonLeggibili, "Inesistente"},
        {QStringLiteral("rptModello.rpt"), QStringLiteral("[report]\n[corpo]\n{{#aperta}}x\n"), kModelloNonValido,
         "rptModello.rpt"},
        {QStringLiteral("rptPiede.rpt"), QStringLiteral("[report]\n[corpo]\nx\n[piede]\n{{/chiusa}}\n"),
         kModelloNonValido, "rptPiede.rpt"},
        {QStringLiteral("rptSenzaSotto.rpt"), QStringLiteral("[report]\nsottoreport = rptManca.rpt\n[corpo]\nx\n"),
         kReportNonTrovato, "rptManca.rpt"},
    };
    for (const Caso& c : casi) {
        // A new engine each time, so that an error left by the previous case cannot pass for this
        // one.
        MotoreProva motore;
        motore.setFileReport(report(c.nome, c.testo));
        EXPECT_FALSE(motore.esegui()) << c.nome.toStdString();
        EXPECT_EQ(motore.NumeroErrore(), c.numero) << c.nome.toStdString();
        EXPECT_TRUE(motore.TestoErrore().contains(QString::fromUtf8(c.parola))) << motore.TestoErrore().toStdString();
        EXPECT_TRUE(motore.esecuzioni.isEmpty());
    }
    MotoreProva motore;
    // The path is only composed, not written through report(), so the file does not exist.
    motore.setFileReport(QDir(cartella.path()).filePath(QStringLiteral("rptAssente.rpt")));
    EXPECT_FALSE(motore.esegui());
    EXPECT_EQ(motore.NumeroErrore(), kReportNonTrovato);
    EXPECT_TRUE(motore.TestoErrore().contains(QStringLiteral("rptAssente.rpt")));
}

TEST_F(MotoreReportTest, FormuleNelModelloEConsumateDallEsecuzione)
{
    riempiDettaglioRivalutazione(2, QStringLiteral("Nota"));
    MotoreProva motore;
    const QString file = report(QStringLiteral("rptMinimo.rpt"), kReportMinimo);
    motore.setFileReport(file);
    motore.setFormula(0, QStringLiteral("Titolo ='Calcolo di prova'"));
    // Position 1 is skipped on purpose: the recorded list must keep an empty entry there, so that
    // positions stay as given. The template does not use Dicitura, and an unused formula is no
    // error.
    motore.setFormula(2, QStringLiteral("Dicitura ='x'"));
    ASSERT_TRUE(motore.esegui()) << motore.TestoErrore().toStdString();
    ASSERT_EQ(motore.esecuzioni.size(), 1);
    EXPECT_EQ(motore.esecuzioni[0].formule,
              QStringList({QStringLiteral("Titolo ='Calcolo di prova'"), QString(), QStringLiteral("Dicitura ='x'")}));
    EXPECT_EQ(motore.esecuzioni[0].testo.trimmed(), QStringLiteral("Nota Calcolo di prova"));
    // The next run starts without them.
    ASSERT_TRUE(motore.esegui());
    // The report file stays set from one run to the next, while the formulas last for one run
    // only; Titolo then prints as nothing.
    EXPECT_TRUE(motore.esecuzioni[1].formule.isEmpty());
    EXPECT_EQ(motore.esecuzioni[1].testo.trimmed(), QStringLiteral("Nota"));

    // A text value needs its single quotes. The error is read after esegui, which refuses to run.
    motore.setFormula(0, QStringLiteral("Titolo = senza apici"));
    EXPECT_FALSE(motore.esegui());
    EXPECT_EQ(motore.NumeroErrore(), kFormulaNonValida);
}

TEST_F(MotoreReportTest, SottoreportEArchivio)
{
    riempiDettaglioRivalutazione();
    riempiPeriodiMensili(3);
    MotoreProva motore;
    motore.setFileReport(QDir(cartellaReport()).filePath(QStringLiteral("rptStampaDettaglio.rpt")));
    // Selecting a sub-report that the main report does not list fails at once, without waiting for
    // the run, and does not prevent the valid run below.
    EXPECT_FALSE(motore.setSottoreportDaCambiare(QStringLiteral("rptInteresseLegale.rpt")));
    EXPECT_EQ(motore.NumeroErrore(), kSottoreportNonPresente);
    EXPECT_TRUE(motore.TestoErrore().contains(QStringLiteral("rptInteresseLegale.rpt")));

    // The same call acts on whichever report is selected: here the main one, after rptTassi.rpt is
    // chosen the sub-report. The two recorded paths are therefore checked separately.
    motore.setFileDati(0, gStato().gsPathArchivio);
    ASSERT_TRUE(motore.setSottoreportDaCambiare(QStringLiteral("rptTassi.rpt")));
    motore.setFileDati(0, gStato().gsPathArchivio);
    // An empty name returns the selection to the main report, so the later setFileDati applies to
    // that one.
    motore.setSottoreportDaCambiare(QString());
    ASSERT_TRUE(motore.esegui()) << motore.TestoErrore().toStdString();
    EXPECT_EQ(motore.esecuzioni[0].fileDati, gStato().gsPathArchivio);
    EXPECT_EQ(motore.esecuzioni[0].fileDatiSottoreport, gStato().gsPathArchivio);
    EXPECT_TRUE(motore.esecuzioni[0].testo.contains(QStringLiteral("Dettaglio dei periodi")));

    // Another archive than the one in use is refused, not read.
    ArchivioTemporaneo altro;
    const QString percorsoAltro = altro.percorso();
    // Makes the fixture's archive the one in use again, so that percorsoAltro is certainly a
    // different one when the engine compares them.
    gfPuntaArchivio(archivio.percorso());
    motore.setFileDati(0, percorsoAltro);
    EXPECT_FALSE(motore.esegui());
    EXPECT_EQ(motore.NumeroErrore(), kArchivioNonValido);
}

TEST_F(MotoreReportTest, StampanteConCopieEAnteprimaSenzaFinestre)
{
    riempiDettaglioRivalutazione();
    const QString pdf = QDir(cartella.path()).filePath(QStringLiteral("stampa.pdf"));
    QPrinter stampante(QPrinter::HighResolution);
    // With a name ending in .pdf, QPrinter writes a PDF file, so the test needs no real printer.
    stampante.setOutputFileName(pdf);
    MotoreReport motore;   // the core engine: printer yes, preview window no
    // The engine works with the test's own printer, which is declared first and so outlives it.
    motore.setStampante(&stampante);
    motore.setFileReport(QDir(cartellaReport()).filePath(QStringLiteral("rptCalcoloInverso.rpt")));
    motore.setDestinazione(MotoreReport::kSuStampante);
    motore.setCopieStampante(3);
    ASSERT_TRUE(motore.esegui()) << motore.TestoErrore().toStdString();
    EXPECT_EQ(paginePdf(pdf), 3);
    // The title appears three times as well, so the three pages are copies of a one-page report
    // and not one report three pages long.
    EXPECT_EQ(testoPdf(pdf).count(QStringLiteral("Calcolo inverso del tasso di interesse")), 3);

    // Only the destination changes. Without a preview window the run must end with its own error,
    // not fall back on the printer.
    motore.setDestinazione(MotoreReport::kSuVideo);
    EXPECT_FALSE(motore.esegui());
    EXPECT_EQ(motore.NumeroErrore(), kAnteprimaNonDisponibile);
}

// --pdf, --csv and --xlsx of corvatto-calc: the report read back with pdftotext, the CSV
// byte by byte, the XLSX opened as the zip it is and its sheet XML read.

#include "EsecuzioneProgramma.h"
#include "comune/Esatto.h"
#include "support/ArchivioTemporaneo.h"
#include "support/ImmaginiPdf.h"

#include <QDate>
#include <algorithm>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the built corvatto-calc on a temporary archive and reads back the files it writes, so the
// checks are on the finished PDF, CSV and XLSX as a user would open them. Each test builds an
// argument list, passes it to calc, checks the exit code and then reads the export through
// testoPdf, righeCsv or an outside tool such as unzip or pdftotext. GoogleTest builds a new
// fixture for each test, so archive and folder are not shared between tests; inside one test the
// runs share both, and differing file names keep their exports apart. Printed amounts are turned
// into Esatto values where a test recomputes them, so the comparison is of exact numbers.
class EsportazioniCalcolatrice : public ::testing::Test {
protected:
    // Puts --archivio and the temporary archive ahead of the given arguments, so a test lists just
    // its own options and mode, and a change made to the archive through a is seen by the next
    // run.
    Esito calc(const QStringList& argomenti)
    {
        // The program's path is joined from two adjacent literals while compiling, so
        // CORVATTO_BIN_DIR has to be defined by the build as a string literal, not as a variable.
        return esegui(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"), QStringList{QStringLiteral("--archivio"), a.percorso()} + argomenti);
    }
    // Builds a path and creates nothing: a name inside a subfolder that was not made gives a path
    // that cannot be written, which the error test relies on.
    QString file(const QString& nome) const { return cartella.filePath(nome); }
    // The figures expected below come from the indices and rates in this archive; changing its
    // data can change them.
    ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
    // Deleted with its contents when the fixture is destroyed, so the exports need no clean-up in
    // the tests.
    QTemporaryDir cartella;
};

// One run and the words its report must and must not hold. The name also becomes the PDF's file
// name, so it has to be unique in the list and valid as a file name.
struct CasoReport {
    const char* nome;
    QStringList argomenti;
    QStringList presenti;
    // Searched for exactly as written, so a word misspelt here would pass unnoticed.
    QStringList assenti;
};

}  // namespace

TEST_F(EsportazioniCalcolatrice, IlReportDiceCioCheIlCalcoloHaUsato)
{
    // Used as it is by the first case and extended by the next two, so a change here moves the
    // expected words of three cases.
    const QStringList rivalutazione{QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"), QStringLiteral("15/03/1985"),
                                    QStringLiteral("--scadenza"), QStringLiteral("15/06/2024"), QStringLiteral("--capitale"),
                                    QStringLiteral("10.000,00")};
    // Lies wholly after 31/12/2012, which is why the late-payment case can demand that no "fino al
    // 31/12/2012" wording appears.
    const QStringList periodo{QStringLiteral("--decorrenza"), QStringLiteral("01/01/2015"), QStringLiteral("--scadenza"),
                              QStringLiteral("31/12/2020"), QStringLiteral("--capitale"), QStringLiteral("10.000,00")};
    const QList<CasoReport> casi{
        // Every report names its method, its data and the day it was issued.
        {"rivalutazione", rivalutazione,
         {QStringLiteral("Metodo e fonti"), QStringLiteral("Dati aggiornati a"), QStringLiteral("Emesso il"),
          QStringLiteral("Luogo e data"), QStringLiteral("€"), QStringLiteral("1,141"), QStringLiteral("Art. 1224"),
          QStringLiteral("Coefficiente di rivalutazione")},
         {QStringLiteral("Interessi"), QStringLiteral("rivalutato + interessi")}},
        {"parziale 75", rivalutazione + QStringList{QStringLiteral("--parziale"), QStringLiteral("75")},
         {QStringLiteral("75 %"), QStringLiteral("parziale")}, {}},
        {"interessi mensili", rivalutazione + QStringList{QStringLiteral("--interessi"), QStringLiteral("mensile")},
         {QStringLiteral("rivalutato + interessi"), QStringLiteral("Dati aggiornati a")}, {}},
        {"lire",
         QStringList{QStringLiteral("--lire"), QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"),
                     QStringLiteral("15/03/1985"), QStringLiteral("--scadenza"), QStringLiteral("15/06/2001"),
                     QStringLiteral("--capitale"), QStringLiteral("10.000.000")},
         {QStringLiteral("Lire"), QStringLiteral("L. 10.000.000")}, {QStringLiteral("€")}},
        {"moratori dopo il 2012",
         QStringList{QStringLiteral("interesse-convenzionale"), QStringLiteral("--tipo"), QStringLiteral("Moratori"),
                     QStringLiteral("--dopo-2012")} + periodo,
         {QStringLiteral("dopo il 31/12/2012"), QStringLiteral("D.Lgs. 231/2002"), QStringLiteral("Dati aggiornati a")},
         {QStringLiteral("fino 31/12/2012"), QStringLiteral("fino al 31/12/2012")}},
        {"interesse legale", QStringList{QStringLiteral("interesse-legale")} + periodo,
         {QStringLiteral("art. 1284"), QStringLiteral("365 giorni"), QStringLiteral("dal 01/01/2020: 0,05 %")}, {}},
        {"calcolo inverso",
         QStringList{QStringLiteral("calcolo-inverso"), QStringLiteral("--montante"), QStringLiteral("11.000,00")} + periodo,
         {QStringLiteral("Tasso di interesse medio"), QStringLiteral("Dati aggiornati a")},
         {QStringLiteral("Maggior danno"), QStringLiteral("Costo Vita")}},
    };
    ASSERT_TRUE(a.valido());
    for (const CasoReport& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString pdf = file(QString::fromLatin1(c.nome) + QStringLiteral(".pdf"));
        // The export option goes before the mode, which is the first word of most of the argument
        // lists.
        const Esito e = calc(QStringList{QStringLiteral("--pdf"), pdf} + c.argomenti);
        // ASSERT leaves the whole test, so the cases after a failed run are not tried; the EXPECTs
        // on the words let the loop go on and report each missing one.
        ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
        // The text keeps its line breaks here, so an expected phrase must be printed whole on one
        // line of the report.
        const QString testo = testoPdf(pdf);
        // On an empty text every check on the absent words would pass, so it is ruled out first.
        ASSERT_FALSE(testo.isEmpty());
        // A ligature in the text layer would make these searches fail.
        for (const QString& parola : c.presenti)
            EXPECT_TRUE(testo.contains(parola)) << parola.toStdString() << "\n" << testo.toStdString();
        for (const QString& parola : c.assenti)
            EXPECT_FALSE(testo.contains(parola)) << parola.toStdString();
    }
}

TEST_F(EsportazioniCalcolatrice, CsvEXlsxDelDettaglio)
{
    // 1.000,00 from 01/01/2024 to 31/03/2024, yearly interest: one row per year.
    const QString csv = file(QStringLiteral("dettaglio.csv"));
    // Both files come from a single run, so the two formats are checked on the same calculation.
    const QString xlsx = file(QStringLiteral("dettaglio.xlsx"));
    const Esito e = calc({QStringLiteral("--csv"), csv, QStringLiteral("--xlsx"), xlsx, QStringLiteral("interesse-legale"),
                          QStringLiteral("--decorrenza"), QStringLiteral("31/12/2023"), QStringLiteral("--scadenza"),
                          QStringLiteral("31/12/2024"), QStringLiteral("--capitale"), QStringLiteral("1.234,50")});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();

    // Rows are compared as whole strings: separator, decimal comma and number of decimals are all
    // part of what is tested.
    const QStringList righe = righeCsv(csv);
    ASSERT_FALSE(righe.isEmpty());
    EXPECT_EQ(righe.value(0), QStringLiteral("Dal;Al;Giorni;Tasso %;Capitale;Interessi"));
    // 2024 at 2,5 %: 1.234,50 x 2,5 x 366 / 36.500 = 30,9478... -> 30,95 (the first day excluded).
    EXPECT_EQ(righe.value(1), QStringLiteral("31/12/2023;31/12/2024;366;2,5000;1234,50;30,95"));
    // 1234,50 + 30,95 = 1265,45. The list's contains looks for an entire row, so extra columns on
    // it would fail; its position among the rows is left free.
    EXPECT_TRUE(righe.contains(QStringLiteral("Capitale + Interessi;1265,45")));

    // The spreadsheet: a zip whose first sheet holds numbers as numbers and dates as dates.
    const Esito foglio = esegui(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    ASSERT_EQ(foglio.codice, 0) << foglio.errori.toStdString();
    // Inside the sheet XML numbers use a decimal point whatever the program's language, so the
    // CSV's 30,95 is looked for as 30.95.
    EXPECT_TRUE(foglio.uscita.contains(QStringLiteral("<v>30.95</v>"))) << foglio.uscita.toStdString();
    // The stored value has no trailing zero: 1.234,50 is 1234.5, and the two decimals are a matter
    // of cell format.
    EXPECT_TRUE(foglio.uscita.contains(QStringLiteral("<v>1234.5</v>")));
    EXPECT_TRUE(foglio.uscita.contains(QStringLiteral("<v>45291</v>")));   // 31/12/2023 as a date serial
    // Sheet names are kept in the workbook part, not in the sheets themselves, so the second sheet
    // is recognised from here.
    const Esito libro = esegui(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/workbook.xml")});
    EXPECT_TRUE(libro.uscita.contains(QStringLiteral("Metodo e fonti")));
}

TEST_F(EsportazioniCalcolatrice, ReportEFoglioInsiemeDiconoLoStessoMetodo)
{
    // One run with --pdf and --csv: the spreadsheet's method and sources are the report's.
    const QString pdf = file(QStringLiteral("moratori.pdf"));
    const QString csv = file(QStringLiteral("moratori.csv"));
    const Esito e = calc({QStringLiteral("--pdf"), pdf, QStringLiteral("--csv"), csv, QStringLiteral("interesse-convenzionale"),
                          QStringLiteral("--tipo"), QStringLiteral("Moratori"), QStringLiteral("--dopo-2012"),
                          QStringLiteral("--decorrenza"), QStringLiteral("01/01/2015"), QStringLiteral("--scadenza"),
                          QStringLiteral("31/12/2020"), QStringLiteral("--capitale"), QStringLiteral("10.000,00")});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    QFile letto(csv);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    // The file is taken as one text and not by rows, because the phrases may stand anywhere inside
    // a row.
    const QString foglio = QString::fromUtf8(letto.readAll());
    // Joins wrapped lines with single spaces, so a phrase the page layout breaks in two is still
    // found.
    const QString report = testoPdf(pdf).simplified();
    for (const QString& parola : {QStringLiteral("dopo il 31/12/2012"), QStringLiteral("D.Lgs. 231/2002"),
                                  QStringLiteral("Dati aggiornati a")}) {
        EXPECT_TRUE(foglio.contains(parola)) << parola.toStdString();
        EXPECT_TRUE(report.contains(parola)) << parola.toStdString();
    }
}

TEST_F(EsportazioniCalcolatrice, FileNonScrivibileEsceConErrore)
{
    // The folder "manca" is never created, so the calculation itself is valid and the writing of
    // the file is what fails.
    const Esito e = calc({QStringLiteral("--csv"), file(QStringLiteral("manca/dettaglio.csv")), QStringLiteral("interesse-legale"),
                          QStringLiteral("--decorrenza"), QStringLiteral("31/12/2023"), QStringLiteral("--scadenza"),
                          QStringLiteral("31/12/2024"), QStringLiteral("--capitale"), QStringLiteral("1.234,50")});
    EXPECT_EQ(e.codice, 1);
    EXPECT_TRUE(e.errori.contains(QStringLiteral("Impossibile"))) << e.errori.toStdString();
    // This path could be written: the refusal comes from putting --batch and --pdf together, a
    // usage error with code 2, against code 1 for a file that cannot be written.
    const Esito batch = calc({QStringLiteral("--batch"), QStringLiteral("--pdf"), file(QStringLiteral("x.pdf"))});
    EXPECT_EQ(batch.codice, 2);
}

TEST_F(EsportazioniCalcolatrice, UnArchivioDiUnaVersionePrecedenteVieneAggiornatoPrimaDellaStampa)
{
    // The print table as an earlier version made it, without the linking-coefficient column.
    ASSERT_TRUE(a.esegui(QStringLiteral("ALTER TABLE Stampa_Interessi DROP COLUMN CoefficienteDiRaccordo")));
    const QString pdf = file(QStringLiteral("rivalutazione.pdf"));
    const Esito e = calc({QStringLiteral("--pdf"), pdf, QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"),
                          QStringLiteral("01/01/1990"), QStringLiteral("--scadenza"), QStringLiteral("31/12/1991"),
                          QStringLiteral("--capitale"), QStringLiteral("10.000"), QStringLiteral("--interessi"),
                          QStringLiteral("annuale")});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    EXPECT_TRUE(testoPdf(pdf).contains(QStringLiteral("Raccordo")));
}

namespace {

// A number as the report prints it: "1.234,56", "-300,00", "4,72923054".
Esatto numeroStampato(QString testo)
{
    Esatto v;
    // The order matters: thousands dots go first, then the comma becomes the point. "1.234,56"
    // turns into "1234,56" and then "1234.56"; the other way round the decimal point would be
    // removed too.
    testo.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    // ASSERT cannot be used in a function that returns a value, so a bad number is recorded as a
    // failure and the caller carries on with v.
    EXPECT_TRUE(gfLeggiDecimale(testo, v)) << testo.toStdString();
    return v;
}

// The right edge of every word on every page, against the page width: text drawn past the
// right margin is still in the text layer, so only its position shows that it was cut.
double sporgenzaMassima(const QString& pdf)
{
    // -bbox gives each page's size and each word's box in points, and the final "-" sends them to
    // standard output.
    const Esito e = esegui(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression pagina(QStringLiteral("<page width=\"([\\d.]+)\""));
    // Relies on the order in which pdftotext writes the attributes; the one captured is the right
    // edge.
    static const QRegularExpression parola(QStringLiteral("<word xMin=\"[\\d.]+\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\""));
    // The result is negative while every word ends inside the page. Without any matched word it
    // stays at -1e9, so the caller also has to check that rows were read.
    double larghezza = 0, sporgenza = -1e9;
    // A page's tag comes before its words, so each word is measured against the width of its own
    // page even if page sizes differ.
    for (const QString& linea : e.uscita.split(QLatin1Char('\n'))) {
        if (const auto m = pagina.match(linea); m.hasMatch())
            larghezza = m.captured(1).toDouble();
        if (const auto m = parola.match(linea); m.hasMatch())
            sporgenza = std::max(sporgenza, m.captured(1).toDouble() - larghezza);
    }
    return sporgenza;
}

// One monthly run. The capital is text because it is passed to the program as written and then
// parsed as the starting value of the recomputation; righe is the exact number of period rows
// expected.
struct CasoPeriodi {
    QString capitale;
    bool lire;
    QString decorrenza;
    int righe;
};

}  // namespace

TEST_F(EsportazioniCalcolatrice, OgniRigaDeiPeriodiSiRicalcolaDalleSueCifre)
{
    // Monthly interest on a revalued capital, read back from the PDF: every row recomputes
    // to the cent (to the lira) from what it prints, whatever the width of its amounts.
    //   coefficient   = indice finale / indice iniziale x raccordo, 3 decimals (half even)
    //   revalued      = initial capital x coefficient, rounded to the currency
    //   rivalutazione = revalued - capital of the row (0 on a segment that does not end the month)
    //   interessi     = capital x rate x days / 36.500, rounded half even
    //   totale        = previous totale + rivalutazione + interessi
    // and the capital of a row is the previous capital plus its revaluation.
    // The amounts of the rows are bare (the currency is in the column heads); the totals too.
    static const QString importo = QStringLiteral("(?:(?:€|L\\.)[\\s\\x{00A0}])?(-?[\\d.]+(?:,\\d\\d)?)");
    // Looser than the full row pattern on purpose: a line that starts like a period but does not
    // match in full is reported as broken instead of being skipped as other text.
    static const QRegularExpression inizioRiga(QStringLiteral("^\\s*\\d\\d/\\d\\d/\\d{4} – "));
    // Twelve groups, read by number further down: start, end, days, initial index, final index,
    // raccordo, coefficient, capital, revaluation, rate, interest, total. Each %1 adds exactly
    // one, so a new capturing group in importo would shift all those after it.
    static const QRegularExpression riga(
        QStringLiteral("^\\s*(\\d\\d/\\d\\d/\\d{4}) – (\\d\\d/\\d\\d/\\d{4})\\s+(\\d+)\\s+([\\d.,]+)\\s+([\\d.,]+)"
                       "\\s+([\\d.,]+)\\s+([\\d.,]+)\\s+%1\\s+%1\\s+([\\d,]+)\\s+%1\\s+%1\\s*$")
            .arg(importo));
    // Groups: days, revaluation, interest, final total. Days may carry a thousands dot here.
    static const QRegularExpression totali(QStringLiteral("^\\s*Totali\\s+([\\d.]+)\\s+%1\\s+%1\\s+%1\\s*$").arg(importo));
    const QList<CasoPeriodi> casi{
        {QStringLiteral("10.000"), false, QStringLiteral("01/01/1947"), 958},   // 957 months, December 1990 in two segments
        {QStringLiteral("2.500.000"), false, QStringLiteral("01/01/1947"), 958},
        {QStringLiteral("10.000"), true, QStringLiteral("01/01/1947"), 958},
        {QStringLiteral("2.500.000"), true, QStringLiteral("01/01/1947"), 958},
        // The largest capital the program takes: from 1947 its revaluation would pass the
        // largest amount, so from 1990 (still across the December 1990 change of rate).
        {QStringLiteral("99.999.999.999"), false, QStringLiteral("01/01/1990"), 442},
        {QStringLiteral("99.999.999.999"), true, QStringLiteral("01/01/1990"), 442},
    };
    for (const CasoPeriodi& c : casi) {
        SCOPED_TRACE((c.capitale + (c.lire ? QStringLiteral(" lire") : QStringLiteral(" euro"))).toStdString());
        // Used for the revaluation and the interest alike: amounts are rounded to the cent in euro
        // and to the whole lira in lire.
        const int decimali = c.lire ? 0 : 2;
        const Esatto capitaleIniziale = numeroStampato(c.capitale);
        // The currency flag becomes 0 or 1 in the name, so the euro and the lira run of the same
        // capital do not overwrite each other.
        const QString pdf = file(QStringLiteral("mensile-%1-%2.pdf").arg(c.capitale).arg(c.lire));
        QStringList argomenti{QStringLiteral("--pdf"), pdf, QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"),
                              c.decorrenza, QStringLiteral("--scadenza"), QStringLiteral("30/09/2026"),
                              QStringLiteral("--capitale"), c.capitale, QStringLiteral("--interessi"), QStringLiteral("mensile")};
        // Prepended, not appended, so that it stands before the mode like the other common
        // options.
        if (c.lire)
            argomenti.prepend(QStringLiteral("--lire"));
        const Esito e = calc(argomenti);
        ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
        // Nothing past the right margin (14 mm = 39,7 pt): a table wider than the page is cut there.
        EXPECT_LT(sporgenzaMassima(pdf), -38.5);

        QVector<QRegularExpressionMatch> lette;
        QRegularExpressionMatch somme;
        for (const QString& linea : testoPdf(pdf).split(QLatin1Char('\n'))) {
            // A later match replaces an earlier one, so the last totals line in the report is the
            // one compared.
            if (const auto t = totali.match(linea); t.hasMatch())
                somme = t;
            if (!inizioRiga.match(linea).hasMatch())
                continue;
            const auto m = riga.match(linea);
            // EXPECT lets every broken row be listed; the count after the loop then stops the
            // test, because the recomputation needs an unbroken chain of rows.
            EXPECT_TRUE(m.hasMatch()) << "riga spezzata o illeggibile: " << linea.toStdString();
            if (m.hasMatch())
                lette << m;
        }
        // For 01/01/1990 to 30/09/2026: 36 years and 9 months are 441 months, and the split
        // December 1990 adds one row, 442. A lost or doubled row shows up here.
        ASSERT_EQ(lette.size(), c.righe);

        // The running total starts from the capital, not from zero, since the printed total
        // includes it; the other three sums start at zero.
        Esatto capitale = capitaleIniziale, totale = capitaleIniziale, giorni = 0, rivalutazioni = 0, interessi = 0;
        int raccordiDiversiDaUno = 0;
        for (int i = 0; i < lette.size(); ++i) {
            const auto& m = lette[i];
            SCOPED_TRACE(m.captured(0).toStdString());
            const QDate dal = QDate::fromString(m.captured(1), QStringLiteral("dd/MM/yyyy"));
            const QDate al = QDate::fromString(m.captured(2), QStringLiteral("dd/MM/yyyy"));
            const Esatto gg = numeroStampato(m.captured(3)), iniziale = numeroStampato(m.captured(4)),
                         finale = numeroStampato(m.captured(5)), raccordo = numeroStampato(m.captured(6)),
                         coefficiente = numeroStampato(m.captured(7)), cap = numeroStampato(m.captured(8)),
                         riv = numeroStampato(m.captured(9)), tasso = numeroStampato(m.captured(10)),
                         interesse = numeroStampato(m.captured(11)), tot = numeroStampato(m.captured(12));
            // The first day is not counted: 01/01/1990 – 31/01/1990 must print 30.
            EXPECT_EQ(gg, Esatto(static_cast<long>(dal.daysTo(al))));
            // Exact arithmetic up to the single rounding: indices 100 and 110 with raccordo 1,5
            // give 165/100, printed 1,650.
            EXPECT_EQ(coefficiente, gfArrotondaEsatto(Esatto(finale * raccordo / iniziale), 3));
            // Links the rows: the printed capital must be the one the previous row left.
            EXPECT_EQ(cap, capitale);
            // A month split by a change of rate: the next row ends in the same month.
            const bool segmentoIntermedio = i + 1 < lette.size() && lette[i + 1].captured(2).mid(3) == m.captured(2).mid(3);
            // The coefficient always applies to the initial capital, not to the row's: with 10.000
            // at 1,020 and a row capital of 10.100, the revaluation is 10.200 - 10.100 = 100.
            EXPECT_EQ(riv, segmentoIntermedio ? Esatto(0) : Esatto(gfArrotondaEsatto(capitaleIniziale * coefficiente, decimali) - cap));
            // 36500 is 365 days times 100, as the rate is a percentage: 10.000 x 5 x 30 / 36.500 =
            // 41,0958..., so 41,10 in euro and 41 in lire.
            EXPECT_EQ(interesse, gfArrotondaEsatto(Esatto(cap * tasso * gg / 36500), decimali));
            totale += riv + interesse;
            EXPECT_EQ(tot, totale);
            // Carries on from the printed figures, so a wrong amount is reported where it occurs
            // and not again as a wrong capital in each later row.
            capitale = cap + riv;
            giorni += gg;
            rivalutazioni += riv;
            interessi += interesse;
            // Counts the rows whose raccordo is not 1. With 1 everywhere the coefficient check
            // would hold even if the factor were ignored.
            raccordiDiversiDaUno += raccordo != 1;
        }
        // The rows after the first base change carry its chain.
        EXPECT_GT(raccordiDiversiDaUno, c.righe / 2);
        // Needed before reading the groups: without a totals line they would be empty strings, not
        // numbers.
        ASSERT_TRUE(somme.hasMatch());
        EXPECT_EQ(numeroStampato(somme.captured(1)), giorni);
        EXPECT_EQ(numeroStampato(somme.captured(2)), rivalutazioni);
        EXPECT_EQ(numeroStampato(somme.captured(3)), interessi);
        // The final total is compared with the running one, capital included, and not with a sum
        // of the total column.
        EXPECT_EQ(numeroStampato(somme.captured(4)), totale);
    }
}

TEST_F(EsportazioniCalcolatrice, IlGraficoStaNeiReportDeiCalcoliConPeriodi)
{
    // The chart's lines, in the colours the drawing gives capital, revalued capital and interest.
    const QColor capitale(0x1f, 0x3a, 0x68), rivalutato(0x2e, 0x7d, 0x32), interessi(0xb2, 0x3a, 0x1e);
    // The list of colours decides the whole check: when it is empty, the report must have neither
    // the chart's title nor an image.
    struct Caso {
        const char* nome;
        QStringList argomenti;
        QVector<QColor> linee;   // none: no chart
    };
    const QStringList date{QStringLiteral("--decorrenza"), QStringLiteral("01/01/1990"), QStringLiteral("--scadenza"),
                           QStringLiteral("01/06/2020"), QStringLiteral("--capitale"), QStringLiteral("10.000")};
    const QList<Caso> casi{
        {"rivalutazione con interessi mensili",
         QStringList{QStringLiteral("rivalutazione")} + date + QStringList{QStringLiteral("--interessi"), QStringLiteral("mensile")},
         {capitale, rivalutato, interessi}},
        {"interesse legale", QStringList{QStringLiteral("interesse-legale")} + date, {capitale, interessi}},
        {"rivalutazione senza interessi", QStringList{QStringLiteral("rivalutazione")} + date, {}},
        {"calcolo inverso",
         QStringList{QStringLiteral("calcolo-inverso"), QStringLiteral("--montante"), QStringLiteral("20.000")} + date, {}},
    };
    ASSERT_TRUE(a.valido());
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString pdf = file(QString::fromLatin1(c.nome) + QStringLiteral(".pdf"));
        const Esito e = calc(QStringList{QStringLiteral("--pdf"), pdf} + c.argomenti);
        ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
        const QVector<QImage> immagini = gfImmaginiPdf(pdf);
        // Compares two truth values, so a title without a chart fails just as a chart without its
        // title does.
        EXPECT_EQ(testoPdf(pdf).contains(QStringLiteral("Andamento nel tempo")), !c.linee.isEmpty());
        if (c.linee.isEmpty()) {
            EXPECT_TRUE(immagini.isEmpty());
            continue;
        }
        // Exactly one image is required, which also makes the calls to first() below valid.
        ASSERT_EQ(immagini.size(), 1);
        // Sharp on paper: drawn at about 300 dots per inch across the page.
        EXPECT_GE(immagini.first().width(), 1800);
        // A colour has to cover thousands of pixels to count as a drawn line; a few stray pixels
        // or a small legend mark are not enough.
        for (const QColor& colore : c.linee)
            EXPECT_GT(gfPixelDelColore(immagini.first(), colore), 3000) << colore.name().toStdString();
        // Two lines means capital and interest without revaluation, so the revalued capital's
        // colour must be practically missing.
        if (c.linee.size() == 2) {
            // Antialiased edges of the other lines leave a few pixels near any colour; a line leaves thousands.
            EXPECT_LT(gfPixelDelColore(immagini.first(), rivalutato), 500);
        }
    }
}

TEST_F(EsportazioniCalcolatrice, LireDopoIl2001InEuroConLeLireAccanto)
{
    // From 1/1/2002 the sum is owed in euro: the report's total is in euro, and the lire figure
    // beside it converts to it at 1.936,27.
    struct Caso {
        const char* nome;
        QStringList argomenti;
    };
    const QList<Caso> casi{
        {"rivalutazione",
         {QStringLiteral("--lire"), QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"), QStringLiteral("15/03/1985"),
          QStringLiteral("--scadenza"), QStringLiteral("15/06/2024"), QStringLiteral("--capitale"), QStringLiteral("10.000.000")}},
        {"interesse legale",
         {QStringLiteral("--lire"), QStringLiteral("interesse-legale"), QStringLiteral("--decorrenza"), QStringLiteral("31/12/1999"),
          QStringLiteral("--scadenza"), QStringLiteral("31/12/2003"), QStringLiteral("--capitale"), QStringLiteral("10.000.000")}},
    };
    // match returns the first occurrence, so the total must be the first euro amount with cents in
    // the text; any other would fail the comparison with the lire.
    static const QRegularExpression euro(QStringLiteral("€ ([\\d.]+,\\d\\d)"));
    // \s+ also accepts a line break between the words and the amount.
    static const QRegularExpression lire(QStringLiteral("pari in lire a\\s+L\\. ([\\d.]+)"));
    ASSERT_TRUE(a.valido());
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString pdf = file(QString::fromLatin1(c.nome) + QStringLiteral(".pdf"));
        const Esito e = calc(QStringList{QStringLiteral("--pdf"), pdf} + c.argomenti);
        ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
        const QString testo = testoPdf(pdf);
        const auto mEuro = euro.match(testo);
        const auto mLire = lire.match(testo);
        ASSERT_TRUE(mEuro.hasMatch() && mLire.hasMatch()) << testo.toStdString();
        // Exact values: lire x 100 / 193627 is the division by 1.936,27 without rounding. L.
        // 10.000.000 gives 5.164,5689..., printed 5.164,57, a difference of about 0,0011 against
        // the 1/200 allowed.
        Esatto inEuro, inLire;
        ASSERT_TRUE(gfLeggiEsatto(mEuro.captured(1), inEuro));
        ASSERT_TRUE(gfLeggiEsatto(mLire.captured(1), inLire));
        // More than the capital put in, so the figure beside the euro total is the result and not
        // the starting sum.
        EXPECT_GT(inLire, 10000000);
        // Within half a cent of the exact conversion.
        EXPECT_LE(abs(inEuro - inLire * 100 / 193627), Esatto(1, 200)) << mEuro.captured(0).toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral("1.936,27")));
    }
    // To 2001 the lira was still the money: no euro.
    const QString pdf = file(QStringLiteral("2001.pdf"));
    // The end date is the last day before the change, so this run and the cases above stand on the
    // two sides of the limit.
    ASSERT_EQ(calc({QStringLiteral("--pdf"), pdf, QStringLiteral("--lire"), QStringLiteral("rivalutazione"),
                    QStringLiteral("--decorrenza"), QStringLiteral("15/03/1985"), QStringLiteral("--scadenza"),
                    QStringLiteral("31/12/2001"), QStringLiteral("--capitale"), QStringLiteral("10.000.000")})
                  .codice,
              0);
    EXPECT_FALSE(testoPdf(pdf).contains(QStringLiteral("€")));
}

TEST_F(EsportazioniCalcolatrice, LaRegolaDiArrotondamentoSceltaCambiaLaMetaEDettaNelReport)
{
    // 2023 at the legal 5 %: 36.532,90 x 5 % = 1.826,645 exactly.
    const QStringList calcolo{QStringLiteral("interesse-legale"), QStringLiteral("--decorrenza"), QStringLiteral("31/12/2022"),
                              QStringLiteral("--scadenza"), QStringLiteral("31/12/2023"), QStringLiteral("--capitale"),
                              QStringLiteral("36.532,90")};
    QFile ini(file(QStringLiteral("corvatto.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Calcolo]\nArrotondamento=eccesso\n");
    // Closed before the program runs, so that the settings are written to disk when it reads them.
    ini.close();
    struct Caso {
        const char* nome;
        // Empty in the first case, which therefore tests the rounding used when no option asks for
        // one.
        QStringList prima;   // before the mode
        QString interesse;
        QString regola;
    };
    // 1.826,645 lies exactly halfway: to the even digit it becomes 1.826,64, upwards 1.826,65. The
    // last case sets file and command line against each other, and the command line must win.
    const QList<Caso> casi{
        {"predefinita", {}, QStringLiteral("1.826,64"), QStringLiteral("le metà esatte all’intero pari")},
        {"pari", {QStringLiteral("--arrotondamento"), QStringLiteral("pari")}, QStringLiteral("1.826,64"),
         QStringLiteral("le metà esatte all’intero pari")},
        {"eccesso", {QStringLiteral("--arrotondamento"), QStringLiteral("eccesso")}, QStringLiteral("1.826,65"),
         QStringLiteral("le metà esatte per eccesso")},
        {"dalle impostazioni", {QStringLiteral("--impostazioni"), ini.fileName()}, QStringLiteral("1.826,65"),
         QStringLiteral("le metà esatte per eccesso")},
        {"la riga prevale", {QStringLiteral("--impostazioni"), ini.fileName(), QStringLiteral("--arrotondamento"), QStringLiteral("pari")},
         QStringLiteral("1.826,64"), QStringLiteral("le metà esatte all’intero pari")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString pdf = file(QString::fromLatin1(c.nome) + QStringLiteral(".pdf"));
        const Esito e = calc(c.prima + QStringList{QStringLiteral("--pdf"), pdf} + calcolo);
        ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
        // The figure is looked for on standard output as well as in the PDF, so the chosen rule
        // has to reach both.
        EXPECT_TRUE(e.uscita.contains(c.interesse)) << e.uscita.toStdString();
        // The rule is a long phrase that may wrap in the report, so line breaks are turned into
        // spaces before the search.
        const QString testo = testoPdf(pdf).simplified();
        EXPECT_TRUE(testo.contains(c.interesse)) << testo.toStdString();
        EXPECT_TRUE(testo.contains(c.regola)) << testo.toStdString();
    }
    // An unknown rule must be refused with the usage code 2 and a message naming option and value,
    // not replaced by the default.
    const Esito errato = calc(QStringList{QStringLiteral("--arrotondamento"), QStringLiteral("su")} + calcolo);
    EXPECT_EQ(errato.codice, 2);
    EXPECT_TRUE(errato.errori.contains(QStringLiteral("valore non valido per --arrotondamento: su"))) << errato.errori.toStdString();
}

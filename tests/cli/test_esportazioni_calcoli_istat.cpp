// --pdf, --csv and --xlsx of corvatto-calc tfr, canone, assegno, coefficienti and pratica, on a
// copy of the real archive: the report read back with pdftotext, the CSV byte by byte, the
// XLSX opened as the zip it is and its sheet XML read.
#include "EsecuzioneProgramma.h"
#include "PraticaDiProva.h"
#include "support/ArchivioTemporaneo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Words of the report on one line, whatever its layout.
QString testoPdfSemplice(const QString& pdf)
{
    return testoPdf(pdf).simplified();
}

QStringList parole(const char* riga)
{
    return QString::fromUtf8(riga).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

class EsportazioniCalcoliIstat : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(a.valido());
        QFile f(file(QStringLiteral("pratica.json")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kPratica);
    }
    Esito calc(const QStringList& argomenti)
    {
        return esegui(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"), QStringList{QStringLiteral("--archivio"), a.percorso()} + argomenti);
    }
    QString file(const QString& nome) const { return cartella.filePath(nome); }
    QStringList pratica() const { return {QStringLiteral("pratica"), QStringLiteral("--file"), file(QStringLiteral("pratica.json"))}; }
    ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
    QTemporaryDir cartella;
};

}  // namespace

TEST_F(EsportazioniCalcoliIstat, IlPdfEIlReportDellaFinestraConLeCifreDelTesto)
{
    struct Caso {
        const char* nome;
        QStringList argomenti;
        QString titolo;
        QString cifra;   // printed on standard output and in the report
    };
    const QList<Caso> casi{
        {"tfr mese", parole("tfr --mese 01/2026"), QStringLiteral("Coefficienti di rivalutazione TFR 2026"),
         QStringLiteral("0,363025")},
        {"tfr fondo", parole("tfr --fondo 20.000,00 --al 20/09/2025 --anticipo 10/04/2025:5.000,00"),
         QStringLiteral("Rivalutazione del fondo TFR al 20/09/2025"), QStringLiteral("15.303,22")},
        {"canone", parole("canone --canone 1.000,00 --mese 06/2025"), QStringLiteral("Aggiornamento ISTAT del canone"),
         QStringLiteral("1.011,25")},
        {"assegno", parole("assegno --importo 500 --dal 03/2020 --al 06/2025"),
         QStringLiteral("Adeguamento ISTAT dell’assegno di mantenimento"), QStringLiteral("2.730,72")},
        {"coefficienti", parole("coefficienti --al 09/2026 --annuali"),
         QStringLiteral("Coefficienti di rivalutazione a Settembre 2026"), QStringLiteral("1,043")},
        {"pratica", pratica(), QStringLiteral("Prospetto di calcolo"), QStringLiteral("10.441,06")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString pdf = file(QString::fromLatin1(c.nome) + QStringLiteral(".pdf"));
        // The common options stand before the mode, as for the other calculations.
        const Esito e = calc(QStringList{QStringLiteral("--pdf"), pdf} + c.argomenti);
        ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
        EXPECT_TRUE(e.uscita.contains(c.cifra)) << e.uscita.toStdString();
        const QString testo = testoPdfSemplice(pdf);
        ASSERT_FALSE(testo.isEmpty());
        EXPECT_TRUE(testo.contains(c.titolo)) << testo.toStdString();
        EXPECT_TRUE(testo.contains(c.cifra)) << testo.toStdString();
        // Nothing of the temporary file it was made in is left beside it.
        EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".corvatto-")).size(), 0);
    }
    // The case file's report closes as the window's does: issue, place and signature.
    const QString prospetto = testoPdfSemplice(file(QStringLiteral("pratica.pdf")));
    for (const char* atteso : {"31/12/2022 30/06/2023 181 365 € 10.000,00 5,00 € 247,95", "Emesso il", "Firma:"})
        EXPECT_TRUE(prospetto.contains(QString::fromUtf8(atteso))) << atteso;
}

TEST_F(EsportazioniCalcoliIstat, CsvEXlsxDelCanone)
{
    const QString csv = file(QStringLiteral("canone.csv"));
    const QString xlsx = file(QStringLiteral("canone.xlsx"));
    const Esito e = calc(parole("canone --canone 1.000,00 --mese 06/2022 --richiesta 15/07/2025")
                         + QStringList{QStringLiteral("--csv"), csv, QStringLiteral("--xlsx"), xlsx});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();

    const QStringList righe = righeCsv(csv);
    ASSERT_FALSE(righe.isEmpty());
    EXPECT_EQ(righe.value(0), QStringLiteral("Dal mese;Al mese;Indice iniziale;Indice finale;Raccordo;Variazione %;Aumento %"));
    // The four yearly periods of a late request, each with its indices and its change.
    EXPECT_EQ(righe.value(1), QStringLiteral("Giugno 2021;Giugno 2022;103,8;111,9;1,000;7,8;5,850"));
    EXPECT_EQ(righe.value(4), QStringLiteral("Giugno 2024;Giugno 2025;119,5;121,3;1,000;1,5;1,125"));
    EXPECT_TRUE(righe.contains(QStringLiteral("Nuovo canone;1120,75"))) << righe.join(QLatin1Char('\n')).toStdString();

    const QString foglio = parteXlsx(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    ASSERT_FALSE(foglio.isEmpty());
    EXPECT_TRUE(foglio.contains(QStringLiteral("<v>103.8</v>"))) << foglio.toStdString();
    EXPECT_TRUE(foglio.contains(QStringLiteral("<v>1.125</v>")));
    EXPECT_TRUE(parteXlsx(xlsx, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("Metodo e fonti")));
    EXPECT_TRUE(parteXlsx(xlsx, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("Indice finale")));
}

TEST_F(EsportazioniCalcoliIstat, XlsxConDateENumeri)
{
    // Severance fund: the date each share is revalued to is a date cell (serial days from
    // 30/12/1899); the case file: its dates and amounts the same way. The CSV of the same run
    // has the same row in Italian figures.
    struct Caso {
        const char* nome;
        QStringList argomenti;
        QStringList valori;
        QString rigaCsv;
    };
    const QList<Caso> casi{
        {"tfr", parole("tfr --fondo 20.000,00 --al 20/09/2025 --anticipo 10/04/2025:5.000,00"),
         {QStringLiteral("<v>45920</v>"), QStringLiteral("<v>45757</v>"), QStringLiteral("<v>5000</v>")},
         QStringLiteral("Anticipo del 10/04/2025;5000,00;10/04/2025;3;Marzo 2025;120,2;121,4;1,000;1,123752;56,19")},
        {"pratica", pratica(), {QStringLiteral("<v>44926</v>"), QStringLiteral("<v>247.95</v>"), QStringLiteral("<v>10000</v>")},
         QStringLiteral("31/12/2022;30/06/2023;181;Interessi;Interesse legale;;10000,00;5,00;247,95;;;10000,00;247,95;0,00")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString xlsx = file(QString::fromLatin1(c.nome) + QStringLiteral(".xlsx"));
        const QString csv = file(QString::fromLatin1(c.nome) + QStringLiteral(".csv"));
        const Esito e = calc(c.argomenti + QStringList{QStringLiteral("--xlsx"), xlsx, QStringLiteral("--csv"), csv});
        ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
        const QString foglio = parteXlsx(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
        for (const QString& v : c.valori)
            EXPECT_TRUE(foglio.contains(v)) << v.toStdString() << "\n" << foglio.toStdString();
        EXPECT_TRUE(parteXlsx(xlsx, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("Metodo e fonti")));
        EXPECT_TRUE(righeCsv(csv).contains(c.rigaCsv)) << righeCsv(csv).join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(EsportazioniCalcoliIstat, FileNonScrivibileEsceConErroreSenzaFileParziale)
{
    ASSERT_TRUE(QDir(cartella.path()).mkdir(QStringLiteral("cartella.pdf")));
    struct Caso {
        const char* nome;
        QStringList argomenti;
        QString percorso;
    };
    const QList<Caso> casi{
        {"pdf in una cartella che manca", parole("tfr --mese 01/2026") + QStringList{QStringLiteral("--pdf")},
         file(QStringLiteral("manca/tfr.pdf"))},
        {"pdf su una cartella", parole("canone --canone 1000 --mese 06/2025") + QStringList{QStringLiteral("--pdf")},
         file(QStringLiteral("cartella.pdf"))},
        {"csv in una cartella che manca", parole("coefficienti --al 09/2026 --annuali") + QStringList{QStringLiteral("--csv")},
         file(QStringLiteral("manca/c.csv"))},
        {"xlsx della pratica", pratica() + QStringList{QStringLiteral("--xlsx")}, file(QStringLiteral("manca/p.xlsx"))},
        {"pdf della pratica", pratica() + QStringList{QStringLiteral("--pdf")}, file(QStringLiteral("manca/p.pdf"))},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const Esito e = calc(c.argomenti + QStringList{c.percorso});
        EXPECT_EQ(e.codice, 1);
        EXPECT_TRUE(e.errori.contains(QStringLiteral("Impossibile")) && e.errori.contains(c.percorso)) << e.errori.toStdString();
        // The figures already printed stay valid; the file that failed is not there.
        EXPECT_FALSE(e.uscita.isEmpty());
        EXPECT_FALSE(QFileInfo(c.percorso).isFile());
    }
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".corvatto-")).size(), 0);

    // A path without a name is a usage error, before any calculation.
    const Esito vuoto = calc(parole("tfr --mese 01/2026") + QStringList{QStringLiteral("--csv"), QString()});
    EXPECT_EQ(vuoto.codice, 2);
    EXPECT_TRUE(vuoto.errori.contains(QStringLiteral("--csv vuole il percorso del file"))) << vuoto.errori.toStdString();
    EXPECT_TRUE(vuoto.uscita.isEmpty());
}

namespace {

struct Parola {
    double xMin = 0, yMin = 0, xMax = 0;
    QString testo;
};

// The words of a PDF with their boxes, in reading order.
QList<Parola> paroleConPosizione(const QString& pdf)
{
    static const QRegularExpression parola(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    QList<Parola> parole;
    const Esito e = esegui(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    for (const QString& linea : e.uscita.split(QLatin1Char('\n')))
        if (const auto m = parola.match(linea); m.hasMatch())
            parole.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4)});
    return parole;
}

}  // namespace

TEST_F(EsportazioniCalcoliIstat, NelProspettoInteressiETassoApplicatoNonSiToccano)
{
    // The interest is aligned to the right and the rate's description to the left: without
    // room between them "€ 247,95Interesse legale" reads as one. The gap must be well over the
    // space between two words of one cell.
    const QString pdf = file(QStringLiteral("prospetto.pdf"));
    const Esito e = calc(pratica() + QStringList{QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    const QList<Parola> parole = paroleConPosizione(pdf);
    double spazio = -1;
    for (int i = 0; i + 2 < parole.size() && spazio < 0; ++i)
        if (parole[i].testo == QLatin1String("Interessi") && parole[i + 1].testo == QLatin1String("Tasso")
            && parole[i + 2].testo == QLatin1String("applicato")) {
            spazio = parole[i + 2].xMin - parole[i + 1].xMax;
            EXPECT_GT(parole[i + 1].xMin - parole[i].xMax, 3 * spazio) << "intestazione";
        }
    ASSERT_GT(spazio, 0) << "intestazione \"Interessi\" \"Tasso applicato\" non trovata";
    static const QRegularExpression importo(QStringLiteral("^\\d[\\d.]*,\\d\\d$"));
    int righe = 0;
    for (int i = 1; i < parole.size(); ++i) {
        const Parola& prima = parole[i - 1];
        const bool descrizione = parole[i].testo == QLatin1String("Interesse") || parole[i].testo == QLatin1String("Art.");
        if (!descrizione || !importo.match(prima.testo).hasMatch() || std::abs(prima.yMin - parole[i].yMin) > 0.5)
            continue;
        ++righe;
        EXPECT_GT(parole[i].xMin - prima.xMax, 3 * spazio) << prima.testo.toStdString() << " " << parole[i].testo.toStdString();
    }
    EXPECT_EQ(righe, 5);   // the five segments of the case file
}

TEST_F(EsportazioniCalcoliIstat, PdfChiestoConUnaSolaLineetta)
{
    // The option readers take "-pdf" as "--pdf": the report needs the same graphic start-up
    // then, or the program aborts while laying out its first line.
    const QList<QStringList> righe{
        parole("tfr --mese 01/2026"),
        parole("interesse-legale --decorrenza 31/12/2023 --scadenza 31/12/2024 --capitale 1.234,50"),
        pratica(),
    };
    int n = 0;
    for (const QStringList& argomenti : righe) {
        SCOPED_TRACE(argomenti.join(QLatin1Char(' ')).toStdString());
        const QString pdf = file(QStringLiteral("lineetta-%1.pdf").arg(++n));
        const Esito e = calc(QStringList{QStringLiteral("-pdf"), pdf} + argomenti);
        EXPECT_EQ(e.codice, 0) << e.errori.toStdString();
        EXPECT_FALSE(testoPdfSemplice(pdf).isEmpty());
    }
}

TEST_F(EsportazioniCalcoliIstat, IGiorniDiOgniTabellaSiRicontanoDalleDateStampate)
{
    // One convention in every table: the period's start and end, days = end - start (the
    // first day is not counted, as "Metodo e fonti" says), and the first period starts on the
    // day the calculation starts.
    struct Caso {
        const char* nome;
        QStringList argomenti;
        QDate inizio;   // the first printed period's start
    };
    const QList<Caso> casi{
        {"interesse legale annuale",
         parole("interesse-legale --decorrenza 01/01/2005 --scadenza 15/06/2008 --capitale 10.000,00 --anatocismo annuale"),
         QDate(2005, 1, 1)},
        {"moratori dopo il 2012",
         parole("interesse-convenzionale --tipo Moratori --dopo-2012 --decorrenza 15/03/2015 --scadenza 30/06/2017 "
                "--capitale 10.000,00"),
         QDate(2015, 3, 15)},
        {"maggior danno",
         parole("interesse-legale --decorrenza 31/03/2001 --scadenza 31/12/2006 --capitale 20.000,00 "
                "--maggior-danno costo-vita"),
         QDate(2001, 3, 31)},
        {"rivalutazione con interessi annuali",
         parole("rivalutazione --decorrenza 15/03/2010 --scadenza 30/06/2014 --capitale 10.000,00 --interessi annuale"),
         QDate(2010, 3, 15)},
        {"pratica", pratica(), QDate(2022, 12, 31)},
    };
    static const QRegularExpression riga(QStringLiteral(
        "(\\d{2}/\\d{2}/\\d{4})\\s*(?:–\\s*)?(\\d{2}/\\d{2}/\\d{4})\\s+(?:\\d+,\\d+\\s+)?(\\d{1,3}(?:\\.\\d{3})*)(?=\\s|$)"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString pdf = file(QString::fromLatin1(c.nome) + QStringLiteral(".pdf"));
        const Esito e = calc(c.argomenti + QStringList{QStringLiteral("--pdf"), pdf});
        ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
        const QString testo = testoPdf(pdf);
        int righe = 0;
        for (const QString& linea : testo.split(QLatin1Char('\n'))) {
            const auto m = riga.match(linea);
            if (!m.hasMatch())
                continue;
            const QDate dal = QDate::fromString(m.captured(1), QStringLiteral("dd/MM/yyyy"));
            const QDate al = QDate::fromString(m.captured(2), QStringLiteral("dd/MM/yyyy"));
            if (righe++ == 0)
                EXPECT_EQ(dal, c.inizio) << linea.toStdString();
            EXPECT_EQ(m.captured(3).remove(QLatin1Char('.')).toLongLong(), dal.daysTo(al)) << linea.toStdString();
        }
        EXPECT_GE(righe, 3) << testo.toStdString();
    }
}

TEST_F(EsportazioniCalcoliIstat, NelFoglioRisultatiEDatiSonoNumeriEDate)
{
    // Every result and total a number, the inputs there, months dates, payments negative,
    // sheet names whole.
    struct Caso {
        const char* nome;
        QStringList argomenti;
        QString foglio;           // the first sheet's name, whole
        QStringList primo;        // in the first sheet
        QStringList secondo;      // in "Metodo e fonti"
    };
    const QList<Caso> casi{
        // 10.000,00 from 15/03/2010: dates 40252 and 45838 (30/06/2025)
        {"rivalutazione", parole("rivalutazione --decorrenza 15/03/2010 --scadenza 30/06/2025 --capitale 10.000,00"),
         QStringLiteral("Rivalutazione"), {}, {QStringLiteral("<v>40252</v>"), QStringLiteral("<v>45838</v>"), QStringLiteral("<v>10000</v>")}},
        {"calcolo inverso",
         parole("calcolo-inverso --decorrenza 31/12/2019 --scadenza 31/12/2024 --capitale 10.000,00 --montante 11.000,00"),
         QStringLiteral("Calcolo inverso"), {}, {QStringLiteral("<v>10000</v>"), QStringLiteral("<v>11000</v>"), QStringLiteral("<v>43830</v>")}},
        {"pratica", pratica(), QStringLiteral("Prospetto di calcolo"), {QStringLiteral("<v>-1000</v>")},
         {QStringLiteral("<v>10441.06</v>"), QStringLiteral("<v>45657</v>")}},
        {"coefficienti tfr", parole("tfr --mese 01/2026"), QStringLiteral("Coefficienti TFR 2026"),
         {QStringLiteral("<v>46023</v>")}, {}},   // January 2026 as a date
        {"assegno", parole("assegno --importo 500,00 --dal 03/2020 --al 03/2025"), QStringLiteral("Assegno di mantenimento"),
         {}, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString xlsx = file(QString::fromLatin1(c.nome) + QStringLiteral(".xlsx"));
        const Esito e = calc(c.argomenti + QStringList{QStringLiteral("--xlsx"), xlsx});
        ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
        const QString libro = parteXlsx(xlsx, QStringLiteral("xl/workbook.xml"));
        EXPECT_TRUE(libro.contains(QStringLiteral("name=\"") + c.foglio + QLatin1Char('"'))) << libro.toStdString();
        const QString primo = parteXlsx(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
        for (const QString& v : c.primo)
            EXPECT_TRUE(primo.contains(v)) << v.toStdString() << "\n" << primo.toStdString();
        const QString secondo = parteXlsx(xlsx, QStringLiteral("xl/worksheets/sheet2.xml"));
        for (const QString& v : c.secondo)
            EXPECT_TRUE(secondo.contains(v)) << v.toStdString() << "\n" << secondo.toStdString();
        // No figure is left as text: no shared string is an amount or a percentage.
        static const QRegularExpression cifraComeTesto(QStringLiteral("<t[^>]*>(€|L\\.) ?[\\d.]+(,\\d+)?</t>|<t[^>]*>[\\d.,]+ ?%</t>"));
        const QString testi = parteXlsx(xlsx, QStringLiteral("xl/sharedStrings.xml"));
        EXPECT_FALSE(cifraComeTesto.match(testi).hasMatch()) << cifraComeTesto.match(testi).captured(0).toStdString();
    }
}

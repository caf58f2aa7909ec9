// --pdf, --csv and --xlsx of corvatto-calc: the report read back with pdftotext, the CSV
// byte by byte, the XLSX opened as the zip it is and its sheet XML read.

#include "support/ArchivioTemporaneo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Esito {
    int codice = -1;
    QString uscita;
    QString errori;
};

Esito esegui(const QString& programma, const QStringList& argomenti)
{
    QProcess p;
    p.start(programma, argomenti);
    if (!p.waitForFinished(120000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QString testoPdf(const QString& pdf)
{
    const Esito e = esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    return e.codice == 0 ? e.uscita : QString();
}

class EsportazioniCalcolatrice : public ::testing::Test {
protected:
    Esito calc(const QStringList& argomenti)
    {
        return esegui(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"), QStringList{QStringLiteral("--archivio"), a.percorso()} + argomenti);
    }
    QString file(const QString& nome) const { return cartella.filePath(nome); }
    ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
    QTemporaryDir cartella;
};

struct CasoReport {
    const char* nome;
    QStringList argomenti;
    QStringList presenti;
    QStringList assenti;
};

}  // namespace

TEST_F(EsportazioniCalcolatrice, IlReportDiceCioCheIlCalcoloHaUsato)
{
    const QStringList rivalutazione{QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"), QStringLiteral("15/03/1985"),
                                    QStringLiteral("--scadenza"), QStringLiteral("15/06/2024"), QStringLiteral("--capitale"),
                                    QStringLiteral("10.000,00")};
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
        const Esito e = calc(QStringList{QStringLiteral("--pdf"), pdf} + c.argomenti);
        ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
        const QString testo = testoPdf(pdf);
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
    const QString xlsx = file(QStringLiteral("dettaglio.xlsx"));
    const Esito e = calc({QStringLiteral("--csv"), csv, QStringLiteral("--xlsx"), xlsx, QStringLiteral("interesse-legale"),
                          QStringLiteral("--decorrenza"), QStringLiteral("31/12/2023"), QStringLiteral("--scadenza"),
                          QStringLiteral("31/12/2024"), QStringLiteral("--capitale"), QStringLiteral("1.234,50")});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();

    QFile letto(csv);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    const QByteArray dati = letto.readAll();
    ASSERT_TRUE(dati.startsWith("\xEF\xBB\xBF"));
    const QStringList righe = QString::fromUtf8(dati.mid(3)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(righe.value(0), QStringLiteral("Dal;Al;Giorni;Tasso %;Capitale;Interessi"));
    // 2024 at 2,5 %: 1.234,50 x 2,5 x 366 / 36.500 = 30,9478... -> 30,95 (the first day excluded).
    EXPECT_EQ(righe.value(1), QStringLiteral("01/01/2024;31/12/2024;366;2,5000;1234,50;30,95"));
    EXPECT_TRUE(righe.contains(QStringLiteral("Capitale + Interessi;€ 1.265,45")));

    // The spreadsheet: a zip whose first sheet holds numbers as numbers and dates as dates.
    const Esito foglio = esegui(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    ASSERT_EQ(foglio.codice, 0) << foglio.errori.toStdString();
    EXPECT_TRUE(foglio.uscita.contains(QStringLiteral("<v>30.95</v>"))) << foglio.uscita.toStdString();
    EXPECT_TRUE(foglio.uscita.contains(QStringLiteral("<v>1234.5</v>")));
    EXPECT_TRUE(foglio.uscita.contains(QStringLiteral("<v>45292</v>")));   // 01/01/2024 as a date serial
    const Esito libro = esegui(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/workbook.xml")});
    EXPECT_TRUE(libro.uscita.contains(QStringLiteral("Metodo e fonti")));
}

TEST_F(EsportazioniCalcolatrice, FileNonScrivibileEsceConErrore)
{
    const Esito e = calc({QStringLiteral("--csv"), file(QStringLiteral("manca/dettaglio.csv")), QStringLiteral("interesse-legale"),
                          QStringLiteral("--decorrenza"), QStringLiteral("31/12/2023"), QStringLiteral("--scadenza"),
                          QStringLiteral("31/12/2024"), QStringLiteral("--capitale"), QStringLiteral("1.234,50")});
    EXPECT_EQ(e.codice, 1);
    EXPECT_TRUE(e.errori.contains(QStringLiteral("Impossibile"))) << e.errori.toStdString();
    const Esito batch = calc({QStringLiteral("--batch"), QStringLiteral("--pdf"), file(QStringLiteral("x.pdf"))});
    EXPECT_EQ(batch.codice, 2);
}

TEST_F(EsportazioniCalcolatrice, GliImportiNonSiSpezzanoNeiPeriodi)
{
    // Monthly interest since 1947 on large capitals, in euro and in lire: each printed period
    // row keeps its four amounts (capital, revaluation, interest, total) whole on its line.
    static const QRegularExpression riga(QStringLiteral("^\\s*\\d{1,2}/\\d{4}\\s+\\d\\d/\\d\\d/\\d{4} – \\d\\d/\\d\\d/\\d{4}"));
    static const QRegularExpression importo(QStringLiteral("(€|L\\.)[\\s\\x{00A0}]-?\\d{1,3}(\\.\\d{3})*(,\\d{2})?(?![\\d.,])"));
    for (const auto& [capitale, lire] : {std::pair{QStringLiteral("2.500.000"), false}, std::pair{QStringLiteral("10.000"), true}}) {
        SCOPED_TRACE(capitale.toStdString());
        const QString pdf = file(QStringLiteral("mensile%1.pdf").arg(lire));
        QStringList argomenti{QStringLiteral("--pdf"), pdf, QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"),
                              QStringLiteral("01/01/1947"), QStringLiteral("--scadenza"), QStringLiteral("30/09/2026"),
                              QStringLiteral("--capitale"), capitale, QStringLiteral("--interessi"), QStringLiteral("mensile")};
        if (lire)
            argomenti.prepend(QStringLiteral("--lire"));
        const Esito e = calc(argomenti);
        ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
        int righe = 0;
        for (const QString& linea : testoPdf(pdf).split(QLatin1Char('\n'))) {
            if (!riga.match(linea).hasMatch())
                continue;
            ++righe;
            int importi = 0;
            for (auto it = importo.globalMatch(linea); it.hasNext(); it.next())
                ++importi;
            EXPECT_EQ(importi, 4) << linea.toStdString();
        }
        EXPECT_EQ(righe, 957);
    }
}

// Figures said the same way by every output of the calculator: the yearly averages as ISTAT
// publishes them, a further damage that could not be computed, the revaluation coefficient.
#include "EsecuzioneProgramma.h"
#include "support/ArchivioTemporaneo.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <utility>
#include <gtest/gtest.h>

namespace {

class ReportCoerenti : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(archivio.valido()); }
    Esito calcola(const QStringList& argomenti)
    {
        return esegui(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"),
                      QStringList{QStringLiteral("--archivio"), archivio.percorso()} + argomenti);
    }
    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
};

}  // namespace

// 2010 averages 137,25 over its months: ISTAT publishes 137,3 (the 1,373 of base 2010), and
// 2000's 112,05 is 112,1, whichever rule the amounts follow; the table says how.
TEST_F(ReportCoerenti, MedieAnnueComeLePubblicaLIstat)
{
    for (const char* regola : {"pari", "eccesso"}) {
        SCOPED_TRACE(regola);
        const Esito e = calcola({QStringLiteral("--arrotondamento"), QString::fromLatin1(regola), QStringLiteral("coefficienti"),
                                 QStringLiteral("--al"), QStringLiteral("09/2026"), QStringLiteral("--annuali")});
        ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
        for (const char* riga : {"^2010 +137,3 ", "^2000 +112,1 ", "^2015 +107,1 "})
            EXPECT_TRUE(QRegularExpression(QString::fromLatin1(riga), QRegularExpression::MultilineOption).match(e.uscita).hasMatch())
                << riga << "\n" << e.uscita.left(3000).toStdString();
        const QString nota = e.uscita.section(QStringLiteral("Media annua "), 1, 1).section(QLatin1Char('\n'), 0, 0);
        EXPECT_TRUE(nota.contains(QStringLiteral("le metà per eccesso"))) << nota.toStdString();
        EXPECT_TRUE(nota.contains(QStringLiteral("(1966, 1970, 1976, 1980, 1985, 1989, 1992, 1995, 2010, 2015, 2025)")))
            << nota.toStdString();
    }
}

// November 2026 has no index yet: the further damage is not computed. No output prints it as
// zero: the text and the PDF say "incalcolabile", the CSV leaves its cell empty, every total
// says it holds capital and interest only, the method says which index is missing, and the
// JSON keeps its keys with MaggiorDanno null.
TEST_F(ReportCoerenti, UnMaggiorDannoIncalcolabileNonEZero)
{
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("d.pdf"));
    const QString csv = cartella.filePath(QStringLiteral("d.csv"));
    const QString xlsx = cartella.filePath(QStringLiteral("d.xlsx"));
    const QStringList calcolo{QStringLiteral("interesse-legale"), QStringLiteral("--decorrenza"), QStringLiteral("31/03/2020"),
                              QStringLiteral("--scadenza"), QStringLiteral("30/11/2026"), QStringLiteral("--capitale"),
                              QStringLiteral("10.000,00"), QStringLiteral("--maggior-danno"), QStringLiteral("costo-vita")};
    const Esito e = calcola(QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("--csv"), csv, QStringLiteral("--xlsx"), xlsx} + calcolo);
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    const QString stampato = testoPdf(pdf).simplified();
    const QString righe = righeCsv(csv).join(QLatin1Char('\n'));
    const QString foglio = parteXlsx(xlsx, QStringLiteral("xl/sharedStrings.xml"));
    const struct {
        const char* dove;
        QString testo;
        QStringList attesi;
        QStringList esclusi;
    } casi[] = {
        {"testo", e.uscita.simplified(),
         {QStringLiteral("Maggior Danno incalcolabile"), QStringLiteral("Capitale + Interessi (maggior danno incalcolabile) € 11.226,86")},
         {QStringLiteral("Maggior Danno € 0,00"), QStringLiteral("Capitale+Interessi+Maggior Danno")}},
        {"pdf", stampato,
         {QStringLiteral("Maggior danno incalcolabile *"), QStringLiteral("Totale (capitale e interessi; maggior danno incalcolabile) € 11.226,86"),
          QStringLiteral("* Maggior Danno incalcolabile, Indice non presente in archivio"),
          QStringLiteral("non ha l’indice ISTAT di Novembre 2026")},
         {QStringLiteral("coefficiente 0,000"), QStringLiteral("= € 0,00")}},
        {"csv", righe,
         {QStringLiteral("\nMaggior Danno;\n"), QStringLiteral("\nCapitale + Interessi (maggior danno incalcolabile);11226,86\n")},
         {QStringLiteral("Maggior Danno;0"), QStringLiteral("coefficiente 0,000")}},
        {"xlsx", foglio, {QStringLiteral("Capitale + Interessi (maggior danno incalcolabile)")}, {QStringLiteral("Capitale+Interessi+Maggior Danno")}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.dove);
        for (const QString& atteso : c.attesi)
            EXPECT_TRUE(c.testo.contains(atteso)) << atteso.toStdString() << "\n" << c.testo.toStdString();
        for (const QString& escluso : c.esclusi)
            EXPECT_FALSE(c.testo.contains(escluso)) << escluso.toStdString();
    }
    const Esito json = calcola(QStringList{QStringLiteral("--json")} + calcolo);
    ASSERT_EQ(json.codice, 0);
    EXPECT_TRUE(json.uscita.contains(QStringLiteral("\"MaggiorDanno\": null"))) << json.uscita.toStdString();
    EXPECT_TRUE(json.uscita.contains(QStringLiteral("\"CapitaleRivalutato\": 11226.86"))) << json.uscita.toStdString();
}

// The calculation rounds the revaluation coefficient to 3 decimals: the text, the PDF (as the
// window shows it) and the CSV print that figure, the one the printed indices and linking
// coefficient give.
TEST_F(ReportCoerenti, IlCoefficienteDiRivalutazioneHaLeSueTreCifreOvunque)
{
    static const QRegularExpression coefficiente(QStringLiteral("Coefficiente di rivalutazione:?[ ;]+(\\d+,\\d+)"));
    static const QRegularExpression indici(QStringLiteral("Indice di \\w+ \\d{4} +([\\d.,]+)\\n.*Indice di \\w+ \\d{4} +([\\d.,]+)\\n"
                                                          "Coefficiente di raccordo: +([\\d,]+)\\n"));
    const auto cifra = [](QString t) { return t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("r.pdf"));
    const QString csv = cartella.filePath(QStringLiteral("r.csv"));
    for (const auto& [decorrenza, scadenza] : {std::pair{"15/03/1985", "15/06/2024"}, {"15/03/2010", "30/06/2014"}, {"31/01/1947", "30/09/2026"}}) {
        SCOPED_TRACE(decorrenza);
        const Esito e = calcola({QStringLiteral("--pdf"), pdf, QStringLiteral("--csv"), csv, QStringLiteral("rivalutazione"),
                                 QStringLiteral("--decorrenza"), QString::fromLatin1(decorrenza), QStringLiteral("--scadenza"),
                                 QString::fromLatin1(scadenza), QStringLiteral("--capitale"), QStringLiteral("10.000,00")});
        ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
        const auto m = indici.match(e.uscita);
        ASSERT_TRUE(m.hasMatch()) << e.uscita.toStdString();
        const QString atteso = QString::number(cifra(m.captured(2)) / cifra(m.captured(1)) * cifra(m.captured(3)), 'f', 3)
                                   .replace(QLatin1Char('.'), QLatin1Char(','));
        for (const QString& testo : {e.uscita, testoPdf(pdf), righeCsv(csv).join(QLatin1Char('\n'))})
            EXPECT_EQ(coefficiente.match(testo).captured(1), atteso) << testo.left(2000).toStdString();
    }
}

// Figures said the same way by every output of the calculator: the yearly averages as ISTAT
// publishes them.
#include "EsecuzioneProgramma.h"
#include "support/ArchivioTemporaneo.h"

#include <QRegularExpression>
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

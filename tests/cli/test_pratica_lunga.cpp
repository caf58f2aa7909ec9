// A case file of many movements to PDF through corvatto-calc, read back with pdftotext:
// every movement once in the list of movements and once in the working of the calculation,
// the column heads and the continuation heading on every page, the closing block at the end.

#include "EsecuzioneProgramma.h"
#include "PraticaDiProva.h"
#include "support/ArchivioTemporaneo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(PraticaLunga, OgniMovimentoUnaVoltaPerTabellaSuPagineComplete)
{
    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
    ASSERT_TRUE(archivio.valido());
    const int n = 1500;
    const QString file = QDir(archivio.cartella()).filePath(QStringLiteral("molti.json"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(praticaDiMovimenti(n, QStringLiteral("Molti movimenti")));
    f.close();
    const QString pdf = QDir(archivio.cartella()).filePath(QStringLiteral("molti.pdf"));
    const Esito e = esegui(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"),
                           {QStringLiteral("--archivio"), archivio.percorso(), QStringLiteral("pratica"), QStringLiteral("--file"),
                            file, QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();

    const QStringList pagine = testoPdf(pdf).split(QChar(u'\f'), Qt::SkipEmptyParts);
    ASSERT_GT(pagine.size(), 50);
    // "fattura 12" in the list of movements, "(fattura 12)" in the working: twice each.
    QVector<int> volte(n, 0);
    static const QRegularExpression descrizione(QStringLiteral("\\b(?:fattura|bonifico) (\\d+)\\b"));
    for (int p = 0; p < pagine.size(); ++p) {
        SCOPED_TRACE(p + 1);
        for (auto it = descrizione.globalMatch(pagine[p]); it.hasNext();) {
            const int i = it.next().captured(1).toInt();
            ASSERT_LT(i, n);
            ++volte[i];
        }
        EXPECT_TRUE(pagine[p].contains(QStringLiteral("Pagina %1 di %2").arg(p + 1).arg(pagine.size())));
        if (p > 0) {
            EXPECT_TRUE(pagine[p].contains(QStringLiteral("pratica Molti movimenti, calcolo al 31/12/2024 (segue)")));
            // Every page but the last runs on one of the two long tables, its heads on top.
            if (p + 1 < pagine.size())
                EXPECT_TRUE(pagine[p].contains(QStringLiteral("Descrizione")) || pagine[p].contains(QStringLiteral("Tasso applicato")));
        }
    }
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(volte[i], 2) << "movimento " << i;
    EXPECT_TRUE(pagine.last().contains(QStringLiteral("Totale dovuto (capitale e interessi residui)")));
    EXPECT_TRUE(pagine.last().contains(QStringLiteral("Totale interessi maturati")));
}

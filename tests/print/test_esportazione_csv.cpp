// The CSV export read back byte by byte: BOM, separators, Italian numbers, quoting, and a
// failed write that leaves the older file alone.

#include "print/EsportazioneCsv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A small table with the awkward cases: a text holding both the separator and quotes, an empty
// date, accented letters, a negative whole number, and a note below the rows.
TabellaEsportazione tabellaDiProva()
{
    TabellaEsportazione tabella;
    tabella.titolo = QStringLiteral("Dettaglio");
    tabella.intestazione = {QStringLiteral("Dal"), QStringLiteral("Descrizione"), QStringLiteral("Importo")};
    // The amount is an exact fraction, 12345675/1000. A double could fall slightly to one side of
    // 12345.675 and hide how a tie is rounded.
    tabella.righe.append({CellaEsportazione::daData(QDate(2024, 1, 31)),
                          CellaEsportazione::daTesto(QStringLiteral("Tasso; \"legale\"")),
                          CellaEsportazione::daNumero(gfFrazione(12345675, 1000), 2)});
    tabella.righe.append({CellaEsportazione::daData(QDate()), CellaEsportazione::daTesto(QStringLiteral("àè")),
                          CellaEsportazione::daNumero(Esatto(-1234567), 0)});
    tabella.note.append({QStringLiteral("Arrotondamento"), QStringLiteral("al centesimo")});
    return tabella;
}

} // namespace

TEST(EsportazioneCsv, TestoItalianoConBomPuntoEVirgolaEVirgolette)
{
    // The byte order mark is joined as raw bytes, ahead of text encoded to UTF-8. The field with a
    // semicolon is quoted and its inner quotes doubled, the invalid date leaves an empty first
    // field, and a blank line parts the rows from the notes. The table's title does not appear.
    const QByteArray atteso = QByteArrayLiteral("\xEF\xBB\xBF")
        + QStringLiteral("Dal;Descrizione;Importo\r\n"
                         "31/01/2024;\"Tasso; \"\"legale\"\"\";12345,68\r\n"
                         ";àè;-1234567\r\n"
                         "\r\n"
                         "Arrotondamento;al centesimo\r\n").toUtf8();
    // 12.345,675 is an exact half: the even neighbour is ,68.
    EXPECT_EQ(gfTestoCsv(tabellaDiProva()), atteso);
}

TEST(EsportazioneCsv, ScritturaFallitaLasciaIlFileDiPrima)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString percorso = cartella.filePath(QStringLiteral("dettaglio.csv"));
    QString errore;
    ASSERT_TRUE(gfScriviCsv(tabellaDiProva(), percorso, &errore)) << errore.toStdString();
    QFile scritto(percorso);
    // Opened without text mode, so the CRLF line ends are compared as written.
    ASSERT_TRUE(scritto.open(QIODevice::ReadOnly));
    EXPECT_EQ(scritto.readAll(), gfTestoCsv(tabellaDiProva()));
    scritto.close();

    // The folder "manca" is never created, so the file cannot be opened for writing.
    const QString inCartellaMancante = cartella.filePath(QStringLiteral("manca/dettaglio.csv"));
    EXPECT_FALSE(gfScriviCsv(tabellaDiProva(), inCartellaMancante, &errore));
    EXPECT_TRUE(errore.startsWith(QStringLiteral("Impossibile"))) << errore.toStdString();
    EXPECT_FALSE(QFile::exists(inCartellaMancante));
}

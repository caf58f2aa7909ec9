/*
 * Builds the whole CSV in memory, then hands its bytes to the shared export routine. Headings,
 * rows and notes all pass through the same quoting, one line at a time.
 */
#include "print/EsportazioneCsv.h"

#include "print/ScritturaEsportazione.h"

#include <QFile>

namespace {

// Inner quotes are doubled before the outer pair is added: a;b"c becomes "a;b""c". Leading or
// trailing spaces also call for quotes, as some readers would trim them.
QString campo(const QString& testo)
{
    const bool daVirgolettare = testo.contains(QLatin1Char(';')) || testo.contains(QLatin1Char('"'))
        || testo.contains(QLatin1Char('\n')) || testo.contains(QLatin1Char('\r'))
        || testo.startsWith(QLatin1Char(' ')) || testo.endsWith(QLatin1Char(' '));
    if (!daVirgolettare)
        return testo;
    QString doppio = testo;
    doppio.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doppio + QLatin1Char('"');
}

QString riga(const QStringList& campi)
{
    QStringList fuori;
    fuori.reserve(campi.size());
    for (const QString& testo : campi)
        fuori << campo(testo);
    return fuori.join(QLatin1Char(';')) + QStringLiteral("\r\n");
}

} // namespace

QByteArray gfTestoCsv(const TabellaEsportazione& tabella)
{
    QString testo;
    testo += riga(tabella.intestazione);
    for (const QList<CellaEsportazione>& celle : tabella.righe) {
        QStringList campi;
        campi.reserve(celle.size());
        for (const CellaEsportazione& cella : celle)
            campi << cella.testoCsv();
        testo += riga(campi);
    }
    // An empty line parts the notes from the rows; without notes the file ends at the last row.
    if (!tabella.note.isEmpty()) {
        testo += QStringLiteral("\r\n");
        for (const auto& nota : tabella.note)
            testo += riga({nota.first, nota.second.testoCsv()});
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + testo.toUtf8();
}

bool gfScriviCsv(const TabellaEsportazione& tabella, const QString& percorso, QString* errore)
{
    const QByteArray dati = gfTestoCsv(tabella);
    return gfScriviEsportazione(
        percorso,
        [&](QFile& file, QString& motivo) {
            // A short write counts as a failure too, hence the comparison with the full size.
            if (file.write(dati) == dati.size())
                return true;
            motivo = QStringLiteral("Impossibile scrivere il file %1: %2").arg(percorso, file.errorString());
            return false;
        },
        errore);
}

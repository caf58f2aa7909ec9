#include "cli/LetturaFile.h"

#include <QFile>
#include <QFileInfo>

QString gfFileTroppoGrande(const QString& percorso, qint64 dimensione)
{
    if (dimensione <= kDimensioneMassimaFile)
        return QString();
    return QStringLiteral("il file %1 supera i %2 MB: non viene letto.").arg(percorso).arg(kDimensioneMassimaFile / (1024 * 1024));
}

bool gfLeggiFileLimitato(const QString& percorso, QByteArray& dati, QString& errore)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        errore = QStringLiteral("impossibile leggere il file %1: %2").arg(percorso, file.errorString());
        return false;
    }
    // A regular file says its size; a device or a pipe does not, and is read up to one byte
    // past the limit.
    if (errore = gfFileTroppoGrande(percorso, QFileInfo(file).size()); !errore.isEmpty())
        return false;
    dati = file.read(kDimensioneMassimaFile + 1);
    if (errore = gfFileTroppoGrande(percorso, dati.size()); !errore.isEmpty()) {
        dati.clear();
        return false;
    }
    if (file.error() != QFileDevice::NoError) {
        errore = QStringLiteral("impossibile leggere il file %1: %2").arg(percorso, file.errorString());
        return false;
    }
    return true;
}

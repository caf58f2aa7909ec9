#include "comune/PercorsiProgramma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The folder under the user's data and configuration folders: the same for the program and
// the calculator, whatever each calls itself.
const QString kCartellaUtente = QStringLiteral("Corvatto");

}  // namespace

PercorsiProgramma gfPercorsiProgramma(const QString& cartellaProgramma)
{
    PercorsiProgramma p;
    const QDir programma(cartellaProgramma);
    const QString condivisi = QDir::cleanPath(programma.filePath(QString::fromLatin1(kDatiInstallati)));
    p.installato = QFileInfo::exists(QDir(condivisi).filePath(QStringLiteral("Deltavia.db")));
    if (!p.installato) {
        p.cartellaDati = programma.absolutePath();
        p.archivioPronto = programma.filePath(QStringLiteral("Deltavia.db"));
        p.archivioUtente = p.archivioPronto;
        p.fileIni = programma.filePath(QStringLiteral("corvatto.ini"));
        return p;
    }
    p.cartellaDati = condivisi;
    p.archivioPronto = QDir(condivisi).filePath(QStringLiteral("Deltavia.db"));
    const QString dati = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString configurazione = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    p.archivioUtente = QDir(dati).filePath(kCartellaUtente + QStringLiteral("/Deltavia.db"));
    p.fileIni = QDir(configurazione).filePath(kCartellaUtente + QStringLiteral("/corvatto.ini"));
    return p;
}

bool gfPreparaArchivioUtente(const PercorsiProgramma& percorsi, const QString& archivio, QString& errore)
{
    // The user's data are never overwritten; an archive named in the settings is the user's
    // own business.
    if (!percorsi.installato || archivio != percorsi.archivioUtente || QFileInfo::exists(archivio))
        return true;
    const QString cartella = QFileInfo(archivio).absolutePath();
    if (!QDir().mkpath(cartella)) {
        errore = QStringLiteral("Impossibile creare la cartella dei dati %1.").arg(QDir::toNativeSeparators(cartella));
        return false;
    }
    // Copied under a temporary name and renamed: a copy cut short is never taken for an archive.
    const QString parziale = archivio + QStringLiteral(".copia");
    QFile::remove(parziale);
    if (!QFile::copy(percorsi.archivioPronto, parziale) ||
        !QFile::setPermissions(parziale, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        !QFile::rename(parziale, archivio)) {
        QFile::remove(parziale);
        errore = QStringLiteral("Impossibile copiare l'archivio %1 in %2.")
                     .arg(QDir::toNativeSeparators(percorsi.archivioPronto), QDir::toNativeSeparators(archivio));
        return false;
    }
    return true;
}

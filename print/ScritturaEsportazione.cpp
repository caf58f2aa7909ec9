#include "print/ScritturaEsportazione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString descrizioneErrno()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}
}  // namespace

bool gfScriviEsportazione(const QString& percorso, const ScritturaTemporanea& scrivi, QString* errore)
{
    const auto fallito = [&](const QString& testo) {
        if (errore)
            *errore = testo;
        return false;
    };
    const QByteArray nomeFile = QFile::encodeName(percorso);
    // The path as it is, not what a link there points to.
    struct stat attuale {};
    const bool esiste = ::lstat(nomeFile.constData(), &attuale) == 0;
    if (esiste && S_ISDIR(attuale.st_mode))
        return fallito(QStringLiteral("Impossibile scrivere il file %1: è una cartella.").arg(percorso));
    if (esiste && !S_ISREG(attuale.st_mode) && !S_ISLNK(attuale.st_mode))
        return fallito(QStringLiteral("Impossibile scrivere il file %1: non è un file ordinario.").arg(percorso));

    // Beside the path, so that the final move is a rename on the same file system.
    const QFileInfo destinazione(percorso);
    const QString suffisso = destinazione.suffix().isEmpty() ? QString() : QLatin1Char('.') + destinazione.suffix();
    QTemporaryFile temporaneo(QDir(destinazione.absolutePath()).filePath(QStringLiteral(".corvatto-XXXXXX") + suffisso));
    if (!temporaneo.open())
        return fallito(QDir(destinazione.absolutePath()).exists()
                           ? QStringLiteral("Impossibile scrivere il file %1: la cartella non accetta file nuovi (%2).")
                                 .arg(percorso, temporaneo.errorString())
                           : QStringLiteral("Impossibile scrivere il file %1: la cartella %2 non esiste.")
                                 .arg(percorso, QDir::toNativeSeparators(destinazione.absolutePath())));
    const QString nomeTemporaneo = temporaneo.fileName();
    QString motivo;
    if (!scrivi(temporaneo, motivo))
        return fallito(motivo.isEmpty() ? QStringLiteral("Impossibile scrivere il file %1.").arg(percorso)
                                        : motivo.replace(nomeTemporaneo, percorso));
    if (!temporaneo.flush())
        return fallito(QStringLiteral("Impossibile scrivere il file %1: %2").arg(percorso, temporaneo.errorString()));
    if (QFileInfo(nomeTemporaneo).size() == 0)
        return fallito(QStringLiteral("Impossibile scrivere il file %1: il contenuto è vuoto.").arg(percorso));

    // A file replaced keeps its rights, as when it was rewritten in place; a new one (or one
    // in place of a link) gets the rights of any new file, not the temporary file's private ones.
    mode_t diritti = 0;
    if (esiste && S_ISREG(attuale.st_mode)) {
        diritti = attuale.st_mode & 07777;
    } else {
        const mode_t maschera = ::umask(0);
        ::umask(maschera);
        diritti = 0666 & ~maschera;
    }
    const int fd = temporaneo.handle();
    if (::fchmod(fd, diritti) != 0 || ::fsync(fd) != 0)
        return fallito(QStringLiteral("Impossibile scrivere il file %1: %2").arg(percorso, descrizioneErrno()));
    // rename() replaces the name itself: a link there is replaced, its target left alone.
    if (std::rename(QFile::encodeName(nomeTemporaneo).constData(), nomeFile.constData()) != 0)
        return fallito(QStringLiteral("Impossibile scrivere il file %1: non si può sostituire (%2).").arg(percorso, descrizioneErrno()));
    temporaneo.setAutoRemove(false);
    return true;
}

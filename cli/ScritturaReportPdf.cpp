#include "cli/ScritturaReportPdf.h"

#include "print/PreparazioneStampaCalcolo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

bool gfScriviReportPdf(const ReportCalcolo& report, const QString& percorso, QString& errore)
{
    const QFileInfo destinazione(percorso);
    if (destinazione.isDir()) {
        errore = QStringLiteral("Impossibile scrivere il file %1: è una cartella.").arg(percorso);
        return false;
    }
    // Beside the target, so that the final move is a rename on the same file system.
    QTemporaryFile temporaneo(QDir(destinazione.absolutePath()).filePath(QStringLiteral(".corvatto-XXXXXX.pdf")));
    if (!temporaneo.open()) {
        errore = destinazione.absoluteDir().exists()
                     ? QStringLiteral("Impossibile scrivere il file %1: la cartella non accetta file nuovi (%2).")
                           .arg(percorso, temporaneo.errorString())
                     : QStringLiteral("Impossibile scrivere il file %1: la cartella %2 non esiste.")
                           .arg(percorso, QDir::toNativeSeparators(destinazione.absolutePath()));
        return false;
    }
    temporaneo.close();
    QString motivo;
    if (!gfReportCalcoloInPdf(report, temporaneo.fileName(), &motivo)) {
        errore = motivo.isEmpty() ? QStringLiteral("Impossibile scrivere il file %1.").arg(percorso)
                                  : motivo.replace(temporaneo.fileName(), percorso);
        return false;
    }
    if (QFileInfo(temporaneo.fileName()).size() == 0) {
        errore = QStringLiteral("Impossibile scrivere il file %1: il report è vuoto.").arg(percorso);
        return false;
    }
    if (std::rename(QFile::encodeName(temporaneo.fileName()).constData(), QFile::encodeName(percorso).constData()) != 0) {
        errore = QStringLiteral("Impossibile scrivere il file %1: non si può sostituire (%2).")
                     .arg(percorso, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    temporaneo.setAutoRemove(false);
    // The temporary file was made private; the report gets the rights of any new file.
    const mode_t maschera = ::umask(0);
    ::umask(maschera);
    ::chmod(QFile::encodeName(percorso).constData(), 0666 & ~maschera);
    return true;
}

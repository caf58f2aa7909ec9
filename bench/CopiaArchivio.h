#pragma once
// A private copy of the archive the build writes beside the program (bin/Deltavia.db), with
// the process state pointing at it as if the program had started on it. Made and dropped
// outside the measured time: each iteration that writes gets the same starting archive.

#include "comune/Helpers.h"
#include "comune/StatoProcesso.h"
#include "archive/ConnectionManager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class CopiaArchivio {
public:
    explicit CopiaArchivio(const QString& archivioPronto)
    {
        ConnectionManager::istanza().CloseAllConnection();
        percorso_ = QDir(dir_.path()).filePath(QStringLiteral("Deltavia.db"));
        valida_ = dir_.isValid() && QFile::copy(archivioPronto, percorso_);
        QFile(percorso_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        gfAzzeraStato();
        gfCaricaMesi();
        StatoProcesso& stato = gStato();
        stato.gsPathArchivio = percorso_;
        stato.gsConnessioneArchivio = gfCostruisciConnessione(percorso_, QString());
    }
    ~CopiaArchivio() { ConnectionManager::istanza().CloseAllConnection(); }
    CopiaArchivio(const CopiaArchivio&) = delete;
    CopiaArchivio& operator=(const CopiaArchivio&) = delete;

    bool valida() const { return valida_; }
    const QString& percorso() const { return percorso_; }

private:
    QTemporaryDir dir_;
    QString percorso_;
    bool valida_ = false;
};

#include "app/IstanzaUnica.h"

#include <QDir>
#include <QStandardPaths>

IstanzaUnica::IstanzaUnica(const QString& percorsoLock)
    : lock_(std::make_unique<QLockFile>(percorsoLock.isEmpty() ? percorsoPredefinito() : percorsoLock))
{
    // A lock held by a live copy never ages out; one whose process is gone is taken over.
    lock_->setStaleLockTime(0);
}

QString IstanzaUnica::percorsoPredefinito()
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("corvatto-%1.lock").arg(qEnvironmentVariable("USER", "utente")));
}

bool IstanzaUnica::acquisisci()
{
    if (lock_->isLocked())
        return true;
    if (lock_->tryLock(0))
        return true;
    // tryLock already removes a lock left by a dead process; a live owner remains.
    return false;
}

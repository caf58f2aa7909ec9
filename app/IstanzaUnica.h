#pragma once
// Refuses a second running copy of the program. The lock is a file lock whose owner
// process is checked, so a copy that crashed does not leave a false "already running".

#include <QLockFile>
#include <QString>
#include <memory>

class IstanzaUnica {
public:
    // `percorsoLock`: a path of the lock file; by default one per user in the temp folder.
    explicit IstanzaUnica(const QString& percorsoLock = QString());
    // True when this process holds the lock (no other copy runs).
    bool acquisisci();
    static QString percorsoPredefinito();

private:
    std::unique_ptr<QLockFile> lock_;
};

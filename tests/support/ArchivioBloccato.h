#pragma once
// Another program that holds an archive locked for writing: an exclusive transaction on a
// connection of its own, from creation to rilascia() or destruction.

#include <QString>

class ArchivioBloccato {
public:
    explicit ArchivioBloccato(const QString& percorsoArchivio);
    ~ArchivioBloccato();
    ArchivioBloccato(const ArchivioBloccato&) = delete;
    ArchivioBloccato& operator=(const ArchivioBloccato&) = delete;

    // True while the lock is held (a write is pending inside the transaction).
    bool bloccato() const { return bloccato_; }
    // Rolls the other program's write back and lets the archive go.
    bool rilascia();

private:
    QString nome_;
    bool bloccato_ = false;
};

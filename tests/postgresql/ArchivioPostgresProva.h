#pragma once
// Databases of the test server (started by the tests' fixture, see server_prova.sh): each
// test gets its own database, empty or a copy of the full archive built once per test
// program, and drops it at the end. A second connection plays another desk.

#include "archive/ConnectionManager.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

// Whether the test server is running; when it is, PGPASSWORD carries its password (libpq
// reads it, as it would for a firm). Otherwise `perche` says what is missing.
bool gfServerProvaPronto(QString& perche);

class ArchivioPostgresProva {
public:
    enum Contenuto { SenzaTabelle, DatiReali };
    explicit ArchivioPostgresProva(Contenuto contenuto = DatiReali);
    ~ArchivioPostgresProva();
    ArchivioPostgresProva(const ArchivioPostgresProva&) = delete;
    ArchivioPostgresProva& operator=(const ArchivioPostgresProva&) = delete;

    bool valido() const { return valido_; }
    const ArchivioPostgres& archivio() const { return archivio_; }
    // "host=... port=... dbname=... user=..." for corvatto-crea-archivio.
    QString conninfo() const;
    // A settings file naming this database ([Archivio] Tipo=postgresql), in a temporary folder.
    QString fileImpostazioni() const;
    // Points the process state at this database and resets the rest of the state.
    void punta() const;
    // Runs a statement on a connection of its own (fixtures); false when it fails.
    bool esegui(const QString& sql) const;

private:
    ArchivioPostgres archivio_;
    QTemporaryDir dir_;
    bool valido_ = false;
};

// Another desk: a connection of its own to the archive, its session prepared as the
// program prepares it; closed at the end of the scope.
class AltraPostazione {
public:
    explicit AltraPostazione(const ArchivioPostgresProva& archivio);
    ~AltraPostazione();
    AltraPostazione(const AltraPostazione&) = delete;
    AltraPostazione& operator=(const AltraPostazione&) = delete;
    QSqlDatabase db() const { return QSqlDatabase::database(nome_, false); }
    bool aperta() const { return db().isOpen(); }
    // Runs a statement; false (and the reason traced by the test) when it fails.
    bool esegui(const QString& sql, const QVariantList& parametri = {}) const;
    // The first column of the first row of a query; invalid when it fails or has no rows.
    QVariant valore(const QString& sql) const;

private:
    QString nome_;
};

#pragma once
// The tests' throwaway PostgreSQL server (tests/postgresql/server_prova.sh), known by the
// folder where the script leaves its port and password: databases made and dropped on it,
// empty or copies of the full archive built once per test program.

#include "archive/ConnectionManager.h"

#include <QString>

class ServerPostgresProva {
public:
    explicit ServerPostgresProva(QString cartella) : cartella_(std::move(cartella)) {}

    // Whether the server is running; when it is, PGPASSWORD carries its password (libpq
    // reads it, as it would for a firm). Otherwise `perche` says what is missing.
    bool pronto(QString& perche) const;
    ArchivioPostgres archivio(const QString& database) const;
    // A database name of this process not used before.
    static QString nomeNuovo(const QString& prefisso);
    // Creates `database`: empty, or a copy of the full archive.
    bool crea(const QString& database, bool datiReali) const;
    void elimina(const QString& database) const;
    // Creates the archive's tables in the empty `database`.
    bool creaSchema(const QString& database) const;
    // Runs a statement on a connection of its own to `database`; false when it fails.
    bool esegui(const QString& database, const QString& sql) const;

private:
    QString lettura(const QString& nome) const;
    // Runs statements on the server's maintenance database (CREATE / DROP DATABASE).
    bool amministra(const QString& sql) const;
    QString modello() const;

    QString cartella_;
};

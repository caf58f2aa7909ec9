#pragma once
// Archives in temporary folders: an empty one with the real schema, or the full one built
// from the project's data files (built once per test program, then copied). Points the
// process-wide state at it and drops the shared connection when the test ends. The print
// tables of the process start empty with each archive, as in a new run.
// With CORVATTO_PROVA_POSTGRESQL naming the folder of the tests' PostgreSQL server, the
// archive is a database of that server instead, made and dropped the same way.

#include "archive/ConnectionManager.h"

#include <QString>
#include <QTemporaryDir>

class ArchivioTemporaneo {
public:
    enum Contenuto { Vuoto, DatiReali };
    explicit ArchivioTemporaneo(Contenuto contenuto = Vuoto);
    ~ArchivioTemporaneo();

    // Whether the archive is a PostgreSQL database (see above).
    static bool suPostgres();

    QString percorso() const { return percorso_; }
    QString cartella() const { return dir_.path(); }
    bool valido() const { return valido_; }
    // Runs statements on the archive directly (fixtures), outside the program's layer.
    bool esegui(const QString& sql);
    // Damages the SQLite file as a failing disk would: one byte written over the page header
    // of the first page of `oggetto` (a table or an index), or of the schema's page when
    // `oggetto` is empty. SQLite then reads that page as malformed. False on PostgreSQL.
    bool danneggiaPagina(const QString& oggetto = QString());

private:
    bool creaSuPostgres(Contenuto contenuto);
    bool eseguiSuPostgres(const QString& sql);

    QTemporaryDir dir_;
    QString database_;   // on PostgreSQL
    QString percorso_;
    bool valido_ = false;
};

// Points the process state at an archive path and resets the rest of the state.
void gfPuntaArchivio(const QString& percorso, const QString& password = QString());
// The same for a PostgreSQL archive.
void gfPuntaArchivioPostgres(const ArchivioPostgres& archivio);
// Closes the shared connection (so that another archive can be opened).
void gfChiudiArchivio();

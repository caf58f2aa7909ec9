#pragma once
// Installation settings: one INI file beside the program (corvatto.ini), or the file
// named by an explicit path. Secrets are read here and never written to the trace.

#include "comune/RegolaArrotondamento.h"

#include <QString>
#include <QStringList>

struct Impostazioni {
    // [Archivio] Tipo: the SQLite file (the default) or a firm's shared PostgreSQL database.
    enum class TipoArchivio { Sqlite, Postgresql, Sconosciuto };
    TipoArchivio tipoArchivio = TipoArchivio::Sqlite;
    QString tipoArchivioScritto;     // as written, for the message when it is unknown
    QString percorsoArchivio;        // full path of Deltavia.db
    QString passwordArchivio;        // SQLite only: PostgreSQL's comes from PGPASSWORD or ~/.pgpass
    QString hostArchivio;            // PostgreSQL: server, port, database and user
    int portaArchivio = 5432;
    QString databaseArchivio;
    QString utenteArchivio;
    QString urlAggiornamento;        // scheme://host/Tassi2011.xml
    QString paginaHome;              // publisher's home page
    QString paginaAggiornamentoManuale;  // .../agg_corvatto.htm
    QString prefissoPasswordReport;
    QString passwordReport;
    double scalaPause = 1.0;         // 1 = documented pause lengths, 0 = none
    // [Calcolo] Arrotondamento: "pari" (the default) or "eccesso", what exact halves become.
    RegolaArrotondamento regolaArrotondamento = RegolaArrotondamento::MetaPari;
    int timeoutAggiornamentoMs = 30000;

    // ISTAT's SDMX service for the monthly index: the REST root, the flow, the series key
    // and the index base the key stands for. They change at each rebase, so they live here.
    QString istatIndirizzo;          // .../SDMXWS/rest/
    QString istatFlusso;             // agency,flow,version
    QString istatChiave;             // one value per dimension, dot separated
    int istatBase = 0;               // year of the base (its first month is January of the next)
    QStringList istatStatiDefinitivi;  // OBS_STATUS of final data; an empty status is final
    // The ECB's data API for the main refinancing rate and the archive's rate type it feeds.
    QString bceIndirizzo;            // .../service/
    QString bceSerie;                // flow/key
    QString bceTipoTasso;            // description of the rate type in the archive
    QStringList bceStatiDefinitivi;
    // The INI file these came from; the main window keeps its size and place there. Empty
    // for settings not read from a file.
    QString fileIni;

    // Reads the INI file; missing keys take the defaults (archive in the program folder).
    static Impostazioni carica(const QString& fileIni, const QString& cartellaProgramma);
    // Path of the default INI file: corvatto.ini in the program folder.
    static QString fileIniPredefinito(const QString& cartellaProgramma);
};

#pragma once
// Installation settings: one INI file beside the program (corvatto.ini), or the file
// named by an explicit path. Secrets are read here and never written to the trace.

#include <QString>

struct Impostazioni {
    QString percorsoArchivio;        // full path of Deltavia.db
    QString passwordArchivio;
    QString urlAggiornamento;        // scheme://host/Tassi2011.xml
    QString paginaHome;              // publisher's home page
    QString paginaAggiornamentoManuale;  // .../agg_corvatto.htm
    QString prefissoPasswordReport;
    QString passwordReport;
    double scalaPause = 1.0;         // 1 = documented pause lengths, 0 = none
    int timeoutAggiornamentoMs = 30000;
    // The INI file these came from; the main window keeps its size and place there. Empty
    // for settings not read from a file.
    QString fileIni;

    // Reads the INI file; missing keys take the defaults (archive in the program folder).
    static Impostazioni carica(const QString& fileIni, const QString& cartellaProgramma);
    // Path of the default INI file: corvatto.ini in the program folder.
    static QString fileIniPredefinito(const QString& cartellaProgramma);
};

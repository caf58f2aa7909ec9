#pragma once
// corvatto-calc pratica --file PRATICA.json [--al DD/MM/YYYY] [--bisestili-366] [--json]
//   [--archivio PERCORSO] [--pdf F] [--csv F] [--xlsx F]: the calculation of a case file read
// from a JSON file (see FilePratica.h), written as a table with the totals, or as one JSON
// object, and to the files asked for as the window prints and exports it.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// What the calculator's own start offers the command: opening the archive (false when it
// cannot be opened, the reason already shown) and writing the results (false when they did
// not reach their reader).
struct ServiziCalcolatrice {
    std::function<bool(const QString& archivio)> apriArchivio;
    std::function<bool(const QByteArray& dati)> scrivi;
};

// True when the command line asks for the "pratica" mode.
bool gfRigaPratica(const QStringList& argomenti);

// Runs it; the exit status: 0 calculated, 1 refused (the reason on standard error), 2 wrong
// usage or a file that is not a case file.
int gfComandoPratica(const QStringList& argomenti, const ServiziCalcolatrice& servizi);

QString gfTestoUsoPratica();

#pragma once
// corvatto-calc answers in text and JSON with Qt Core and the archive only. A command line
// that asks for a file (--pdf, --csv, --xlsx) is handed whole, before anything is read, to
// corvatto-calc-report: the same calculator with the report, chart and spreadsheet parts,
// which need the widget and print side of Qt.

#include <QString>

// Whether the command line names the option, in every spelling the option readers take:
// --nome, -nome, each also with "=VALORE".
bool gfChiedeOpzione(int argc, char** argv, const char* nome);
// The report of --pdf needs fonts and a paint device even without a window.
bool gfChiedeReportPdf(int argc, char** argv);
// Any file to write: --pdf, --csv or --xlsx.
bool gfChiedeEsportazioni(int argc, char** argv);

// The folder whose layout says where the shipped files and the user's files are: the
// program's own, except for corvatto-calc-report installed in libexec, which answers for the
// corvatto-calc of the bin folder that runs it.
QString gfCartellaCalcolatrice(const QString& cartellaProgramma);

// Replaces this process with corvatto-calc-report on the same arguments (same standard
// input, output and error). Beside this program in the build folder, in its libexec folder
// when installed. Returns only when it could not be started: the Italian reason on standard
// error, and the exit status to end with.
int gfEseguiProgrammaReport(char** argv);

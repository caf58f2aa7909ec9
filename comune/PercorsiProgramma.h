#pragma once
// Where the program finds the files it ships (reports, help, the ready archive) and keeps
// the user's own (archive, settings). Run from the build folder everything lies beside the
// program; installed (a share/corvatto folder beside its bin folder), the shipped files are
// read-only shared data and the user's files live in the user's folders.

#include <QString>

struct PercorsiProgramma {
    bool installato = false;
    QString cartellaDati;     // reports (*.rpt) and the help folder
    QString archivioPronto;   // the ready archive as shipped
    QString archivioUtente;   // the archive used when the settings name none
    QString fileIni;          // the settings file used when none is given
};

// The shipped data of an installed program, relative to its bin folder.
inline constexpr char kDatiInstallati[] = "../share/corvatto";

PercorsiProgramma gfPercorsiProgramma(const QString& cartellaProgramma);

// The archive the user works on, for an installed program: the ready archive copied to the
// user's data folder the first time, never over an existing file. True when the archive is
// there (copied now or before); false with the reason, in Italian, in `errore`.
bool gfPreparaArchivioUtente(const PercorsiProgramma& percorsi, const QString& archivio, QString& errore);

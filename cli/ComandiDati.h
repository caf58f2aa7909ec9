#pragma once
// The commands of corvatto-calc that keep the archive's data current: aggiorna-istat and
// aggiorna-bce (from the public data services) and stato-dati (how current the data are).

#include "comune/Impostazioni.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The commands' names.
inline const QString kComandoAggiornaIstat = QStringLiteral("aggiorna-istat");
inline const QString kComandoAggiornaBce = QStringLiteral("aggiorna-bce");
inline const QString kComandoStatoDati = QStringLiteral("stato-dati");

struct OpzioniDati {
    QString comando;
    QString archivio;     // empty: the archive of the settings
    QString url;          // the service's root instead of the one in the settings
    QDate fino;           // aggiorna-istat: last month asked for
    bool json = false;
    bool si = false;      // replace values the source has revised
};

struct EsitoOpzioniDati {
    enum Stato { Pronto, Errore } stato = Errore;
    QString errore;
    OpzioniDati opzioni;
};

// True when the first word that is not an option names one of these commands.
bool gfComandoDati(const QStringList& argomenti);
EsitoOpzioniDati gfAnalizzaComandoDati(const QStringList& argomenti);
// Runs the command on the open archive; the exit status (0 done, 1 failed). In
// EsecuzioneComandiDati.cpp, part of corvatto-calc-report only.
int gfEseguiComandoDati(const OpzioniDati& opzioni, const Impostazioni& impostazioni);
// The lines of the usage text for these commands.
QString gfTestoUsoDati();

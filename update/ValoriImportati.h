#pragma once
// The records of the rates file as the values they stand for, read and checked before the
// archive is touched. A value no source could hold (outside the limits of ValoriPlausibili,
// a missing value or date) or one date twice in a list would be written as if it were true
// and give wrong figures later: such a file is refused whole.

#include "update/ErroreAggiornamento.h"
#include "update/TabellaAppoggio.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

struct MeseImportato {
    int anno = 0;
    int mese = 0;
    double percentuale = 0;
    bool costoVita = false;
    bool scalaMobile = false;
};

struct RaccordoImportato {
    QDate decorrenza;
    double coefficiente = 0;
    bool costoVita = false;
    bool scalaMobile = false;
};

struct PeriodoImportato {
    QString descrizione;   // the rate type, by its description
    QDate decorrenza;
    double tasso = 0;
};

// Each reads a whole list; false with the reason of the first record that fails.
bool gfLeggiMesiImportati(const TabellaAppoggio& tabella, QVector<MeseImportato>& valori, ErroreAggiornamento& errore);
bool gfLeggiRaccordiImportati(const TabellaAppoggio& tabella, QVector<RaccordoImportato>& valori, ErroreAggiornamento& errore);
bool gfLeggiPeriodiImportati(const TabellaAppoggio& tabella, QVector<PeriodoImportato>& valori, ErroreAggiornamento& errore);

// Moves beyond the plausible between consecutive months of one base and between consecutive
// periods of one rate type, for the user to confirm before anything is written.
QStringList gfSaltiImportati(const QVector<MeseImportato>& mesi, const QVector<RaccordoImportato>& raccordi,
                             const QVector<PeriodoImportato>& periodi);

#pragma once
// The rate series of a case file: the rate chosen (legal, late-payment, a type of the
// archive, fixed) and, from the judicial claim, the late-payment rate of art. 1284 c.4 c.c.

#include "comune/Esatto.h"
#include "engine/CalcoloPratica.h"
#include "engine/PeriodiTasso.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class FonteDati;

// One rate series of the calculation: a fixed rate, or dated periods.
struct SerieTasso {
    bool fisso = false;
    Esatto tassoFisso;
    PeriodiTasso periodi;
    bool legale = false;
    bool moratori = false;
    QString descrizione;   // as each segment names it
    QString fonte;         // where its rates come from, for the report
    QDate ultimoGiorno;    // the last day it was applied
    QVector<Esatto> tassiUsati;
};

struct TassiPratica {
    SerieTasso scelta;
    std::optional<SerieTasso> giudiziale;
    QDate domanda;         // the judicial series applies from this day (invalid: never)
    QStringList regole;    // what the judicial claim changes, for the report
};

// A rate as the report writes it.
QString gfTestoTassoPratica(const Esatto& v);

// Reads the series of the file from the source; false with the refusal when a table cannot
// be read, a rate type is missing or has no rates, or the fixed rate is out of range.
bool gfCaricaTassiPratica(const RichiestaPratica& r, FonteDati& fonte, TassiPratica& tassi, EsitoElabora& rifiuto);

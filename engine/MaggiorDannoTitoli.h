#pragma once
// The further damage by the criterion of Cass. S.U. 16 luglio 2008, n. 19499: for the days of
// the delay, the part of the yearly average net yield of government bonds of up to twelve
// months that exceeds the legal rate, on the sum owed.

#include "comune/Esatto.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QVector>

class PeriodiTasso;

// One period with one yield and one legal rate: from `dal` (not counted) to `al`.
struct RigaMaggiorDannoTitoli {
    QDate dal;
    QDate al;
    int giorni = 0;
    Esatto rendimento;    // percent
    Esatto tassoLegale;   // percent
    Esatto differenza;    // percent, never below 0
    Esatto importo;       // rounded as every amount of the engine
};

struct MaggiorDannoTitoli {
    QVector<RigaMaggiorDannoTitoli> righe;
    Esatto totale;
    int annoMancante = 0;   // a year of the delay without its yield: nothing was computed
};

// Simple, on the capital alone: capital × max(0, yield − legal rate) / 100 × share of the year
// by `durataAnno`, one period per calendar year and legal rate, each amount rounded to
// `decimali`; the total is their sum. The delay runs from the day after `decorrenza` to
// `scadenza`.
MaggiorDannoTitoli gfMaggiorDannoTitoli(const Esatto& capitale, const QDate& decorrenza, const QDate& scadenza,
                                        int durataAnno, const PeriodiTasso& legali,
                                        const QMap<int, Esatto>& rendimenti, int decimali);

// The refusal for a year without its yield, in the words the user reads, and its number.
inline constexpr int kNumeroRendimentoMancante = 1256;
QString gfTestoRendimentoMancante(int anno);

// The name of the criterion and of its data, as the reports print them.
extern const QString kCriterioTitoliStato;
extern const QString kSerieRendimentiTitoli;

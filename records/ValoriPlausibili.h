#pragma once
// What a reference value can be, checked on the value as the archive will hold it by every
// path that writes one (the updates from the services, the rates file, the maintenance
// windows). A value outside these limits is a fault of the source or of typing: stored, it
// would give wrong figures later with no sign of it.

#include "comune/Esatto.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace ValoriPlausibili {
inline constexpr int kIndiceMassimo = 10000;         // an index is above 0 and below this
inline constexpr int kTassoMinimo = -5;              // a rate, in percent, lies between these
inline constexpr int kTassoMassimo = 100;
inline constexpr int kDecimaliTasso = 4;
// The largest move of an index from the previous month of its base, and of a rate from the
// one in force before it, that passes without the user's confirmation: the worst month of
// the archive's history moved about 3 %, the largest change of a legal rate was 5 points.
inline constexpr int kSaltoIndicePercento = 15;
inline constexpr int kSaltoTassoPunti = 5;
inline constexpr int kMesiTassoAnticipato = 6;
}  // namespace ValoriPlausibili

// "10/2026" for a month number (year * 12 + month - 1).
QString gfTestoMese(int numeroMese);

// The decimals ISTAT publishes the index of a year with: two in base 1961, one since 1967.
int gfDecimaliIndice(int anno);

// Each gives why the value cannot be stored ("un tasso deve essere compreso fra ..."), or
// nothing when it can.
// `oggi` is today's date; months and dates are judged against it.
QString gfIndiceImplausibile(int anno, int mese, const Esatto& valore, const QDate& oggi = QDate::currentDate());
QString gfTassoImplausibile(const QDate& decorrenza, const Esatto& valore, const QDate& oggi = QDate::currentDate());
QString gfCoefficienteImplausibile(const Esatto& valore);

// A move beyond the limits above, naming both values; nothing when within them. The
// periods are as the user reads them ("09/2026", "16/12/2026").
QString gfSaltoIndice(const QString& periodoPrecedente, const Esatto& precedente, const QString& periodo,
                      const Esatto& valore, int decimali);
QString gfSaltoTasso(const QString& periodoPrecedente, const Esatto& precedente, const QString& periodo,
                     const Esatto& valore);

// The question put to the user over such moves.
QString gfDomandaSalti(const QStringList& salti);

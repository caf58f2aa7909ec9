/*
 * Judges indices, rates and linking coefficients before they are stored, and words the reason in
 * Italian for the user; an empty string means no objection. The "Implausibile" checks first see
 * what the value becomes as a double, then apply their own limits. The "Salto" checks compare a
 * value with the one before it, and their texts can be gathered by gfDomandaSalti into one
 * question, so that a large move can be confirmed while an implausible value is refused.
 */
#include "records/ValoriPlausibili.h"

#include "comune/Helpers.h"

#include <QStringList>
#include <cmath>

namespace P = ValoriPlausibili;

namespace {

// Whether the exact value has no more than `decimali` decimals.
bool entroDecimali(const Esatto& valore, int decimali)
{
    // An exact fraction has no more than the given decimals when scaling it leaves a whole number:
    // 3,125 times 100 is 625/2, so it has more than two, while times 10000 it is 31250, with
    // denominator 1.
    const Esatto scalato = valore * gfPotenzaDieci(decimali);
    return scalato.get_den() == 1;
}

// The stored double is what later calculations read: a value that becomes Inf or 0 there is
// judged as what it becomes.
QString nonRegistrabile(const Esatto& valore, double& memorizzato)
{
    // Set even when the value is refused; callers use it only after an empty answer.
    memorizzato = gfEsattoInDouble(valore);
    if (!std::isfinite(memorizzato))
        return QStringLiteral("un numero così grande non si può registrare");
    if (memorizzato == 0 && sgn(valore) != 0)
        return QStringLiteral("un numero così piccolo si registrerebbe come 0");
    return {};
}

QString numero(const Esatto& valore, int decimali)
{
    return gfFormattaEsatto(valore, decimali);
}

// A rate with the decimals it has, at least two: "2,90", "3,125".
QString numeroTasso(const Esatto& valore)
{
    QString t = gfFormattaEsatto(valore, P::kDecimaliTasso);
    // The distance from the comma to the end counts the comma too, so 3 means two decimals:
    // "2,9000" is cut to "2,90" and stops there, "3,1250" stops at "3,125".
    while (t.endsWith(QLatin1Char('0')) && t.size() - t.lastIndexOf(QLatin1Char(',')) > 3)
        t.chop(1);
    return t;
}

}  // namespace

QString gfTestoMese(int numero)
{
    // Month 24321 gives 24321 % 12 + 1 = 10 and 24321 / 12 = 2026, hence "10/2026".
    return QStringLiteral("%1/%2").arg(numero % 12 + 1, 2, 10, QLatin1Char('0')).arg(numero / 12);
}

int gfDecimaliIndice(int anno)
{
    return anno < 1967 ? 2 : 1;
}

QString gfIndiceImplausibile(int anno, int mese, const Esatto& valore, const QDate& oggi)
{
    double d = 0;
    if (QString motivo = nonRegistrabile(valore, d); !motivo.isEmpty())
        return motivo;
    if (!(d > 0) || !(d < P::kIndiceMassimo))
        return QStringLiteral("un indice ISTAT deve essere maggiore di zero e minore di %1")
            .arg(gfFormattaNumero(P::kIndiceMassimo, 0));
    const int decimali = gfDecimaliIndice(anno);
    if (!entroDecimali(valore, decimali))
        return decimali == 1 ? QStringLiteral("l'ISTAT pubblica l'indice con un solo decimale")
                             : QStringLiteral("l'ISTAT pubblicava l'indice di quegli anni con %1 decimali").arg(decimali);
    // Years and months are compared as one count of months: with today in 05/2026 (24317), 06/2026
    // (24318) is refused and 05/2026 itself passes.
    if (anno * 12 + mese > oggi.year() * 12 + oggi.month())
        return QStringLiteral("è di un mese futuro, e l'indice di un mese si pubblica dopo la sua fine");
    return {};
}

QString gfTassoImplausibile(const QDate& decorrenza, const Esatto& valore, const QDate& oggi)
{
    double d = 0;
    if (QString motivo = nonRegistrabile(valore, d); !motivo.isEmpty())
        return motivo;
    // Both limits are included: -5 and 100 pass.
    if (d < P::kTassoMinimo || d > P::kTassoMassimo)
        return QStringLiteral("un tasso deve essere compreso fra %1 % e %2 %").arg(P::kTassoMinimo).arg(P::kTassoMassimo);
    if (!entroDecimali(valore, P::kDecimaliTasso))
        return QStringLiteral("un tasso ha al massimo %1 decimali").arg(P::kDecimaliTasso);
    // With today 15/01/2026, a start up to and including 15/07/2026 passes.
    if (decorrenza > oggi.addMonths(P::kMesiTassoAnticipato))
        return QStringLiteral("la decorrenza %1 è più di sei mesi dopo oggi, e nessun tasso si fissa con tanto anticipo")
            .arg(gfFormattaData(decorrenza));
    return {};
}

QString gfCoefficienteImplausibile(const Esatto& valore)
{
    double d = 0;
    if (QString motivo = nonRegistrabile(valore, d); !motivo.isEmpty())
        return motivo;
    if (!(d > 0))
        return QStringLiteral("un coefficiente di raccordo deve essere maggiore di zero");
    return {};
}

QString gfSaltoIndice(const QString& periodoPrecedente, const Esatto& precedente, const QString& periodo,
                      const Esatto& valore, int decimali)
{
    // No percentage can be taken from a previous value of zero, and the division below would fail
    // on it.
    if (sgn(precedente) <= 0)
        return {};
    // Worked out on exact fractions, so the limit is sharp: from 100 to 115 is 15 % and passes,
    // from 100 to 115,1 is reported. The sign is kept to choose between "sale" and "scende".
    const Esatto variazione = (valore - precedente) * 100 / precedente;
    if (abs(variazione) <= P::kSaltoIndicePercento)
        return {};
    // The call with several strings fills %1 to %6 together; the separate one then fills the
    // marker left, %7.
    return QStringLiteral("l'indice di %1 (%2) %3 del %4 % rispetto a quello di %5 (%6), oltre il %7 % ammesso fra due "
                          "mesi della stessa base")
        .arg(periodo, numero(valore, decimali), sgn(variazione) > 0 ? QStringLiteral("sale") : QStringLiteral("scende"),
             gfFormattaEsatto(abs(variazione), 1), periodoPrecedente, numero(precedente, decimali))
        .arg(P::kSaltoIndicePercento);
}

QString gfSaltoTasso(const QString& periodoPrecedente, const Esatto& precedente, const QString& periodo,
                     const Esatto& valore)
{
    // Measured in points, not in proportion, so a previous rate of 0 needs no special case: from
    // 0,3 to 5,3 is exactly 5 points and passes.
    if (abs(valore - precedente) <= P::kSaltoTassoPunti)
        return {};
    return QStringLiteral("il tasso dal %1 (%2 %) si scosta di più di %3 punti da quello dal %4 (%5 %)")
        .arg(periodo, numeroTasso(valore))
        .arg(P::kSaltoTassoPunti)
        .arg(periodoPrecedente, numeroTasso(precedente));
}

QString gfDomandaSalti(const QStringList& salti)
{
    return QStringLiteral("Valori molto lontani da quelli che li precedono:\n%1\nDi solito è un errore della fonte o di "
                          "battitura. Registrarli comunque?")
        .arg(salti.join(QLatin1Char('\n')));
}

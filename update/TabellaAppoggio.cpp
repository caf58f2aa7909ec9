/*
 * Turns the text cells of one record into strings, integers, flags, numbers and dates. Each reader
 * goes through cella, so a column outside the record reads like one that was never filled.
 */
#include "update/TabellaAppoggio.h"

#include "comune/Helpers.h"

namespace {
const std::optional<QString>& cella(const TabellaAppoggio::Riga& r, int colonna)
{
    static const std::optional<QString> nessuna;
    return colonna >= 0 && colonna < r.size() ? r[colonna] : nessuna;
}
}  // namespace

QString TabellaAppoggio::testo(const Riga& r, int colonna)
{
    return cella(r, colonna).value_or(QString());
}

int TabellaAppoggio::intero(const Riga& r, int colonna)
{
    bool ok = false;
    const int v = testo(r, colonna).trimmed().toInt(&ok);
    return ok ? v : 0;
}

bool TabellaAppoggio::flag(const Riga& r, int colonna, bool& ok)
{
    const QString t = testo(r, colonna).trimmed();
    if (t.isEmpty())
        return false;
    // Blank text has already returned false without touching ok. Here "12" or "S" sets ok to
    // false, while "7" passes and reads as true.
    if (t.size() != 1 || !t[0].isDigit()) {
        ok = false;
        return false;
    }
    return t != QLatin1String("0");
}

double TabellaAppoggio::numero(const Riga& r, int colonna, bool& ok)
{
    const auto& c = cella(r, colonna);
    if (!c)
        return 0;
    double v = 0;
    if (!gfLeggiNumero(*c, v)) {
        ok = false;
        return 0;
    }
    return v;
}

QDate TabellaAppoggio::data(const Riga& r, int colonna)
{
    const auto& c = cella(r, colonna);
    return c ? gfNormalizzaData(QVariant(c->trimmed())) : QDate();
}

/*
 * Moves values between record fields and plain C++ types. The readers turn a null field into an
 * empty text, a null date, false or 0, so callers need no null test of their own, and
 * gfAggiornaCampo writes back only after weighing null and equality by the field's type. The last
 * two functions report on the rows of a record set through arguments that the caller must have set
 * beforehand.
 */
#include "archive/CampiDB.h"

#include "comune/Helpers.h"

#include <QRegularExpression>
#include <cmath>

QString gfCampoTesto(const Campo& campo)
{
    return campo.isNull() ? QString() : campo.valore().toString();
}

QDate gfCampoData(const Campo& campo)
{
    return campo.isNull() ? QDate() : gfNormalizzaData(campo.valore());
}

bool gfCampoBooleano(const Campo& campo)
{
    return campo.isNull() ? false : campo.valore().toBool();
}

int32_t gfCampoLong(const Campo& campo)
{
    if (campo.isNull())
        return 0;
    bool ok = false;
    const qlonglong n = campo.valore().toLongLong(&ok);
    if (ok)
        return static_cast<int32_t>(n);
    // Text such as "12.7" fails as a whole number; it is read as a double and cut towards zero, to
    // 12. Text that is no number gives 0.
    const double d = campo.valore().toDouble(&ok);
    return ok ? static_cast<int32_t>(d) : 0;
}

uint8_t gfCampoByte(const Campo& campo)
{
    // Keeps the low eight bits of the number, so 300 reads as 44.
    return campo.isNull() ? 0 : static_cast<uint8_t>(gfCampoLong(campo));
}

double gfCampoDouble(const Campo& campo)
{
    return campo.isNull() ? 0.0 : campo.valore().toDouble();
}

bool gfNumeroArchivio(const QVariant& valore, double& numero)
{
    bool ok = false;
    switch (valore.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        numero = valore.toDouble(&ok);
        break;
    case QMetaType::QString: {
        // PostgreSQL may hand a NUMERIC over as its decimal text; any other text is no number.
        static const QRegularExpression decimale(QStringLiteral("^[+-]?\\d+(\\.\\d+)?([eE][+-]?\\d+)?$"));
        const QString testo = valore.toString();
        // Nothing but plain decimal text gets through: "12.50" is 12.5, while an empty text or one
        // with spaces leaves ok false.
        if (decimale.match(testo).hasMatch())
            numero = testo.toDouble(&ok);
        break;
    }
    default:
        break;
    }
    // ok is tested first, so numero is not looked at when nothing was stored in it. It may have
    // been overwritten even when the result is false; use it only after true.
    return ok && std::isfinite(numero);
}

namespace {
bool nullo(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

bool diversi(const Campo& campo, const QVariant& nuovo)
{
    // Both sides are converted to the field's type before comparing, so a difference in form alone
    // is no change: a flag stored as 1 equals true, and a date equals its ISO text. Null must be
    // handled by the caller, since it converts to 0, false or empty text.
    const QVariant attuale = campo.valore();
    switch (campo.tipo()) {
    case TipoCampo::Data:
        return gfNormalizzaData(attuale) != gfNormalizzaData(nuovo);
    case TipoCampo::Flag:
        return attuale.toBool() != nuovo.toBool();
    case TipoCampo::Intero:
        return attuale.toLongLong() != nuovo.toLongLong();
    case TipoCampo::Numero:
        return attuale.toDouble() != nuovo.toDouble();
    case TipoCampo::Testo:
        return attuale.toString() != nuovo.toString();
    case TipoCampo::Altro:
        break;
    }
    return attuale != nuovo;
}
}  // namespace

bool gfAggiornaCampo(Campo campo, const QVariant& nuovo)
{
    if (!campo.valido())
        return false;
    bool scrittoTesto = false;
    if (campo.tipo() == TipoCampo::Data) {
        if (nullo(nuovo) && campo.isNull())
            return false;
    } else if (campo.tipo() == TipoCampo::Testo) {
        // An empty text is stored as null, so on a field already null there is nothing to write. A
        // null value is not counted as empty here.
        const bool vuoto = !nullo(nuovo) && nuovo.toString().isEmpty();
        if (vuoto && campo.isNull())
            return false;
        if (vuoto) {
            campo.impostaValore(QVariant());
            return true;
        }
        if (campo.isNull() || diversi(campo, nuovo)) {
            campo.impostaValore(nuovo);
            // Remembers the write, because the test below may then find the field equal to the new
            // value and would otherwise report no change.
            scrittoTesto = true;
        }
    }
    // The null cases come before the comparison because diversi reads null as 0 or false: writing
    // 0 over null, or null over 0, would look like no change.
    if (campo.isNull() || (nullo(nuovo) && !campo.isNull()) || diversi(campo, nuovo)) {
        campo.impostaValore(nuovo);
        return true;
    }
    return scrittoTesto;
}

void gfRecordsetVuoto(const Recordset& rs, bool& vuoto)
{
    // Sets the flag and never clears it, so the caller must start it at false.
    if (rs.RecordCount() == 0)
        vuoto = true;
}

void gfContaRecord(Recordset& rs, long& conta, bool& vuoto)
{
    // The count adds to what the caller passes in, and emptiness is judged on the total: with 3
    // rows counted before, an empty set leaves 3 and does not touch the flag.
    conta += rs.RecordCount();
    if (rs.RecordCount() > 0)
        rs.MoveFirst();
    if (conta <= 0)
        vuoto = true;
}

/*
 * Turns a row's two indices into text that names the base of each. The start and end methods both
 * go through base(), which looks the date up in a source opened on first need and kept for the
 * following rows; conBase() then adds the base in brackets. The devaluation text joins the same
 * pieces, with the linking coefficient only when it differs from 1.
 */
#include "print/IndiciPratica.h"

#include "comune/Helpers.h"
#include "engine/CalcoloPratica.h"
#include "engine/CodiciCalcolo.h"
#include "engine/FontePredefinita.h"
#include "engine/NaturaPratica.h"
#include "print/BasiIndice.h"

IndiciPratica::IndiciPratica(FonteDati* fonte) : fonte_(fonte) {}

IndiciPratica::~IndiciPratica() = default;

QString IndiciPratica::base(const QDate& data)
{
    // An empty base is a normal answer: conBase() then prints the index alone, without brackets.
    if (!data.isValid())
        return QString();
    // Opened on the first index: a money debt's print has none.
    if (!fonte_) {
        // propria_ owns the source and fonte_ only points to it; a source passed to the
        // constructor leaves propria_ empty and is not deleted here.
        propria_ = gfNuovaFontePredefinita();
        fonte_ = propria_.get();
    }
    return gfBaseIndice(*fonte_, kIndiceCostoVita, data);
}

QString IndiciPratica::baseDal(const RigaPratica& riga)
{
    return base(riga.dataIndiceDal);
}

QString IndiciPratica::baseAl(const RigaPratica& riga)
{
    return base(riga.al);
}

namespace {

QString conBase(const QString& indice, const QString& base)
{
    return base.isEmpty() ? indice : indice + QStringLiteral(" (") + base + QLatin1Char(')');
}

}  // namespace

QString IndiciPratica::indiceDal(const RigaPratica& riga)
{
    return conBase(gfTestoIndice(riga.indiceDal), baseDal(riga));
}

QString IndiciPratica::indiceAl(const RigaPratica& riga)
{
    return conBase(gfTestoIndice(riga.indiceAl), baseAl(riga));
}

bool IndiciPratica::conRaccordo(const RigaPratica& riga)
{
    return riga.raccordo != 1;
}

QString IndiciPratica::raccordo(const RigaPratica& riga)
{
    return gfFormattaEsatto(riga.raccordo, 8);
}

QString IndiciPratica::indiciDevalutazione(const RigaPratica& riga)
{
    const auto indice = [](const Esatto& v, const QDate& data, const QString& base) {
        return QStringLiteral("indice %1 al %2").arg(gfTestoIndice(v), gfFormattaData(data))
            + (base.isEmpty() ? QString() : QStringLiteral(", ") + base);
    };
    QString t = indice(riga.indiceAl, riga.al, baseAl(riga)) + QStringLiteral("; ")
        + indice(riga.indiceDal, riga.dataIndiceDal, baseDal(riga));
    if (conRaccordo(riga))
        t += QStringLiteral("; coefficiente di raccordo ") + raccordo(riga);
    return t;
}

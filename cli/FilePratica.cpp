#include "cli/FilePratica.h"

#include "comune/Helpers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSet>

namespace {

LetturaFilePratica nonValida(const QString& testo)
{
    LetturaFilePratica l;
    l.esito = LetturaFilePratica::NonValida;
    l.errore = testo;
    return l;
}

LetturaFilePratica rifiutata(const QString& testo)
{
    LetturaFilePratica l;
    l.esito = LetturaFilePratica::Rifiutata;
    l.errore = testo;
    return l;
}

QString chiaveSconosciuta(const QJsonObject& o, const QSet<QString>& ammesse)
{
    for (auto v = o.constBegin(); v != o.constEnd(); ++v)
        if (!ammesse.contains(v.key()))
            return v.key();
    return QString();
}

// A date in dd/mm/yyyy under the key `chiave`: the text must have that form; a day that does
// not exist is a refusal of the content (as an invalid date on the command line).
bool data(const QJsonValue& v, const QString& dove, const QString& chiave, QDate& d, LetturaFilePratica& errore)
{
    static const QRegularExpression forma(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
    if (!v.isString() || !forma.match(v.toString().trimmed()).hasMatch()) {
        const QString dentro = dove == chiave ? QString() : dove + QStringLiteral(": ");
        errore = nonValida(dentro + QStringLiteral("\"%1\" deve essere una data scritta come gg/mm/aaaa.").arg(chiave));
        return false;
    }
    d = gfNormalizzaData(v.toString().trimmed());
    if (!d.isValid()) {
        errore = rifiutata(dove + QStringLiteral(": data non valida (") + v.toString() + QStringLiteral(")."));
        return false;
    }
    return true;
}

// An amount or a rate: a text in the program's form ("1.234,56"), or a JSON number.
bool numero(const QJsonValue& v, int decimali, Esatto& n)
{
    if (v.isDouble()) {
        n = gfEsattoDaDouble(v.toDouble());
    } else if (v.isString()) {
        static const QRegularExpression italiana(QStringLiteral("^[+-]?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$"));
        const QString t = v.toString().trimmed();
        if (!italiana.match(t).hasMatch() || !gfLeggiEsatto(t, n))
            return false;
    } else {
        return false;
    }
    return gfArrotondaEsatto(n, decimali) == n;
}

}  // namespace

LetturaFilePratica gfLeggiFilePratica(const QByteArray& json)
{
    QJsonParseError analisi;
    const QJsonDocument documento = QJsonDocument::fromJson(json, &analisi);
    if (analisi.error != QJsonParseError::NoError)
        return nonValida(QStringLiteral("il file non è JSON valido: %1 (carattere %2).").arg(analisi.errorString()).arg(analisi.offset));
    if (!documento.isObject())
        return nonValida(QStringLiteral("il file deve contenere un oggetto JSON."));
    const QJsonObject o = documento.object();
    const QString estranea = chiaveSconosciuta(
        o, {QStringLiteral("nome"), QStringLiteral("note"), QStringLiteral("movimenti"), QStringLiteral("tasso"),
            QStringLiteral("domanda_giudiziale"), QStringLiteral("imputazione"), QStringLiteral("al")});
    if (!estranea.isEmpty())
        return nonValida(QStringLiteral("chiave sconosciuta: \"%1\" (ammesse: nome, note, movimenti, tasso, "
                                        "domanda_giudiziale, imputazione, al).")
                             .arg(estranea));

    LetturaFilePratica l;
    Pratica& p = l.pratica;
    for (const auto& [chiave, destinazione] : {std::pair<QString, QString*>{QStringLiteral("nome"), &p.nome},
                                               {QStringLiteral("note"), &p.note}}) {
        if (!o.contains(chiave))
            continue;
        if (!o.value(chiave).isString())
            return nonValida(QStringLiteral("\"%1\" deve essere un testo.").arg(chiave));
        *destinazione = o.value(chiave).toString();
    }

    if (!o.contains(QStringLiteral("movimenti")))
        return nonValida(QStringLiteral("manca l'elenco \"movimenti\"."));
    if (!o.value(QStringLiteral("movimenti")).isArray())
        return nonValida(QStringLiteral("\"movimenti\" deve essere un elenco di movimenti [...]."));
    const QJsonArray movimenti = o.value(QStringLiteral("movimenti")).toArray();
    for (int i = 0; i < movimenti.size(); ++i) {
        const QString dove = QStringLiteral("movimento n. %1").arg(i + 1);
        if (!movimenti[i].isObject())
            return nonValida(dove + QStringLiteral(": deve essere un oggetto."));
        const QJsonObject m = movimenti[i].toObject();
        const QString altra = chiaveSconosciuta(m, {QStringLiteral("data"), QStringLiteral("tipo"), QStringLiteral("importo"),
                                                    QStringLiteral("descrizione")});
        if (!altra.isEmpty())
            return nonValida(dove + QStringLiteral(": chiave sconosciuta \"%1\" (ammesse: data, tipo, importo, descrizione).").arg(altra));
        MovimentoPratica mov;
        const QString tipo = m.value(QStringLiteral("tipo")).toString();
        if (tipo == QLatin1String("credito"))
            mov.tipo = TipoMovimento::Credito;
        else if (tipo == QLatin1String("acconto"))
            mov.tipo = TipoMovimento::Acconto;
        else
            return nonValida(dove + QStringLiteral(": \"tipo\" deve essere \"credito\" o \"acconto\"."));
        if (!data(m.value(QStringLiteral("data")), dove, QStringLiteral("data"), mov.data, l))
            return l;
        if (!numero(m.value(QStringLiteral("importo")), 2, mov.importo))
            return nonValida(dove + QStringLiteral(": importo non valido in \"importo\" (come 1.234,56, al più 2 decimali)."));
        if (m.contains(QStringLiteral("descrizione"))) {
            if (!m.value(QStringLiteral("descrizione")).isString())
                return nonValida(dove + QStringLiteral(": \"descrizione\" deve essere un testo."));
            mov.descrizione = m.value(QStringLiteral("descrizione")).toString();
        }
        p.movimenti.push_back(mov);
    }

    const QJsonValue tasso = o.value(QStringLiteral("tasso"));
    const QString ammessi =
        QStringLiteral("\"tasso\" deve essere \"legale\", \"moratori\", \"moratori-fino-2012\", {\"tipo\": \"DESCRIZIONE\"} "
                       "o {\"fisso\": \"3,5\"}.");
    if (tasso.isUndefined() || tasso.toString() == QLatin1String("legale")) {
        p.tasso = SceltaTassoPratica::Legale;
    } else if (tasso.toString() == QLatin1String("moratori")) {
        p.tasso = SceltaTassoPratica::Moratori;
    } else if (tasso.toString() == QLatin1String("moratori-fino-2012")) {
        p.tasso = SceltaTassoPratica::MoratoriFino2012;
    } else if (tasso.isObject() && tasso.toObject().size() == 1 && tasso.toObject().value(QStringLiteral("tipo")).isString()) {
        p.tasso = SceltaTassoPratica::TipoArchivio;
        l.tipoTasso = tasso.toObject().value(QStringLiteral("tipo")).toString();
        if (l.tipoTasso.trimmed().isEmpty())
            return nonValida(ammessi);
    } else if (tasso.isObject() && tasso.toObject().size() == 1 && tasso.toObject().contains(QStringLiteral("fisso"))) {
        p.tasso = SceltaTassoPratica::Fisso;
        if (!numero(tasso.toObject().value(QStringLiteral("fisso")), 4, p.tassoFisso) || sgn(p.tassoFisso) < 0
            || p.tassoFisso > 100)
            return nonValida(QStringLiteral("tasso fisso non valido (da 0 a 100, al più 4 decimali)."));
    } else {
        return nonValida(ammessi);
    }

    // Absent, the default; any other value (null, a list, a number) must be one of the two texts.
    const QJsonValue imputazione = o.value(QStringLiteral("imputazione"));
    if (imputazione.isUndefined() || imputazione.toString() == QLatin1String("interessi-prima"))
        p.imputazione = ImputazionePagamenti::InteressiPrima;
    else if (imputazione.toString() == QLatin1String("capitale-prima"))
        p.imputazione = ImputazionePagamenti::CapitalePrima;
    else
        return nonValida(QStringLiteral("\"imputazione\" deve essere \"interessi-prima\" o \"capitale-prima\"."));

    for (const auto& [chiave, destinazione] : {std::pair<QString, QDate*>{QStringLiteral("domanda_giudiziale"), &p.domandaGiudiziale},
                                               {QStringLiteral("al"), &p.calcoloAl}})
        if (o.contains(chiave) && !data(o.value(chiave), chiave, chiave, *destinazione, l))
            return l;
    l.esito = LetturaFilePratica::Letta;
    return l;
}

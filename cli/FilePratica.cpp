/*
 * Turns the JSON text of a case file into a LetturaFilePratica: the case itself with the outcome
 * Letta, or one Italian message with the outcome NonValida or Rifiutata. Reading stops at the
 * first problem. The form of the document and its keys are checked first, then the movements, then
 * the keys tied to the nature of the credit, then rate, imputation and the remaining dates. A
 * helper that is handed the result replaces it whole when it finds a problem, so its caller must
 * return at once on false.
 */
#include "cli/FilePratica.h"

#include "comune/Helpers.h"
#include "engine/CreditiPeriodici.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSet>

namespace {

// For a file whose form is wrong: a key, a type or a spelling that the format does not have. The
// result starts fresh, so nothing of a half-read case goes out with the message.
LetturaFilePratica nonValida(const QString& testo)
{
    LetturaFilePratica l;
    l.esito = LetturaFilePratica::NonValida;
    l.errore = testo;
    return l;
}

// For a file written in the right form whose content cannot be accepted, such as a day that does
// not exist or a run of credits that the expansion turns down.
LetturaFilePratica rifiutata(const QString& testo)
{
    LetturaFilePratica l;
    l.esito = LetturaFilePratica::Rifiutata;
    l.errore = testo;
    return l;
}

// Keys must match exactly, case included. A misspelt optional key is thus reported by name instead
// of being passed over with its default taken in silence.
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
    // The form comes before the conversion: 1/2/2024 passes and 2024-02-01 does not, while
    // 31/02/2024 has the right form and is left to the validity test further down.
    static const QRegularExpression forma(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
    if (!v.isString() || !forma.match(v.toString().trimmed()).hasMatch()) {
        // A top-level date is passed with `dove` equal to `chiave`, and a prefix would name the
        // key twice; a date in a movement gets it, as in: movimento n. 2: "data" deve essere...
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
    // A JSON number arrives as a binary double, so it is turned into an exact value before the
    // test on decimals.
    if (v.isDouble()) {
        n = gfEsattoDaDouble(v.toDouble());
    } else if (v.isString()) {
        // Points are allowed only as thousands separators, before groups of three digits: 1.234,56
        // and 1234,56 pass, 1.234 passes as a grouped whole number, and 12.50 is refused rather
        // than taken for 1250.
        static const QRegularExpression italiana(QStringLiteral("^[+-]?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$"));
        const QString t = v.toString().trimmed();
        if (!italiana.match(t).hasMatch() || !gfLeggiEsatto(t, n))
            return false;
    } else {
        return false;
    }
    // Extra decimals are refused, not rounded away: with 2 decimals 10,005 differs from its
    // rounded value, while 10,500 equals it and passes. `n` may have been written even when the
    // result is false.
    return gfArrotondaEsatto(n, decimali) == n;
}

// "mm/aaaa", a month of a run of credits.
bool mese(const QJsonValue& v, QDate& d)
{
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = forma.match(v.toString().trimmed());
    if (!v.isString() || !m.hasMatch())
        return false;
    // The month is kept as its first day: 03/2024 becomes 1 March 2024. A month such as 13/2024
    // matches the form and fails as a QDate.
    d = QDate(m.captured(2).toInt(), m.captured(1).toInt(), 1);
    return d.isValid();
}

// The runs of monthly credits, appended to the movements as ordinary credits.
bool leggiPeriodici(const QJsonValue& valore, Pratica& p, LetturaFilePratica& l)
{
    if (!valore.isArray()) {
        l = nonValida(QStringLiteral("\"crediti_periodici\" deve essere un elenco [...]."));
        return false;
    }
    const QJsonArray serie = valore.toArray();
    for (int i = 0; i < serie.size(); ++i) {
        const QString dove = QStringLiteral("crediti periodici n. %1").arg(i + 1);
        const QJsonObject o = serie[i].toObject();
        const QString altra = chiaveSconosciuta(o, {QStringLiteral("dal"), QStringLiteral("al"), QStringLiteral("importo"),
                                                    QStringLiteral("giorno"), QStringLiteral("tredicesima"),
                                                    QStringLiteral("descrizione")});
        // toObject() on anything else gives an empty object, which has no unknown key; the test on
        // isObject() is what stops such an item.
        if (!serie[i].isObject() || !altra.isEmpty()) {
            l = nonValida(dove + QStringLiteral(": un oggetto con dal, al (mm/aaaa), importo, giorno, tredicesima, "
                                                "descrizione."));
            return false;
        }
        CreditiPeriodici c;
        if (!mese(o.value(QStringLiteral("dal")), c.dalMese) || !mese(o.value(QStringLiteral("al")), c.alMese)) {
            l = nonValida(dove + QStringLiteral(": \"dal\" e \"al\" devono essere mesi scritti come mm/aaaa."));
            return false;
        }
        if (!numero(o.value(QStringLiteral("importo")), 2, c.importo)) {
            l = nonValida(dove + QStringLiteral(": importo non valido in \"importo\" (come 1.234,56, al più 2 decimali)."));
            return false;
        }
        const QJsonValue giorno = o.value(QStringLiteral("giorno"));
        // The day is optional and, when absent, stays as CreditiPeriodici sets it. The cast to int
        // drops the fraction, so 27.5 becomes 27, differs and is refused; 27 is equal and goes on.
        if (!giorno.isUndefined()) {
            if (!giorno.isDouble() || giorno.toDouble() != static_cast<int>(giorno.toDouble())) {
                l = nonValida(dove + QStringLiteral(": \"giorno\" deve essere un numero intero da 1 a 31."));
                return false;
            }
            c.giorno = giorno.toInt();
        }
        const QJsonValue tredicesima = o.value(QStringLiteral("tredicesima"));
        // Only a missing key counts as false; a null is present, is no boolean and is refused.
        if (!tredicesima.isUndefined() && !tredicesima.isBool()) {
            l = nonValida(dove + QStringLiteral(": \"tredicesima\" deve essere true o false."));
            return false;
        }
        c.tredicesima = tredicesima.toBool(false);
        if (o.contains(QStringLiteral("descrizione")) && !o.value(QStringLiteral("descrizione")).isString()) {
            l = nonValida(dove + QStringLiteral(": \"descrizione\" deve essere un testo."));
            return false;
        }
        c.descrizione = o.value(QStringLiteral("descrizione")).toString();
        QVector<MovimentoPratica> crediti;
        QString errore;
        // The form is right by now, so a failure of the expansion is a refusal of the content,
        // with its own reason after the number of the run.
        if (!gfEspandiCreditiPeriodici(c, crediti, errore)) {
            l = rifiutata(dove + QStringLiteral(": ") + errore);
            return false;
        }
        p.movimenti += crediti;
    }
    return true;
}

// The keys of labour credits and debts of value; each only with its own nature.
bool leggiNatura(const QJsonObject& o, Pratica& p, LetturaFilePratica& l)
{
    // Without the key the nature stays as Pratica starts it. It has to be settled first, because
    // the checks below compare against it.
    const QJsonValue natura = o.value(QStringLiteral("natura"));
    if (!natura.isUndefined() && !gfNaturaDaCodice(natura.toString(), p.natura)) {
        l = nonValida(QStringLiteral("\"natura\" deve essere \"denaro\", \"lavoro\" o \"valore\"."));
        return false;
    }
    // Pairs a key with the one nature it belongs to. With "natura": "lavoro", a "danno" key stops
    // the reading, and the message names the nature it needs. Otherwise the calculation would
    // silently leave out something written in the file.
    const QVector<QPair<QString, NaturaPratica>> proprie{{QStringLiteral("dipendente_pubblico"), NaturaPratica::Lavoro},
                                                         {QStringLiteral("crediti_periodici"), NaturaPratica::Lavoro},
                                                         {QStringLiteral("danno"), NaturaPratica::Valore},
                                                         {QStringLiteral("interessi"), NaturaPratica::Valore},
                                                         {QStringLiteral("sentenza"), NaturaPratica::Valore}};
    for (const auto& [chiave, sua] : proprie)
        if (o.contains(chiave) && p.natura != sua) {
            l = nonValida(QStringLiteral("\"%1\" vale solo con \"natura\": \"%2\".").arg(chiave, gfCodiceNatura(sua)));
            return false;
        }
    if (p.natura == NaturaPratica::Lavoro) {
        const QJsonValue pubblico = o.value(QStringLiteral("dipendente_pubblico"));
        if (!pubblico.isUndefined() && !pubblico.isBool()) {
            l = nonValida(QStringLiteral("\"dipendente_pubblico\" deve essere true o false."));
            return false;
        }
        p.dipendentePubblico = pubblico.toBool(false);
        if (o.contains(QStringLiteral("crediti_periodici")) && !leggiPeriodici(o.value(QStringLiteral("crediti_periodici")), p, l))
            return false;
    }
    if (p.natura != NaturaPratica::Valore)
        return true;
    const QJsonValue interessi = o.value(QStringLiteral("interessi"));
    if (!interessi.isUndefined() && !gfPeriodicitaDaCodice(interessi.toString(), p.periodicita)) {
        l = nonValida(QStringLiteral("\"interessi\" deve essere \"annuale\" o \"mensile\"."));
        return false;
    }
    // A missing key gives an undefined value, which is not an object, so absence and a wrong type
    // get the same message with the expected shape.
    if (!o.value(QStringLiteral("danno")).isObject()) {
        l = nonValida(QStringLiteral("manca \"danno\": {\"importo\": \"100.000,00\", \"valori_al\": \"gg/mm/aaaa\", "
                                     "\"data_fatto\": \"gg/mm/aaaa\"}."));
        return false;
    }
    const QJsonObject danno = o.value(QStringLiteral("danno")).toObject();
    const QString altra = chiaveSconosciuta(danno, {QStringLiteral("importo"), QStringLiteral("valori_al"), QStringLiteral("data_fatto")});
    if (!altra.isEmpty()) {
        l = nonValida(QStringLiteral("danno: chiave sconosciuta \"%1\" (ammesse: importo, valori_al, data_fatto).").arg(altra));
        return false;
    }
    if (!numero(danno.value(QStringLiteral("importo")), 2, p.danno.importo)) {
        l = nonValida(QStringLiteral("danno: importo non valido in \"importo\" (come 100.000,00, al più 2 decimali)."));
        return false;
    }
    const QString dove = QStringLiteral("danno");
    // The || stops at the first bad date, with `l` already holding its message. `p` is the case
    // inside `l`, so a failing call has replaced that too and nothing may be read from `p`
    // afterwards.
    if (!data(danno.value(QStringLiteral("valori_al")), dove, QStringLiteral("valori_al"), p.danno.valoriAl, l)
        || !data(danno.value(QStringLiteral("data_fatto")), dove, QStringLiteral("data_fatto"), p.danno.dataFatto, l))
        return false;
    // "sentenza" is optional: its absence is a success, otherwise the date check decides the
    // result.
    return !o.contains(QStringLiteral("sentenza"))
        || data(o.value(QStringLiteral("sentenza")), QStringLiteral("sentenza"), QStringLiteral("sentenza"), p.sentenza, l);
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
            QStringLiteral("domanda_giudiziale"), QStringLiteral("imputazione"), QStringLiteral("al"), QStringLiteral("natura"),
            QStringLiteral("dipendente_pubblico"), QStringLiteral("crediti_periodici"), QStringLiteral("danno"),
            QStringLiteral("interessi"), QStringLiteral("sentenza")});
    if (!estranea.isEmpty())
        return nonValida(QStringLiteral("chiave sconosciuta: \"%1\" (ammesse: nome, note, movimenti, tasso, "
                                        "domanda_giudiziale, imputazione, al, natura, dipendente_pubblico, "
                                        "crediti_periodici, danno, interessi, sentenza).")
                             .arg(estranea));

    LetturaFilePratica l;
    // An alias of the case inside the result: filling `p` fills what is returned, and replacing
    // `l` replaces what `p` shows.
    Pratica& p = l.pratica;
    for (const auto& [chiave, destinazione] : {std::pair<QString, QString*>{QStringLiteral("nome"), &p.nome},
                                               {QStringLiteral("note"), &p.note}}) {
        if (!o.contains(chiave))
            continue;
        if (!o.value(chiave).isString())
            return nonValida(QStringLiteral("\"%1\" deve essere un testo.").arg(chiave));
        *destinazione = o.value(chiave).toString();
    }

    // Labour credits may come as runs only, a debt of value has its damage: no movement needed.
    const bool soloDenaro = o.value(QStringLiteral("natura")).isUndefined() || o.value(QStringLiteral("natura")).toString() == QLatin1String("denaro");
    // "natura" is not validated yet: an unknown code passes this test even without movements and
    // is stopped in leggiNatura.
    if (!o.contains(QStringLiteral("movimenti")) && soloDenaro)
        return nonValida(QStringLiteral("manca l'elenco \"movimenti\"."));
    if (o.contains(QStringLiteral("movimenti")) && !o.value(QStringLiteral("movimenti")).isArray())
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
    // Runs after the loop on the movements, so the expanded monthly credits follow those listed
    // one by one.
    if (!leggiNatura(o, p, l))
        return l;

    const QJsonValue tasso = o.value(QStringLiteral("tasso"));
    const QString ammessi =
        QStringLiteral("\"tasso\" deve essere \"legale\", \"moratori\", \"moratori-fino-2012\", {\"tipo\": \"DESCRIZIONE\"} "
                       "o {\"fisso\": \"3,5\"}.");
    // toString() is empty for an object, a null or a number, so these fall through the text cases;
    // an object is then tried below, while a null or a number reaches the final refusal.
    if (tasso.isUndefined() || tasso.toString() == QLatin1String("legale")) {
        p.tasso = SceltaTassoPratica::Legale;
    } else if (tasso.toString() == QLatin1String("moratori")) {
        p.tasso = SceltaTassoPratica::Moratori;
    } else if (tasso.toString() == QLatin1String("moratori-fino-2012")) {
        p.tasso = SceltaTassoPratica::MoratoriFino2012;
    } else if (tasso.isObject() && tasso.toObject().size() == 1 && tasso.toObject().value(QStringLiteral("tipo")).isString()) {
        // Reached only with "tipo" as the single key, so an object that also has "fisso" is
        // refused as ambiguous. The description is kept as written; here it is only checked not to
        // be blank, not looked up in the archive.
        p.tasso = SceltaTassoPratica::TipoArchivio;
        l.tipoTasso = tasso.toObject().value(QStringLiteral("tipo")).toString();
        if (l.tipoTasso.trimmed().isEmpty())
            return nonValida(ammessi);
    } else if (tasso.isObject() && tasso.toObject().size() == 1 && tasso.toObject().contains(QStringLiteral("fisso"))) {
        p.tasso = SceltaTassoPratica::Fisso;
        // Both ends are allowed: 0 and 100 pass, 3,5 passes, -1 and 100,5 do not, and 3,12345
        // fails on its fifth decimal.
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
    // Reached only when nothing above has returned, so Letta means that the whole file was read.
    l.esito = LetturaFilePratica::Letta;
    return l;
}

/*
 * Recognises and parses the command lines that update or report on the archive's data.
 * gfComandoDati makes a cheap first pass to see whether the line names one of these commands;
 * gfAnalizzaComandoDati then does the full parse and checks which options go with which command.
 * The first pass keeps its own list of options that take a value, which must agree with the
 * options declared in the second. Nothing here opens the archive or the network.
 */
#include "cli/ComandiDati.h"

#include "comune/Helpers.h"

#include <QCommandLineParser>
#include <QUrl>
#include <QRegularExpression>
#include <cstdio>

namespace {

const QString& kIstat = kComandoAggiornaIstat;
const QString& kBce = kComandoAggiornaBce;
const QString& kStato = kComandoStatoDati;

// Options that take a value: their value is not a command.
const QStringList kConValore{QStringLiteral("--archivio"), QStringLiteral("--url"), QStringLiteral("--fino")};

// The result starts in the Errore state, so setting the text is enough to make it a failure.
EsitoOpzioniDati errore(const QString& testo)
{
    EsitoOpzioniDati e;
    e.errore = testo;
    return e;
}

}  // namespace

// Finds the first bare word and compares it with the commands. For "--archivio a.db stato-dati" it
// passes over the option and its value, then answers true on stato-dati.
bool gfComandoDati(const QStringList& argomenti)
{
    for (int i = 0; i < argomenti.size(); ++i) {
        const QString& a = argomenti[i];
        if (kConValore.contains(a)) {
            // Passes over the value, and the loop's own step then leaves the pair behind. Without
            // it a.db would be taken for the command. The joined form --archivio=a.db is a single
            // word starting with a dash and needs no skip.
            ++i;
            continue;
        }
        if (!a.startsWith(QLatin1Char('-')))
            return a == kIstat || a == kBce || a == kStato;
    }
    return false;
}

EsitoOpzioniDati gfAnalizzaComandoDati(const QStringList& argomenti)
{
    QCommandLineParser parser;
    // Makes -json mean the same as --json instead of a bundle of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({QCommandLineOption(QStringLiteral("archivio"), QString(), QStringLiteral("percorso")),
                       QCommandLineOption(QStringLiteral("url"), QString(), QStringLiteral("indirizzo")),
                       QCommandLineOption(QStringLiteral("fino"), QString(), QStringLiteral("mese")),
                       QCommandLineOption(QStringLiteral("json")), QCommandLineOption(QStringLiteral("si"))});
    // The parser takes the first element for the program's name, so one is put in front; otherwise
    // the first real argument would be lost.
    if (!parser.parse(QStringList{QStringLiteral("corvatto-calc")} + argomenti))
        return errore(parser.errorText());
    const QStringList posizionali = parser.positionalArguments();
    if (posizionali.size() != 1)
        return errore(QStringLiteral("argomento inatteso: ") + posizionali.value(1));
    EsitoOpzioniDati esito;
    OpzioniDati& o = esito.opzioni;
    // The word is not compared with the command names here, so gfComandoDati must have answered
    // true beforehand.
    o.comando = posizionali.first();
    o.archivio = parser.value(QStringLiteral("archivio"));
    o.json = parser.isSet(QStringLiteral("json"));
    o.si = parser.isSet(QStringLiteral("si"));
    // An option that was not given passes; one that was given passes if the command is in the
    // list.
    const auto ammessa = [&](const QString& nome, const QStringList& comandi) {
        return !parser.isSet(nome) || comandi.contains(o.comando);
    };
    if (!ammessa(QStringLiteral("url"), {kIstat, kBce}) || !ammessa(QStringLiteral("si"), {kIstat, kBce}))
        return errore(QStringLiteral("--url e --si valgono solo per %1 e %2").arg(kIstat, kBce));
    if (!ammessa(QStringLiteral("fino"), {kIstat}))
        return errore(QStringLiteral("--fino vale solo per ") + kIstat);
    if (!ammessa(QStringLiteral("json"), {kStato}))
        return errore(QStringLiteral("--json vale solo per ") + kStato);
    if (parser.isSet(QStringLiteral("url"))) {
        o.url = parser.value(QStringLiteral("url"));
        const QUrl u(o.url, QUrl::StrictMode);
        if (!u.isValid() || (u.scheme() != QLatin1String("http") && u.scheme() != QLatin1String("https")) || u.host().isEmpty())
            return errore(QStringLiteral("indirizzo non valido per --url (serve http:// o https://): ") + o.url);
    }
    if (parser.isSet(QStringLiteral("fino"))) {
        static const QRegularExpression mese(QStringLiteral("^(\\d{4})-(\\d{2})$"));
        const auto m = mese.match(parser.value(QStringLiteral("fino")));
        // The month becomes its first day: 2024-03 gives 1 March 2024. The pattern lets 2024-13
        // through, but QDate then yields an invalid date and the check below refuses it.
        o.fino = m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1) : QDate();
        if (!gfNormalizzaData(o.fino).isValid())
            return errore(QStringLiteral("mese non valido per --fino (AAAA-MM): ") + parser.value(QStringLiteral("fino")));
    }
    // Reached when all the checks have passed; the earlier returns leave the state at Errore.
    esito.stato = EsitoOpzioniDati::Pronto;
    return esito;
}

// Plain text, not derived from the parser: a change to the options accepted above has to be
// repeated here by hand.
QString gfTestoUsoDati()
{
    return QStringLiteral(
        "Dati dell'archivio:\n"
        "  aggiorna-istat [--url INDIRIZZO] [--fino AAAA-MM] [--si]\n"
        "      aggiunge gli indici ISTAT (FOI senza tabacchi) pubblicati dopo l'ultimo mese\n"
        "      dell'archivio, dal servizio SDMX dell'ISTAT (o da INDIRIZZO, sua copia)\n"
        "  aggiorna-bce [--url INDIRIZZO] [--si]\n"
        "      aggiunge le variazioni del tasso BCE di rifinanziamento principale\n"
        "  stato-dati [--json]\n"
        "      ultimo mese degli indici, ultimo coefficiente di raccordo, ultimo periodo di ogni tasso\n"
        "  --si                 sostituisce i valori che la fonte ha rivisto (altrimenti restano) e\n"
        "                       accetta un indice che si scosta più del 15 % dal mese prima o un\n"
        "                       tasso più di 5 punti dal precedente (altrimenti nulla è scritto)\n");
}

/*
 * Turns the arguments of corvatto-calc, or one JSON request of a batch run, into an
 * OpzioniCalcolatrice or an Italian error text. Both entry points fill the same Lettura, a mode
 * name with raw values and switches, and interpreta then checks the names against the mode's table
 * and converts the values. The Qt parser that splits the command line is built from those same
 * tables, so an option is declared once for both sources. A command line with --batch stops before
 * interpreta, because the mode and its options belong to the single requests; only the archive and
 * the rounding rule are kept from it.
 */
#include "cli/OpzioniRiga.h"

#include "cli/ComandiDati.h"
#include "engine/BusinessRoulesManager.h"
#include "engine/CodiciCalcolo.h"

#include <QCommandLineParser>
#include <QHash>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSet>
#include <optional>

namespace {

// A new option has to be named in a mode's set (or in kGenerali) and also read in interpreta: the
// first alone makes it accepted and ignored, the second alone leaves it refused.
struct Modo {
    int32_t scheda;
    QSet<QString> opzioni;   // options of the mode
};

// Accepted beside every mode on the command line. A JSON request may use only three of them, as
// interpreta decides through conGenerali.
const QStringList kGenerali{QStringLiteral("archivio"), QStringLiteral("json"), QStringLiteral("lire"), QStringLiteral("si"),
                            QStringLiteral("batch"), QStringLiteral("pdf"), QStringLiteral("csv"), QStringLiteral("xlsx"),
                            QStringLiteral("arrotondamento")};
// This list says only which names take no value, not where they are allowed. A switch left out of
// it would be registered with the parser as needing a value.
const QStringList kInterruttori{QStringLiteral("json"), QStringLiteral("lire"), QStringLiteral("si"), QStringLiteral("batch"),
                                QStringLiteral("devalutazione"), QStringLiteral("dopo-2012")};

// The sets build on one another: interesse adds to comuni, and interesse-convenzionale adds to
// interesse. An option put in comuni therefore reaches all the modes, while one put in interesse
// reaches the two interest modes but not calcolo-inverso, which lists its own.
const QHash<QString, Modo>& modi()
{
    static const QSet<QString> comuni{QStringLiteral("decorrenza"), QStringLiteral("scadenza"), QStringLiteral("capitale")};
    static const QSet<QString> interesse =
        comuni + QSet<QString>{QStringLiteral("anno"), QStringLiteral("anatocismo"), QStringLiteral("maggior-danno")};
    static const QHash<QString, Modo> tabella{
        {QStringLiteral("rivalutazione"),
         {kSchedaRivalutazione,
          comuni + QSet<QString>{QStringLiteral("indice"), QStringLiteral("interessi"), QStringLiteral("tasso-imposto"),
                                 QStringLiteral("parziale"), QStringLiteral("devalutazione")}}},
        {QStringLiteral("interesse-legale"), {kSchedaInteresseLegale, interesse}},
        {QStringLiteral("interesse-convenzionale"),
         {kSchedaInteresseConvenzionale,
          interesse + QSet<QString>{QStringLiteral("tipo"), QStringLiteral("tasso-fisso"), QStringLiteral("dopo-2012")}}},
        {QStringLiteral("calcolo-inverso"),
         {kSchedaCalcoloInverso, comuni + QSet<QString>{QStringLiteral("montante"), QStringLiteral("anno"), QStringLiteral("anatocismo")}}},
    };
    return tabella;
}

using Voci = QList<QPair<QString, int32_t>>;

// The comparison is exact, case included. No match gives nullopt rather than a default code, so
// that the caller can report the wrong text.
std::optional<int32_t> scelta(const QString& valore, const Voci& voci)
{
    for (const auto& [testo, codice] : voci)
        if (valore == testo)
            return codice;
    return std::nullopt;
}

// Joins the accepted texts for error messages in table order: kIndici gives
// costo-vita|scala-mobile.
QString elenco(const Voci& voci)
{
    QStringList t;
    for (const auto& v : voci)
        t << v.first;
    return t.join(QLatin1Char('|'));
}

// An amount or rate in the program's number format, with at most `decimali` decimals.
std::optional<Esatto> numero(const QString& testo, int decimali)
{
    // A dot counts only as a thousands separator: 1.234,56 and 1234,56 both pass, 1.234 is one
    // thousand two hundred and thirty-four, and 1.5 is refused instead of being taken for a
    // decimal. The second branch admits a number that begins with the comma, such as ,5.
    static const QRegularExpression italiana(QStringLiteral("^[+-]?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$|^[+-]?,\\d+$"));
    const QString t = testo.trimmed();
    Esatto v;
    if (!italiana.match(t).hasMatch() || !gfLeggiEsatto(t, v))
        return std::nullopt;
    // Decimals are counted as typed, trailing zeros included. In 1.234,56 the comma is at index 5
    // of 8 characters, so 8 - 1 - 5 = 2; 1,500 has three and fails a limit of two.
    const int virgola = static_cast<int>(t.indexOf(QLatin1Char(',')));
    if (virgola >= 0 && t.size() - 1 - virgola > decimali)
        return std::nullopt;
    return v;
}

// In this and the following tables the text is what the user types and the code is what goes into
// OpzioniCalcolatrice. The order of the entries is the order in which error messages list them.
const Voci kIndici{{QStringLiteral("costo-vita"), kIndiceCostoVita}, {QStringLiteral("scala-mobile"), kIndiceScalaMobile}};
const Voci kInteressi{{QStringLiteral("nessuno"), kInteresseNonCalcolato},
                      {QStringLiteral("mensile"), kInteresseMensile},
                      {QStringLiteral("annuale"), kInteresseAnnuale},
                      {QStringLiteral("indice-medio"), kInteresseIndiceMedio},
                      {QStringLiteral("totale"), kInteresseTotalmenteRivalutato}};
const Voci kAnni{{QStringLiteral("360"), kAnnoCommerciale},
                 {QStringLiteral("365"), kAnnoCivile},
                 {QStringLiteral("366"), kAnnoCivileBisestile}};
const Voci kAnatocismi{{QStringLiteral("nessuno"), kAnatocismoNessuno},
                       {QStringLiteral("trimestrale"), kAnatocismoTrimestrale},
                       {QStringLiteral("semestrale"), kAnatocismoSemestrale},
                       {QStringLiteral("annuale"), kAnatocismoAnnuale}};
const Voci kMaggiorDanni{{QStringLiteral("nessuno"), kMaggiorDannoNessuno},
                         {QStringLiteral("costo-vita"), kMaggiorDannoCostoVita},
                         {QStringLiteral("scala-mobile"), kMaggiorDannoScalaMobile},
                         {QStringLiteral("titoli-stato"), kMaggiorDannoTitoliStato}};

// The options of a request, whatever they came from: names without dashes, in order.
struct Lettura {
    // Empty when no mode was given, which interpreta reports as its first error.
    QString modo;
    // Raw text, not yet checked in any way.
    QHash<QString, QString> valori;
    // Holds only the switches that were turned on. The command line sorts names between the two
    // containers by kInterruttori, but a JSON request sorts them by the type of the value, so
    // there a name can land on the wrong side until interpreta compares the two.
    QSet<QString> interruttori;
};

// The options in the result stay at their defaults, so callers must look at stato before using
// them.
EsitoArgomenti errore(const QString& testo)
{
    EsitoArgomenti esito;
    esito.stato = EsitoArgomenti::Errore;
    esito.errore = testo;
    return esito;
}

// The checks and conversions every request goes through, from the command line or --batch.
EsitoArgomenti interpreta(const Lettura& l, bool conGenerali)
{
    EsitoArgomenti esito;
    OpzioniCalcolatrice& o = esito.opzioni;
    if (l.modo.isEmpty())
        return errore(QStringLiteral("manca il modo"));
    // The mode is settled before anything else because the set of permitted options depends on it.
    const auto m = modi().constFind(l.modo);
    if (m == modi().constEnd())
        return errore(QStringLiteral("modo sconosciuto: ") + l.modo);
    const Modo& modo = m.value();
    o.scheda = modo.scheda;

    // Gathers the names from both containers, so that switches and valued options go through the
    // same checks below.
    QSet<QString> usate = l.interruttori;
    for (auto v = l.valori.cbegin(); v != l.valori.cend(); ++v)
        usate.insert(v.key());
    // The set has no fixed order, so when several options are wrong, which of them gets reported
    // is not fixed either.
    for (const QString& nome : usate) {
        // A --batch line may choose its own currency, answer and rounding rule; the rest is the run's.
        const bool generale = kGenerali.contains(nome)
            && (conGenerali || nome == QLatin1String("lire") || nome == QLatin1String("si")
                || nome == QLatin1String("arrotondamento"));
        if (!generale && !modo.opzioni.contains(nome))
            return errore(QStringLiteral("opzione non prevista per questo modo: --") + nome);
        // The two sides differ when the kind of the option and the way it was given disagree. In
        // JSON, "lire": "x" is a switch with a value, and "capitale": true is a valued option
        // without one.
        if (kInterruttori.contains(nome) != l.interruttori.contains(nome))
            return errore(kInterruttori.contains(nome) ? QStringLiteral("--%1 non vuole un valore").arg(nome)
                                                       : QStringLiteral("manca il valore di --") + nome);
    }
    o.json = l.interruttori.contains(QStringLiteral("json"));
    o.lire = l.interruttori.contains(QStringLiteral("lire"));
    o.si = l.interruttori.contains(QStringLiteral("si"));
    o.batch = l.interruttori.contains(QStringLiteral("batch"));
    o.archivio = l.valori.value(QStringLiteral("archivio"));
    o.pdf = l.valori.value(QStringLiteral("pdf"));
    o.csv = l.valori.value(QStringLiteral("csv"));
    o.xlsx = l.valori.value(QStringLiteral("xlsx"));
    // The member stays empty when the option is absent, which differs from naming the default rule
    // explicitly.
    if (l.valori.contains(QStringLiteral("arrotondamento"))) {
        o.arrotondamento = gfLeggiRegolaArrotondamento(l.valori.value(QStringLiteral("arrotondamento")));
        if (!o.arrotondamento)
            return errore(gfArrotondamentoNonValido(l.valori.value(QStringLiteral("arrotondamento"))));
    }
    if (o.batch && !(o.pdf.isEmpty() && o.csv.isEmpty() && o.xlsx.isEmpty()))
        return errore(QStringLiteral("--pdf, --csv e --xlsx non valgono con --batch"));

    // Only presence is checked here. The capital is converted further down, while the two dates
    // are passed on as typed, so a malformed date does not fail in this function.
    for (const QString& richiesta : {QStringLiteral("decorrenza"), QStringLiteral("scadenza"), QStringLiteral("capitale")})
        if (!l.valori.contains(richiesta))
            return errore(QStringLiteral("manca --") + richiesta);
    // The other modes have no montante in their sets, so it has already been refused there by the
    // check on names.
    if (o.scheda == kSchedaCalcoloInverso && !l.valori.contains(QStringLiteral("montante")))
        return errore(QStringLiteral("manca --montante"));

    o.decorrenza = l.valori.value(QStringLiteral("decorrenza"));
    o.scadenza = l.valori.value(QStringLiteral("scadenza"));
    // With --lire even 1000,00 is refused, because numero counts the decimals as written.
    const int decimali = o.lire ? 0 : 2;

    // An absent amount counts as success and leaves the destination alone; the loop below relies
    // on this for montante in the modes that do not have it. The limit is on the absolute value,
    // so a minus sign does not get round it.
    const auto importo = [&](const QString& nome, Esatto& destinazione) -> bool {
        if (!l.valori.contains(nome))
            return true;
        const auto v = numero(l.valori.value(nome), decimali);
        if (!v || abs(*v) > BusinessRoulesManager::importoMassimo())
            return false;
        destinazione = *v;
        return true;
    };
    // The user's text is the last argument of the message: a %1 or %2 typed inside it can then no
    // longer be replaced by a later arg call.
    for (const auto& [nome, destinazione] : {std::pair<QString, Esatto*>{QStringLiteral("capitale"), &o.capitale},
                                             {QStringLiteral("montante"), &o.montante}})
        if (!importo(nome, *destinazione))
            return errore(QStringLiteral("importo non valido per --%1 (fino a 999.999.999.999,99, con al più %2 decimali): %3")
                              .arg(nome)
                              .arg(decimali)
                              .arg(l.valori.value(nome)));

    // One row ties an option to its table of texts and to the field that receives the code, so a
    // further option with fixed values needs only a new row.
    struct Scelta {
        QString nome;
        const Voci* voci;
        int32_t* destinazione;
    };
    const Scelta scelte[] = {{QStringLiteral("indice"), &kIndici, &o.indice},
                             {QStringLiteral("interessi"), &kInteressi, &o.interessi},
                             {QStringLiteral("anno"), &kAnni, &o.durataAnno},
                             {QStringLiteral("anatocismo"), &kAnatocismi, &o.anatocismo},
                             {QStringLiteral("maggior-danno"), &kMaggiorDanni, &o.maggiorDanno}};
    for (const Scelta& s : scelte) {
        // Skipping leaves the default set in OpzioniCalcolatrice, for example 365 for durataAnno.
        if (!l.valori.contains(s.nome))
            continue;
        // A misspelt value is an error and never falls back to the default: --interessi mensil is
        // refused with the five accepted texts.
        const auto c = scelta(l.valori.value(s.nome), *s.voci);
        if (!c)
            return errore(QStringLiteral("valore non valido per --%1: %2 (ammessi: %3)")
                              .arg(s.nome, l.valori.value(s.nome), elenco(*s.voci)));
        *s.destinazione = *c;
    }

    // Accepts 0 and 100 themselves. Unlike importo it does not look for the option first, and an
    // absent one would read as empty text and fail, so callers test its presence beforehand.
    const auto percentuale = [&](const QString& nome, int decimaliAmmessi, Esatto& destinazione) -> bool {
        const auto v = numero(l.valori.value(nome), decimaliAmmessi);
        if (!v || sgn(*v) < 0 || *v > 100)
            return false;
        destinazione = *v;
        return true;
    };
    // The flag is needed besides the number because a rate of 0 is a valid choice and must stay
    // distinct from no rate at all.
    if (l.valori.contains(QStringLiteral("tasso-imposto"))) {
        if (!percentuale(QStringLiteral("tasso-imposto"), 2, o.tassoImposto))
            return errore(QStringLiteral("tasso non valido per --tasso-imposto (da 0 a 100, al più 2 decimali): ")
                          + l.valori.value(QStringLiteral("tasso-imposto")));
        o.tassoImpostoIndicato = true;
    }
    // Whole percentages only: 75 passes and 75,5 does not. Since the field already defaults to 75,
    // the flag alone tells that the option was given.
    if (l.valori.contains(QStringLiteral("parziale"))) {
        if (!percentuale(QStringLiteral("parziale"), 0, o.percentualeParziale))
            return errore(QStringLiteral("percentuale non valida per --parziale (da 0 a 100): ")
                          + l.valori.value(QStringLiteral("parziale")));
        o.parziale = true;
    }
    // Any rate the user types is taken (the window's list in steps of 0,25 is a help, not a rule).
    if (l.valori.contains(QStringLiteral("tasso-fisso")) && !percentuale(QStringLiteral("tasso-fisso"), 4, o.tassoFisso))
        return errore(QStringLiteral("tasso non valido per --tasso-fisso (da 0 a 100, al più 4 decimali): ")
                      + l.valori.value(QStringLiteral("tasso-fisso")));
    o.tipo = l.valori.value(QStringLiteral("tipo"));
    o.devalutazione = l.interruttori.contains(QStringLiteral("devalutazione"));
    o.dopo2012 = l.interruttori.contains(QStringLiteral("dopo-2012"));

    // Set last, once every check has passed; until then stato holds its initial Errore.
    esito.stato = EsitoArgomenti::Pronto;
    return esito;
}

// Registers the options of all modes together, since the mode is not known before parsing. An
// option of another mode thus gets past the parser, and interpreta can say that it does not fit
// this mode instead of calling it unknown.
QList<QCommandLineOption> opzioniRiga()
{
    QList<QCommandLineOption> opzioni;
    // A set, because the modes share names such as capitale and each must be registered once.
    QSet<QString> tutte;
    for (const Modo& m : modi())
        tutte += m.opzioni;
    for (const QString& g : kGenerali)
        tutte.insert(g);
    for (const QString& nome : tutte) {
        if (kInterruttori.contains(nome))
            opzioni << QCommandLineOption(nome);
        else
            opzioni << QCommandLineOption(nome, QString(), QStringLiteral("valore"));
    }
    // The three names are one option, so asking the parser about help also answers for -h and
    // --aiuto.
    opzioni << QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("aiuto")});
    return opzioni;
}

}  // namespace

// The text is written by hand and not derived from the tables above, so a change to a mode, an
// option or its accepted values has to be repeated here.
QString gfTestoUso()
{
    return QStringLiteral(
        "Uso: corvatto-calc [--archivio PERCORSO] [--json] [--lire] [--si] [--arrotondamento R] [--pdf F] [--csv F] [--xlsx F]\n"
        "                   MODO OPZIONI\n"
        "     corvatto-calc [--archivio PERCORSO] [--arrotondamento R] --batch   (una richiesta JSON per riga)\n"
        "\n"
        "Modi e opzioni (date gg/mm/aaaa, importi e tassi come 1.234,56;\n"
        "importi fino a 999.999.999.999,99):\n"
        "  rivalutazione --decorrenza D --scadenza D --capitale N\n"
        "      [--indice costo-vita|scala-mobile]\n"
        "      [--interessi nessuno|mensile|annuale|indice-medio|totale]\n"
        "      [--tasso-imposto P] [--parziale P] [--devalutazione]\n"
        "  interesse-legale --decorrenza D --scadenza D --capitale N\n"
        "      [--anno 360|365|366] [--anatocismo nessuno|trimestrale|semestrale|annuale]\n"
        "      [--maggior-danno nessuno|costo-vita|scala-mobile|titoli-stato]\n"
        "      (titoli-stato: rendimento dei titoli di Stato fino a 12 mesi, Cass. S.U. 19499/2008)\n"
        "  interesse-convenzionale  le opzioni di interesse-legale e\n"
        "      [--tipo DESCRIZIONE] [--tasso-fisso P] [--dopo-2012]\n"
        "  calcolo-inverso --decorrenza D --scadenza D --capitale N --montante N\n"
        "      [--anno 360|365|366] [--anatocismo nessuno|trimestrale|semestrale|annuale]\n"
        "      (--anno 366: 365 giorni, 366 per i giorni degli anni bisestili)\n"
        "  pratica --file PRATICA.json [--al D] [--bisestili-366]\n"
        "      (crediti, acconti e domanda giudiziale da un file: corvatto-calc pratica --help)\n"
        "\n"
        "  --archivio PERCORSO  archivio da usare (predefinito: quello di corvatto.ini)\n"
        "  --impostazioni FILE  file delle impostazioni da leggere al posto di corvatto.ini (vale per ogni comando)\n"
        "  --json               risultati in JSON\n"
        "  --lire               importi in lire (senza decimali)\n"
        "  --arrotondamento pari|eccesso\n"
        "                       le metà esatte all'intero pari (predefinito) o per eccesso\n"
        "                       (predefinito: [Calcolo] Arrotondamento di corvatto.ini)\n"
        "  --si                 risponde Si alle domande del calcolo (altrimenti No)\n"
        "  --pdf FILE           scrive anche il prospetto di calcolo in PDF, come la stampa della finestra\n"
        "  --csv FILE           scrive anche il dettaglio in CSV (punto e virgola, virgola decimale)\n"
        "  --xlsx FILE          scrive anche il dettaglio in XLSX, con metodo e fonti nel secondo foglio\n"
        "  --batch              legge una richiesta JSON per riga, scrive un risultato JSON per riga\n"
        "                       ({\"modo\": \"rivalutazione\", \"decorrenza\": \"01/01/1990\", ...}); una riga\n"
        "                       con \"arrotondamento\": \"eccesso\" (o \"pari\") sceglie la regola per sé\n"
        "  --devalutazione      accetta la devalutazione quando la decorrenza segue la scadenza\n"
        "  --tipo               tipologia di interesse: le prime lettere della descrizione\n"
        "                       (predefinita: la tipologia a tasso fisso)\n"
        "  --tasso-fisso P      tasso della tipologia a tasso fisso, da 0 a 100 (predefinito 5,00)\n"
        "  --dopo-2012          transazione conclusa dopo il 31/12/2012 (interessi moratori)\n"
        "\n")
        + gfTestoUsoDati()
        + QStringLiteral("\nEsito: 0 calcolo eseguito, 1 calcolo rifiutato, 2 uso errato.\n");
}

EsitoArgomenti gfAnalizzaArgomenti(const QStringList& argomenti)
{
    QCommandLineParser parser;
    // Makes -json mean --json; by default Qt would read it as the separate letters j, s, o and n.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(opzioniRiga());
    // Qt skips the first element as the program name, and the arguments arrive without it, so one
    // is put in front. Otherwise the first real argument would be lost.
    if (!parser.parse(QStringList{QStringLiteral("corvatto-calc")} + argomenti)) {
        if (!parser.unknownOptionNames().isEmpty())
            return errore(QStringLiteral("opzione sconosciuta: --") + parser.unknownOptionNames().constFirst());
        // The name is taken from between the quotes of Qt's own message, without its dashes:
        // '--capitale' gives capitale.
        static const QRegularExpression nome(QStringLiteral("'-*([^']+)'"));
        const auto m = nome.match(parser.errorText());
        return errore(QStringLiteral("manca il valore di --") + (m.hasMatch() ? m.captured(1) : QString()));
    }
    // Tested before the mode and the required options, so help works on its own, but after
    // parsing, so an unknown option beside it is still an error.
    if (parser.isSet(QStringLiteral("help"))) {
        EsitoArgomenti aiuto;
        aiuto.stato = EsitoArgomenti::Aiuto;
        return aiuto;
    }
    Lettura l;
    const QStringList posizionali = parser.positionalArguments();
    if (posizionali.size() > 1)
        return errore(QStringLiteral("argomento inatteso: ") + posizionali[1]);
    // Gives an empty text when there is no positional argument, which is the normal case with
    // --batch.
    l.modo = posizionali.value(0);
    QSet<QString> viste;
    // Qt lists a name once for each time it was typed, which is what makes repetitions visible.
    // Without this check the value typed last would win silently.
    for (const QString& nome : parser.optionNames()) {
        if (viste.contains(nome))
            return errore(QStringLiteral("opzione ripetuta: --") + nome);
        viste.insert(nome);
        if (kInterruttori.contains(nome))
            l.interruttori.insert(nome);
        else
            l.valori.insert(nome, parser.value(nome));
    }
    // Must come before interpreta, which would refuse the line for its missing mode.
    if (l.interruttori.contains(QStringLiteral("batch"))) {
        if (!l.modo.isEmpty())
            return errore(QStringLiteral("con --batch il modo va in ogni riga: ") + l.modo);
        // The archive and the rounding rule are the run's; a line may choose its own rule.
        for (const QString& nome : viste)
            if (nome != QLatin1String("batch") && nome != QLatin1String("archivio") && nome != QLatin1String("arrotondamento"))
                return errore(QStringLiteral("con --batch le opzioni vanno in ogni riga: --") + nome);
        EsitoArgomenti esito;
        esito.stato = EsitoArgomenti::Pronto;
        esito.opzioni.batch = true;
        esito.opzioni.archivio = l.valori.value(QStringLiteral("archivio"));
        // The same conversion as in interpreta, repeated because this path returns without calling
        // it.
        if (viste.contains(QStringLiteral("arrotondamento"))) {
            esito.opzioni.arrotondamento = gfLeggiRegolaArrotondamento(l.valori.value(QStringLiteral("arrotondamento")));
            if (!esito.opzioni.arrotondamento)
                return errore(gfArrotondamentoNonValido(l.valori.value(QStringLiteral("arrotondamento"))));
        }
        return esito;
    }
    return interpreta(l, true);
}

// A number becomes text with eight decimals and then loses its trailing zeros: 12.5 passes through
// 12,50000000 to 12,5. Left in place, the zeros would exceed the decimals allowed for an amount,
// and 360 would not match the text of --anno.
EsitoArgomenti gfAnalizzaRichiestaJson(const QJsonObject& richiesta)
{
    Lettura l;
    for (auto v = richiesta.constBegin(); v != richiesta.constEnd(); ++v) {
        const QString nome = v.key();
        if (nome == QLatin1String("modo")) {
            if (!v.value().isString())
                return errore(QStringLiteral("\"modo\" deve essere un testo"));
            l.modo = v.value().toString();
        } else if (v.value().isBool()) {
            // A false is the same as leaving the key out.
            if (v.value().toBool())
                l.interruttori.insert(nome);
        } else if (v.value().isString()) {
            l.valori.insert(nome, v.value().toString());
        } else if (v.value().isDouble()) {
            // A JSON number means the decimal it prints as.
            l.valori.insert(nome, gfFormattaEsatto(gfEsattoDaDouble(v.value().toDouble()), 8, false)
                                      .remove(QRegularExpression(QStringLiteral(",?0+$"))));
        } else {
            // Null, arrays and nested objects end here.
            return errore(QStringLiteral("valore non valido per \"%1\"").arg(nome));
        }
    }
    // Passing false refuses the options that belong to the whole run, such as archivio, json or
    // pdf.
    return interpreta(l, false);
}

// Shared by the command line, the batch run and the single requests, so the wording stays the same
// for all of them.
QString gfArrotondamentoNonValido(const QString& valore)
{
    return QStringLiteral("valore non valido per --arrotondamento: %1 (ammessi: pari|eccesso)").arg(valore);
}

// On failure valore keeps what it held before the call.
bool gfLeggiNumeroRiga(const QString& testo, int decimali, Esatto& valore)
{
    const auto v = numero(testo, decimali);
    if (v)
        valore = *v;
    return v.has_value();
}

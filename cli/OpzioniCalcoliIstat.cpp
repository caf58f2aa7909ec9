/*
 * Turns the command line of the four ISTAT calculations into checked options, or into the text of
 * the first error met. The mode is recognised first; the full analysis then runs a parser that
 * knows the options of all modes together, refuses those foreign to the chosen mode, converts the
 * values and finally checks which options must stand together. The order matters: the set of
 * options seen feeds every later test, and the number of decimals is fixed before any amount is
 * read. No calculation happens here.
 */
#include "cli/OpzioniCalcoliIstat.h"

#include "comune/Helpers.h"
#include "comune/LetturaMese.h"
#include "cli/ModoRiga.h"
#include "cli/OpzioniRiga.h"
#include "engine/BusinessRoulesManager.h"

#include <QCommandLineParser>
#include <QHash>
#include <QSet>

namespace {

const QStringList kModi{QStringLiteral("tfr"), QStringLiteral("canone"), QStringLiteral("assegno"), QStringLiteral("coefficienti")};
const QStringList kInterruttori{QStringLiteral("json"), QStringLiteral("lire"), QStringLiteral("biennale"), QStringLiteral("annuali")};
// An option of a mode must be listed here or among the switches above, and also in that mode's set
// below: missing here the parser does not know it, missing there it is refused as not meant for
// the mode.
const QStringList kConValore{QStringLiteral("archivio"), QStringLiteral("mese"),     QStringLiteral("anno"),
                             QStringLiteral("fondo"),    QStringLiteral("al"),       QStringLiteral("anticipo"),
                             QStringLiteral("canone"),   QStringLiteral("quota"),    QStringLiteral("richiesta"),
                             QStringLiteral("importo"),  QStringLiteral("dal"),      QStringLiteral("pdf"),
                             QStringLiteral("csv"),      QStringLiteral("xlsx"),     QStringLiteral("arrotondamento")};

// The options each mode takes beyond the general ones. The same name can serve several modes with
// different readings: "al" is a day for tfr and a month for assegno and coefficienti.
const QHash<QString, QSet<QString>>& opzioniDeiModi()
{
    static const QHash<QString, QSet<QString>> tabella{
        {QStringLiteral("tfr"),
         {QStringLiteral("mese"), QStringLiteral("anno"), QStringLiteral("fondo"), QStringLiteral("al"), QStringLiteral("anticipo")}},
        {QStringLiteral("canone"),
         {QStringLiteral("canone"), QStringLiteral("mese"), QStringLiteral("quota"), QStringLiteral("biennale"),
          QStringLiteral("richiesta")}},
        {QStringLiteral("assegno"), {QStringLiteral("importo"), QStringLiteral("dal"), QStringLiteral("al"), QStringLiteral("quota")}},
        {QStringLiteral("coefficienti"), {QStringLiteral("al"), QStringLiteral("dal"), QStringLiteral("annuali")}},
    };
    return tabella;
}

// Only the text is filled in; `Pronto` is set in one place, at the end of the analysis, after all
// checks have passed.
EsitoArgomentiIstat errore(const QString& testo)
{
    EsitoArgomentiIstat e;
    e.errore = testo;
    return e;
}

// Callers test the result with isValid(): text that gives no date is reported by them, with the
// name of the option.
QDate giorno(const QString& testo)
{
    return gfNormalizzaData(testo.trimmed());
}

QDate mese(const QString& testo)
{
    return gfLeggiMese(testo);
}

}  // namespace

bool gfModoCalcoloIstat(const QStringList& argomenti)
{
    // The default list holds only the common value options, so a mode's name must come before its
    // own: "--pdf a.pdf tfr" gives "tfr", but "--mese 01/2026 tfr" gives "01/2026", which is no
    // mode.
    return kModi.contains(gfModoRiga(argomenti));
}

EsitoArgomentiIstat gfAnalizzaCalcoloIstat(const QStringList& argomenti)
{
    QCommandLineParser parser;
    // One dash works as two, as in the search for the mode: "-mese" is the option "mese", not a
    // cluster of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QString& nome : kInterruttori)
        parser.addOption(QCommandLineOption(nome));
    for (const QString& nome : kConValore)
        parser.addOption(QCommandLineOption(nome, QString(), QStringLiteral("valore")));
    // parse() takes the first element as the program's name and skips it, so one is put in front;
    // without it the first real argument would be lost. Unlike process(), it returns on failure
    // and leaves the error to the caller.
    if (!parser.parse(QStringList{QStringLiteral("corvatto-calc")} + argomenti)) {
        if (!parser.unknownOptionNames().isEmpty())
            return errore(QStringLiteral("opzione sconosciuta: --") + parser.unknownOptionNames().constFirst());
        return errore(parser.errorText());
    }
    const QStringList posizionali = parser.positionalArguments();
    // The mode is the one free word allowed; a second one, such as a value left without its
    // option, is named in the error.
    if (posizionali.size() != 1)
        return errore(QStringLiteral("argomento inatteso: ") + posizionali.value(1));

    EsitoArgomentiIstat esito;
    OpzioniCalcoloIstat& o = esito.opzioni;
    o.modo = posizionali.constFirst();
    const QSet<QString>& ammesse = opzioniDeiModi().value(o.modo);
    QSet<QString> viste;
    // optionNames() lists an option once for each time it was written, which is how repetitions
    // show up. Only "anticipo" may recur, since a fund can have several advances; for the others
    // value() would silently keep the last one.
    for (const QString& nome : parser.optionNames()) {
        static const QSet<QString> generali{QStringLiteral("archivio"), QStringLiteral("json"), QStringLiteral("lire"),
                                            QStringLiteral("pdf"),      QStringLiteral("csv"),  QStringLiteral("xlsx"),
                                            QStringLiteral("arrotondamento")};
        const bool generale = generali.contains(nome);
        if (!generale && !ammesse.contains(nome))
            return errore(QStringLiteral("opzione non prevista per questo modo: --") + nome);
        if (viste.contains(nome) && nome != QLatin1String("anticipo"))
            return errore(QStringLiteral("opzione ripetuta: --") + nome);
        viste.insert(nome);
    }
    // Both helpers are usable only after the loop above has filled `viste`. An absent option has
    // an empty value, so `ha` is what tells absence from an empty text.
    const auto ha = [&](const char* nome) { return viste.contains(QLatin1String(nome)); };
    const auto valore = [&](const char* nome) { return parser.value(QLatin1String(nome)); };
    o.archivio = valore("archivio");
    o.file = {valore("pdf"), valore("csv"), valore("xlsx")};
    // "--pdf=" parses correctly with an empty value; it is stopped here, because an empty path
    // could not be told from an option not given.
    for (const char* nome : {"pdf", "csv", "xlsx"})
        if (ha(nome) && valore(nome).trimmed().isEmpty())
            return errore(QStringLiteral("--%1 vuole il percorso del file").arg(QLatin1String(nome)));
    if (ha("arrotondamento")) {
        o.arrotondamento = gfLeggiRegolaArrotondamento(valore("arrotondamento"));
        if (!o.arrotondamento)
            return errore(gfArrotondamentoNonValido(valore("arrotondamento")));
    }
    o.json = ha("json");
    // Set before the amounts, since the reading of fund, rent, cheque and advances all depends on
    // it: no decimals in lire, two otherwise.
    o.decimali = ha("lire") ? 0 : 2;
    o.biennale = ha("biennale");
    o.annuali = ha("annuali");

    // Writes the destination only when the amount is readable, above zero and not over the
    // maximum, which is itself accepted.
    const auto importo = [&](const char* nome, Esatto& destinazione) -> bool {
        Esatto v;
        if (!gfLeggiNumeroRiga(valore(nome), o.decimali, v) || sgn(v) <= 0 || v > BusinessRoulesManager::importoMassimo())
            return false;
        destinazione = v;
        return true;
    };
    const QString testoImporto = QStringLiteral("importo non valido per --%1 (maggiore di zero, fino a 999.999.999.999,99, con al "
                                                "più %2 decimali): %3");
    for (const char* nome : {"fondo", "canone", "importo"}) {
        // The last branch takes whatever is not "fondo" or "canone", so a name added to the loop
        // needs its own case or it would overwrite `importo`.
        Esatto* destinazione = QLatin1String(nome) == QLatin1String("fondo")    ? &o.fondo
                             : QLatin1String(nome) == QLatin1String("canone") ? &o.canone
                                                                               : &o.importo;
        if (ha(nome) && !importo(nome, *destinazione))
            return errore(testoImporto.arg(QLatin1String(nome)).arg(o.decimali).arg(valore(nome)));
    }
    o.fondoIndicato = ha("fondo");

    // --al is a day for a severance fund, a month elsewhere.
    const bool alGiorno = o.modo == QLatin1String("tfr");
    if (ha("al")) {
        o.al = alGiorno ? giorno(valore("al")) : mese(valore("al"));
        if (!o.al.isValid())
            return errore(QStringLiteral("data non valida per --al (%1): %2")
                              .arg(alGiorno ? QStringLiteral("gg/mm/aaaa") : QStringLiteral("mm/aaaa"), valore("al")));
    }
    for (const char* nome : {"mese", "dal"}) {
        if (!ha(nome))
            continue;
        QDate& destinazione = QLatin1String(nome) == QLatin1String("mese") ? o.mese : o.dal;
        destinazione = mese(valore(nome));
        if (!destinazione.isValid())
            return errore(QStringLiteral("mese non valido per --%1 (mm/aaaa): %2").arg(QLatin1String(nome), valore(nome)));
    }
    if (ha("richiesta")) {
        o.richiesta = giorno(valore("richiesta"));
        if (!o.richiesta.isValid())
            return errore(QStringLiteral("data non valida per --richiesta (gg/mm/aaaa): ") + valore("richiesta"));
    }
    if (ha("anno")) {
        bool ok = false;
        o.anno = valore("anno").toInt(&ok);
        // A number is not enough: 1 January of that year must also be a date the program accepts.
        // Year 0 fails, as QDate has no such year.
        if (!ok || !gfNormalizzaData(QDate(o.anno, 1, 1)).isValid())
            return errore(QStringLiteral("anno non valido per --anno: ") + valore("anno"));
    }
    for (const QString& anticipo : parser.values(QStringLiteral("anticipo"))) {
        // Split at the first colon: "10/04/2026:2.000,00" has it at position 10, giving the day
        // from the first ten characters and the amount from position 11 on. With no colon the
        // index is -1, and the test below refuses the text before reading an amount.
        const qsizetype duepunti = anticipo.indexOf(QLatin1Char(':'));
        AnticipoTfr a;
        a.data = giorno(anticipo.left(duepunti));
        if (duepunti < 0 || !a.data.isValid() || !gfLeggiNumeroRiga(anticipo.mid(duepunti + 1), o.decimali, a.importo)
            || sgn(a.importo) <= 0 || a.importo > BusinessRoulesManager::importoMassimo())
            return errore(QStringLiteral("anticipo non valido (gg/mm/aaaa:importo, es. 10/04/2026:2.000,00): ") + anticipo);
        o.anticipi.push_back(a);
    }

    // The default share of a rent, kept as an exact fraction; an explicit --quota replaces it
    // below, and 75 gives the same 3/4.
    if (o.modo == QLatin1String("canone"))
        o.quota = gfFrazione(3, 4);
    if (ha("quota")) {
        Esatto p;
        const bool fissa = o.modo == QLatin1String("canone");
        // A rent takes a whole percentage, 75 or 100 only; the cheque takes one above 0 and up to
        // 100, read with two decimals. The limits apply to the percentage, before the division: 80
        // becomes 4/5.
        const bool valida = gfLeggiNumeroRiga(valore("quota"), fissa ? 0 : 2, p)
                            && (fissa ? (p == 75 || p == 100) : (sgn(p) > 0 && p <= 100));
        if (!valida)
            return errore(fissa ? QStringLiteral("valore non valido per --quota: %1 (ammessi: 75|100)").arg(valore("quota"))
                                : QStringLiteral("percentuale non valida per --quota (oltre 0, fino a 100): ") + valore("quota"));
        o.quota = p / 100;
    }

    // What each mode cannot do without.
    if (o.modo == QLatin1String("tfr")) {
        // The three are alternatives, so none and two are equally refused: --mese with --anno
        // counts 2.
        const int scelte = (ha("mese") ? 1 : 0) + (ha("anno") ? 1 : 0) + (ha("fondo") ? 1 : 0);
        if (scelte != 1)
            return errore(QStringLiteral("tfr vuole una sola tra --mese, --anno e --fondo"));
        // The two go together: the inequality holds when exactly one is present, and the text then
        // depends on which. "tfr --mese 01/2026 --al 31/12/2026" passes the count above and stops
        // here.
        if (ha("fondo") != ha("al"))
            return errore(ha("fondo") ? QStringLiteral("manca --al") : QStringLiteral("--al va con --fondo"));
        if (!o.anticipi.isEmpty() && !ha("fondo"))
            return errore(QStringLiteral("--anticipo va con --fondo"));
    } else {
        // Checked in this order, so the error names the first one missing: "assegno --importo 500"
        // reports --dal, not --al.
        const QList<const char*> richieste = o.modo == QLatin1String("canone")    ? QList<const char*>{"canone", "mese"}
                                           : o.modo == QLatin1String("assegno") ? QList<const char*>{"importo", "dal", "al"}
                                                                                 : QList<const char*>{"al"};
        for (const char* nome : richieste)
            if (!ha(nome))
                return errore(QStringLiteral("manca --") + QLatin1String(nome));
    }
    esito.stato = EsitoArgomentiIstat::Pronto;
    return esito;
}

QString gfTestoUsoCalcoliIstat()
{
    // The text is not built from the option tables: a new option, or a changed default such as the
    // 75% share, must be updated here by hand.
    return QStringLiteral(
        "\n"
        "Calcoli ISTAT correnti (indice FOI; mesi mm/aaaa, date gg/mm/aaaa; anche con --pdf, --csv, --xlsx\n"
        "e --arrotondamento):\n"
        "  tfr --mese MM/AAAA            coefficiente di rivalutazione del TFR del mese\n"
        "  tfr --anno AAAA               coefficienti dei mesi dell'anno\n"
        "  tfr --fondo N --al GG/MM/AAAA [--anticipo GG/MM/AAAA:N ...]\n"
        "                                rivalutazione del fondo al 31/12 dell'anno prima, imposta 17%, netto\n"
        "  canone --canone N --mese MM/AAAA [--quota 75|100] [--biennale] [--richiesta GG/MM/AAAA]\n"
        "                                aggiornamento del canone (predefinito 75%, annuale)\n"
        "  assegno --importo N --dal MM/AAAA --al MM/AAAA [--quota P]\n"
        "                                adeguamento annuo dell'assegno e arretrati (predefinito 100%)\n"
        "  coefficienti --al MM/AAAA [--annuali] [--dal MM/AAAA]\n"
        "                                coefficienti di rivalutazione da ogni mese (o anno) al mese scelto\n");
}

/*
 * Runs the calculation of one case file from the command line, from parsing the options to
 * printing the result and writing the export files. The command line and the file are checked
 * first, then the archive is opened, and after that the rate types are resolved and the
 * calculation runs. The outcome is told by the exit status: wrong usage and invalid files give one
 * code, refusals and failed output another. Money cases are laid out by the functions here, and
 * the other kinds go to the revalued-case writers. Opening the archive and writing the output are
 * left to the services passed in.
 */
#include "cli/ComandoPratica.h"

#include "comune/Helpers.h"
#include "engine/CalcoloPratica.h"
#include "cli/EsportazioniComandi.h"
#include "cli/FilePratica.h"
#include "cli/LetturaFile.h"
#include "cli/ModoRiga.h"
#include "cli/OpzioniRiga.h"
#include "comune/RegolaArrotondamento.h"
#include "cli/UscitaPraticaRivalutata.h"
#include "records/TipiTassoPratica.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

namespace {

// These values are the exit statuses promised by the last line of the usage text, so they must
// change together with it.
constexpr int kCalcolato = 0;
constexpr int kRifiutato = 1;
constexpr int kUsoErrato = 2;
// Shared by the printed amounts, the calculation request and the exported files, so that the three
// agree on the cents.
constexpr int kDecimali = 2;

// Messages go to standard error as UTF-8, which keeps them out of the results.
void scriviErrore(const QString& testo)
{
    std::fprintf(stderr, "%s\n", testo.toUtf8().constData());
}

// Prints the reason followed by the whole usage text and returns the status, so a caller can
// report and leave in one statement.
int usoErrato(const QString& motivo)
{
    std::fprintf(stderr, "corvatto-calc: %s\n\n%s", motivo.toUtf8().constData(), gfTestoUsoPratica().toUtf8().constData());
    return kUsoErrato;
}

QString importo(const Esatto& v)
{
    return gfFormattaEsatto(v, kDecimali);
}

// The text of what is still owed after a movement. The caller decides about the excess for the
// whole table, so a zero excess is still printed when another row has one.
QString residuo(const RigaPratica& r, const QDate& data, bool conEccedenza)
{
    QString t = QStringLiteral("residuo al %1: capitale %2, interessi %3")
                    .arg(gfFormattaData(data), importo(r.capitaleResiduo), importo(r.interessiResidui));
    if (conEccedenza)
        t += QStringLiteral(", eccedenza ") + importo(r.eccedenza);
    return t;
}

// Builds the plain-text table: a heading with the terms of the calculation, then the rows in the
// order the engine gave them, then the totals. Interest segments take one line, movements two. The
// optional heading lines appear when the case has a name or a date of judicial claim.
QString testoRisultato(const Pratica& p, const RisultatoPratica& x)
{
    // One row with an excess left over or used up is enough to show the excess on all the residual
    // lines, which keeps them uniform.
    const bool conEccedenza = std::any_of(x.righe.cbegin(), x.righe.cend(),
                                          [](const RigaPratica& r) { return sgn(r.eccedenza) > 0 || sgn(r.eccedenzaUsata) > 0; });
    QString t;
    if (!p.nome.isEmpty())
        t += QStringLiteral("Pratica: ") + p.nome + QLatin1Char('\n');
    t += QStringLiteral("Tasso: ") + gfTestoSceltaTasso(p) + QLatin1Char('\n');
    t += QStringLiteral("Imputazione dei pagamenti: ") + gfTestoImputazione(p.imputazione) + QLatin1Char('\n');
    if (p.domandaGiudiziale.isValid())
        t += QStringLiteral("Domanda giudiziale: ") + gfFormattaData(p.domandaGiudiziale) + QLatin1Char('\n');
    t += QStringLiteral("Calcolo al: ") + gfFormattaData(x.al) + QStringLiteral("\n\n");

    // Widths of the segment columns, so that the figures line up.
    int larghezzaCapitale = 0, larghezzaInteressi = 0;
    // A first pass over the segments alone, because movement amounts are not set in these columns.
    // Capitals of 6 and 8 characters give a width of 8, and the shorter one is padded with two
    // blanks.
    for (const RigaPratica& r : x.righe)
        if (r.genere == RigaPratica::Genere::Segmento) {
            larghezzaCapitale = std::max(larghezzaCapitale, static_cast<int>(importo(r.capitale).size()));
            larghezzaInteressi = std::max(larghezzaInteressi, static_cast<int>(importo(r.interessi).size()));
        }
    // Ten blanks match the length of a gg/mm/aaaa date, so the segment and residual lines are
    // indented to the text that follows a movement's date.
    const QString rientro(10, QLatin1Char(' '));
    for (const RigaPratica& r : x.righe) {
        // Each arg call fills the lowest markers still open, so the calls must follow the marker
        // numbers. The rate description goes last because it is free text: put in earlier, a "%9"
        // inside it would be taken for a marker. A capital of 10,000 at 5 % for 73 days over 365
        // reads as 100 of interest.
        if (r.genere == RigaPratica::Genere::Segmento) {
            // capitale x tasso % x giorni / anno, as a reader recomputes it.
            t += QStringLiteral("%1  dal %2 al %3 %4 gg  %5 x %6 % x %7/%8 = %9  %10\n")
                     .arg(rientro, gfFormattaData(r.dal), gfFormattaData(r.al))
                     .arg(r.giorni, 4)
                     .arg(importo(r.capitale), larghezzaCapitale)
                     .arg(gfFormattaEsatto(r.tasso, 2), 5)
                     .arg(r.giorni, 3)
                     .arg(r.divisore)
                     .arg(importo(r.interessi), larghezzaInteressi)
                     .arg(r.descrizioneTasso);
            continue;
        }
        // Movement rows are assembled by appending, so the user's description is not passed
        // through arg and a percent sign in it stays as typed.
        QString movimento = gfTestoTipoMovimento(r.tipo) + QStringLiteral(" n. ") + QString::number(r.numero);
        if (!r.descrizione.isEmpty())
            movimento += QStringLiteral(" \"") + r.descrizione + QLatin1Char('"');
        movimento += QStringLiteral(" ") + importo(r.importo);
        // Only a payment is divided between interest and capital; a credit has no such split to
        // show. Both values go into one arg call, which replaces the two markers together.
        if (r.tipo == TipoMovimento::Acconto)
            movimento += QStringLiteral(": agli interessi %1, al capitale %2").arg(importo(r.imputatoInteressi), importo(r.imputatoCapitale));
        // Shown when part of an earlier excess was set against this movement; a zero is left out
        // instead of being printed.
        if (sgn(r.eccedenzaUsata) > 0)
            movimento += QStringLiteral(", meno l'eccedenza di %1").arg(importo(r.eccedenzaUsata));
        t += gfFormattaData(r.data) + QStringLiteral("  ") + movimento + QLatin1Char('\n');
        t += rientro + QStringLiteral("  ") + residuo(r, r.data, conEccedenza) + QLatin1Char('\n');
    }

    // A vector of pairs keeps the totals in the order written here, which a map keyed by label
    // would not.
    const QVector<QPair<QString, Esatto>> totali{{QStringLiteral("Capitale residuo"), x.capitaleResiduo},
                                                 {QStringLiteral("Interessi maturati"), x.interessiMaturati},
                                                 {QStringLiteral("Interessi pagati"), x.interessiPagati},
                                                 {QStringLiteral("Interessi residui"), x.interessiResidui},
                                                 {QStringLiteral("Totale dovuto"), x.totaleDovuto},
                                                 {QStringLiteral("Eccedenza"), x.eccedenza}};
    return t + gfTestoTotaliPratica(x, totali, 20);
}

// JSON counterpart of the text table: the rows are converted one by one in the engine's order and
// handed over to be wrapped with the totals. The exact values are passed on without going through
// the text formatting above.
QJsonObject oggettoRisultato(const RisultatoPratica& x)
{
    QJsonArray righe;
    for (const RigaPratica& r : x.righe)
        righe.append(gfJsonRigaPratica(r));
    return gfJsonTotaliPratica(x, righe);
}

}  // namespace

bool gfRigaPratica(const QStringList& argomenti)
{
    return gfModoRiga(argomenti) == QLatin1String("pratica");
}

// Serves two ends: it answers --help as normal output and follows the reason on standard error
// when the usage is wrong.
QString gfTestoUsoPratica()
{
    return QStringLiteral(
        "Uso: corvatto-calc [--archivio PERCORSO] [--json] pratica --file PRATICA.json [--al GG/MM/AAAA]\n"
        "                   [--bisestili-366] [--arrotondamento pari|eccesso] [--pdf F] [--csv F] [--xlsx F]\n"
        "\n"
        "  --file PRATICA.json  la pratica: {\"nome\": \"...\", \"movimenti\": [{\"data\": \"gg/mm/aaaa\",\n"
        "                       \"tipo\": \"credito\"|\"acconto\", \"importo\": \"1.234,56\", \"descrizione\": \"...\"}],\n"
        "                       \"tasso\": \"legale\"|\"moratori\"|\"moratori-fino-2012\"|{\"tipo\": \"DESCRIZIONE\"}|\n"
        "                       {\"fisso\": \"3,5\"}, \"domanda_giudiziale\": \"gg/mm/aaaa\",\n"
        "                       \"imputazione\": \"interessi-prima\"|\"capitale-prima\", \"al\": \"gg/mm/aaaa\",\n"
        "                       \"natura\": \"denaro\"|\"lavoro\"|\"valore\"}\n"
        "                       crediti di lavoro: \"dipendente_pubblico\": true|false, \"crediti_periodici\":\n"
        "                       [{\"dal\": \"mm/aaaa\", \"al\": \"mm/aaaa\", \"importo\": \"1.500,00\", \"giorno\": 27,\n"
        "                       \"tredicesima\": true|false, \"descrizione\": \"...\"}]\n"
        "                       debito di valore: \"danno\": {\"importo\": \"100.000,00\", \"valori_al\": \"gg/mm/aaaa\",\n"
        "                       \"data_fatto\": \"gg/mm/aaaa\"}, \"interessi\": \"annuale\"|\"mensile\",\n"
        "                       \"sentenza\": \"gg/mm/aaaa\"; gli acconti sono movimenti \"acconto\"\n"
        "  --al GG/MM/AAAA      data del calcolo (al posto di \"al\" del file)\n"
        "  --bisestili-366      i giorni degli anni bisestili divisi per 366 (altrimenti 365)\n"
        "  --arrotondamento pari|eccesso\n"
        "                       le metà esatte del centesimo all'intero pari (predefinito) o per eccesso;\n"
        "                       senza, vale la scelta delle impostazioni\n"
        "  --json               risultati in JSON\n"
        "  --pdf FILE           scrive anche il prospetto di calcolo in PDF, come la stampa della finestra\n"
        "  --csv FILE           scrive anche il dettaglio in CSV (punto e virgola, virgola decimale)\n"
        "  --xlsx FILE          scrive anche il dettaglio in XLSX, con metodo e fonti nel secondo foglio\n"
        "\n"
        "Esito: 0 calcolo eseguito, 1 calcolo rifiutato, 2 uso errato o file non valido.\n");
}

// The steps go from cheap to costly. Mistakes in the options or the file are reported before the
// archive is touched, and a run that gets past them opens it once. Each failure returns at once
// with its status, so later steps can rely on what was checked earlier.
int gfComandoPratica(const QStringList& argomenti, const ServiziCalcolatrice& servizi)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QString valore = QStringLiteral("valore");
    parser.addOptions({QCommandLineOption(QStringLiteral("archivio"), QString(), valore),
                       QCommandLineOption(QStringLiteral("file"), QString(), valore),
                       QCommandLineOption(QStringLiteral("al"), QString(), valore),
                       QCommandLineOption(QStringLiteral("pdf"), QString(), valore),
                       QCommandLineOption(QStringLiteral("csv"), QString(), valore),
                       QCommandLineOption(QStringLiteral("xlsx"), QString(), valore),
                       QCommandLineOption(QStringLiteral("arrotondamento"), QString(), valore),
                       QCommandLineOption(QStringLiteral("json")), QCommandLineOption(QStringLiteral("bisestili-366")),
                       QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("aiuto")})});
    // An unknown option gets its own message, naming the first one and this mode; other parse
    // errors, such as a missing value, use the parser's text.
    if (!parser.parse(QStringList{QStringLiteral("corvatto-calc")} + argomenti)) {
        if (!parser.unknownOptionNames().isEmpty())
            return usoErrato(QStringLiteral("opzione non prevista per il modo pratica: --") + parser.unknownOptionNames().constFirst());
        return usoErrato(parser.errorText());
    }
    // Tested before the required arguments, so help works without --file. Asking by "help" also
    // covers -h and --aiuto, which are names of the same option.
    if (parser.isSet(QStringLiteral("help")))
        return servizi.scrivi(gfTestoUsoPratica().toUtf8()) ? kCalcolato : kRifiutato;
    // The one bare word allowed is the mode itself. In "pratica altro" the word at index 1, altro,
    // is the one reported.
    if (parser.positionalArguments().size() != 1)
        return usoErrato(QStringLiteral("argomento inatteso: ") + parser.positionalArguments().value(1));
    // The parser accepts repeats and value() would quietly return the last one. optionNames()
    // lists an option once for each time it was given, so two --al options give a count of 2 and
    // are refused.
    for (const QString& nome : parser.optionNames())
        if (parser.optionNames().count(nome) > 1)
            return usoErrato(QStringLiteral("opzione ripetuta: --") + nome);
    if (!parser.isSet(QStringLiteral("file")))
        return usoErrato(QStringLiteral("manca --file"));
    // An export that was not asked for is an empty path in this structure.
    const FileEsportazioni esportazioni{parser.value(QStringLiteral("pdf")), parser.value(QStringLiteral("csv")),
                                        parser.value(QStringLiteral("xlsx"))};
    // Since an empty path means "not asked for", an option given with a blank path would silently
    // write nothing; it is refused here instead.
    for (const QString& nome : {QStringLiteral("pdf"), QStringLiteral("csv"), QStringLiteral("xlsx")})
        if (parser.isSet(nome) && parser.value(nome).trimmed().isEmpty())
            return usoErrato(QStringLiteral("--%1 vuole il percorso del file").arg(nome));

    // Stays empty when the option is absent, which later leaves the rule of the settings in force.
    std::optional<RegolaArrotondamento> arrotondamento;
    if (parser.isSet(QStringLiteral("arrotondamento"))) {
        arrotondamento = gfLeggiRegolaArrotondamento(parser.value(QStringLiteral("arrotondamento")));
        if (!arrotondamento)
            return usoErrato(gfArrotondamentoNonValido(parser.value(QStringLiteral("arrotondamento"))));
    }

    const QString file = parser.value(QStringLiteral("file"));
    QByteArray contenuto;
    // A file that cannot be read counts as wrong usage, like a file with invalid content, and so
    // ends with status 2.
    if (QString errore; !gfLeggiFileLimitato(file, contenuto, errore))
        return usoErrato(errore);
    const LetturaFilePratica letta = gfLeggiFilePratica(contenuto);
    if (letta.esito == LetturaFilePratica::NonValida)
        return usoErrato(file + QStringLiteral(": ") + letta.errore);
    // The reader tells two failures apart. An invalid file gets the usage text and status 2; a
    // file it refuses gets just the reason and status 1, since repeating the usage would not help.
    if (letta.esito == LetturaFilePratica::Rifiutata) {
        scriviErrore(file + QStringLiteral(": ") + letta.errore);
        return kRifiutato;
    }

    // Works on a copy of the case, so the rate type resolved further down is written into the
    // request and not into what was read.
    RichiestaPratica richiesta;
    richiesta.pratica = letta.pratica;
    richiesta.anniBisestili366 = parser.isSet(QStringLiteral("bisestili-366"));
    richiesta.decimali = kDecimali;
    if (parser.isSet(QStringLiteral("al"))) {
        // The form is checked apart from the date. Text of another shape, such as 2024-03-01, is
        // wrong usage (2); text of the right shape that gives no valid date is a refusal (1).
        static const QRegularExpression forma(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
        const QString al = parser.value(QStringLiteral("al")).trimmed();
        if (!forma.match(al).hasMatch())
            return usoErrato(QStringLiteral("--al vuole una data gg/mm/aaaa: ") + al);
        richiesta.al = gfNormalizzaData(al);
        if (!richiesta.al.isValid()) {
            scriviErrore(QStringLiteral("Data del calcolo non valida: ") + al);
            return kRifiutato;
        }
    } else if (!richiesta.pratica.calcoloAl.isValid()) {
        // Without --al the date must come from the file. It stays in the case itself and
        // richiesta.al is left unset.
        return usoErrato(QStringLiteral("manca la data del calcolo: \"al\" nel file o --al"));
    }

    // No message here: the service has already shown the reason when it returns false.
    if (!servizi.apriArchivio(parser.value(QStringLiteral("archivio"))))
        return kRifiutato;
    // Opening the archive applied the settings' rule; the command line's comes over it.
    if (arrotondamento)
        gfImpostaRegolaArrotondamento(*arrotondamento);
    // The ids of the late-payment types are asked for after the archive is open and are set
    // whatever rate the case uses.
    const TipiTassoPratica tipi = gfTipiTassoPratica();
    richiesta.idMoratori = tipi.idMoratori;
    richiesta.idMoratoriFino2012 = tipi.idMoratoriFino2012;
    // A type named by its description has to be looked up, so this usage error can come up only
    // after the archive is open. On success both the id and the description in the request are
    // filled.
    if (!letta.tipoTasso.isEmpty()) {
        QString errore;
        if (!gfTipoTassoPerTesto(letta.tipoTasso, richiesta.pratica.idTassoInteresse, richiesta.pratica.descrizioneTipo, errore))
            return usoErrato(errore);
    }

    const RisultatoPratica risultato = gfCalcolaPratica(richiesta);
    // The engine reports a refusal in the result itself; nothing has been printed or exported at
    // this point.
    if (!risultato.esito.riuscito) {
        scriviErrore(risultato.esito.testo);
        return kRifiutato;
    }
    QByteArray uscita;
    // The nature of the case picks the writer for both output forms, so JSON and text change
    // layout together.
    const bool denaro = richiesta.pratica.natura == NaturaPratica::Denaro;
    if (parser.isSet(QStringLiteral("json"))) {
        uscita = QJsonDocument(denaro ? oggettoRisultato(risultato) : gfJsonPraticaRivalutata(risultato))
                     .toJson(QJsonDocument::Indented);
    } else {
        // In text mode the warnings go to standard error ahead of the table, which stays free of
        // them.
        for (const QString& a : risultato.avvisi)
            scriviErrore(a);
        uscita = (denaro ? testoRisultato(richiesta.pratica, risultato)
                         : gfTestoPraticaRivalutata(richiesta.pratica, risultato))
                     .toUtf8();
    }
    // The result is written before the export files, so a file that cannot be written still leaves
    // the figures with the reader, though the status is then 1.
    if (!servizi.scrivi(uscita))
        return kRifiutato;
    if (QString errore; !gfEsportaPratica(esportazioni, richiesta.pratica, risultato, kDecimali, errore)) {
        scriviErrore(QStringLiteral("corvatto-calc: ") + errore);
        return kRifiutato;
    }
    return kCalcolato;
}

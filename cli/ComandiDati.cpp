#include "cli/ComandiDati.h"

#include "comune/Helpers.h"
#include "update/AggiornamentoBce.h"
#include "update/AggiornamentoIstat.h"
#include "update/StatoDati.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cstdio>

namespace {

const QString kIstat = QStringLiteral("aggiorna-istat");
const QString kBce = QStringLiteral("aggiorna-bce");
const QString kStato = QStringLiteral("stato-dati");

// Options that take a value: their value is not a command.
const QStringList kConValore{QStringLiteral("--archivio"), QStringLiteral("--url"), QStringLiteral("--fino")};

EsitoOpzioniDati errore(const QString& testo)
{
    EsitoOpzioniDati e;
    e.errore = testo;
    return e;
}

bool scriviUscita(const QString& testo)
{
    const QByteArray dati = testo.toUtf8();
    return std::fwrite(dati.constData(), 1, static_cast<size_t>(dati.size()), stdout) == static_cast<size_t>(dati.size())
           && std::fflush(stdout) == 0;
}

int esitoAggiornamento(const EsitoAggiornamentoSerie& esito, const QString& cosa, int decimali)
{
    if (!esito.riuscito) {
        std::fprintf(stderr, "corvatto-calc: %d: %s\nL'archivio è rimasto com'era.\n", esito.errore.numero,
                     esito.errore.testo.toUtf8().constData());
        return 1;
    }
    return scriviUscita(esito.rapporto(cosa, decimali) + QLatin1Char('\n')) ? 0 : 1;
}

QJsonValue data(const QDate& d)
{
    return d.isValid() ? QJsonValue(gfFormattaData(d)) : QJsonValue();
}

int statoDati(bool json)
{
    StatoDati stato;
    QString problema;
    if (!StatoDati::leggi(stato, problema)) {
        std::fprintf(stderr, "corvatto-calc: %s\n", problema.toUtf8().constData());
        return 1;
    }
    const bool vecchi = stato.indiciVecchi(QDate::currentDate());
    if (json) {
        QJsonArray tassi;
        for (const StatoDati::UltimoTasso& t : stato.tassi)
            tassi.append(QJsonObject{{QStringLiteral("Descrizione"), t.descrizione},
                                     {QStringLiteral("UltimaDecorrenza"), data(t.decorrenza)},
                                     {QStringLiteral("Tasso"), t.decorrenza.isValid() ? QJsonValue(t.tasso) : QJsonValue()}});
        const QJsonObject o{
            {QStringLiteral("UltimoMeseIndice"),
             stato.ultimoMeseIndice.isValid() ? QJsonValue(stato.ultimoMeseIndice.toString(QStringLiteral("yyyy-MM"))) : QJsonValue()},
            {QStringLiteral("DescrizioneUltimoMeseIndice"), stato.meseIndice()},
            {QStringLiteral("UltimoIndice"), stato.ultimoMeseIndice.isValid() ? QJsonValue(stato.ultimoIndice) : QJsonValue()},
            {QStringLiteral("IndiciVecchi"), vecchi},
            {QStringLiteral("UltimoRaccordo"), data(stato.ultimoRaccordo)},
            {QStringLiteral("CoefficienteUltimoRaccordo"),
             stato.ultimoRaccordo.isValid() ? QJsonValue(stato.coefficienteUltimoRaccordo) : QJsonValue()},
            {QStringLiteral("Tassi"), tassi}};
        return scriviUscita(QString::fromUtf8(QJsonDocument(o).toJson())) ? 0 : 1;
    }
    QStringList righe{gfTestoStatoIndici(stato) + (vecchi ? QStringLiteral("  (più di %1 mesi fa: aggiornare con aggiorna-istat)")
                                                                .arg(StatoDati::kMesiDiRitardoAmmessi)
                                                          : QString())};
    righe << (stato.ultimoRaccordo.isValid() ? QStringLiteral("Ultimo coefficiente di raccordo: %1 dal %2")
                                                   .arg(gfFormattaEsatto(gfEsattoDaDouble(stato.coefficienteUltimoRaccordo), 8, false).remove(QRegularExpression(QStringLiteral(",?0+$"))),
                                                        gfFormattaData(stato.ultimoRaccordo))
                                             : QStringLiteral("Ultimo coefficiente di raccordo: nessuno"));
    righe << QStringLiteral("Ultimo periodo di ogni tipologia di tasso:");
    int larghezza = 0;
    for (const StatoDati::UltimoTasso& t : stato.tassi)
        larghezza = std::max(larghezza, static_cast<int>(t.descrizione.size()));
    for (const StatoDati::UltimoTasso& t : stato.tassi)
        righe << QStringLiteral("  %1  %2").arg(t.descrizione.leftJustified(larghezza),
                                                t.decorrenza.isValid()
                                                    ? QStringLiteral("dal %1  %2").arg(gfFormattaData(t.decorrenza),
                                                                                        gfFormattaNumero(t.tasso, 2))
                                                    : QStringLiteral("nessun periodo"));
    return scriviUscita(righe.join(QLatin1Char('\n')) + QLatin1Char('\n')) ? 0 : 1;
}

}  // namespace

bool gfComandoDati(const QStringList& argomenti)
{
    for (int i = 0; i < argomenti.size(); ++i) {
        const QString& a = argomenti[i];
        if (kConValore.contains(a)) {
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
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({QCommandLineOption(QStringLiteral("archivio"), QString(), QStringLiteral("percorso")),
                       QCommandLineOption(QStringLiteral("url"), QString(), QStringLiteral("indirizzo")),
                       QCommandLineOption(QStringLiteral("fino"), QString(), QStringLiteral("mese")),
                       QCommandLineOption(QStringLiteral("json")), QCommandLineOption(QStringLiteral("si"))});
    if (!parser.parse(QStringList{QStringLiteral("corvatto-calc")} + argomenti))
        return errore(parser.errorText());
    const QStringList posizionali = parser.positionalArguments();
    if (posizionali.size() != 1)
        return errore(QStringLiteral("argomento inatteso: ") + posizionali.value(1));
    EsitoOpzioniDati esito;
    OpzioniDati& o = esito.opzioni;
    o.comando = posizionali.first();
    o.archivio = parser.value(QStringLiteral("archivio"));
    o.json = parser.isSet(QStringLiteral("json"));
    o.si = parser.isSet(QStringLiteral("si"));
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
        o.fino = m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1) : QDate();
        if (!gfNormalizzaData(o.fino).isValid())
            return errore(QStringLiteral("mese non valido per --fino (AAAA-MM): ") + parser.value(QStringLiteral("fino")));
    }
    esito.stato = EsitoOpzioniDati::Pronto;
    return esito;
}

int gfEseguiComandoDati(const OpzioniDati& o, const Impostazioni& impostazioni)
{
    if (o.comando == kStato)
        return statoDati(o.json);
    if (o.comando == kIstat) {
        RichiestaIstat r = RichiestaIstat::daImpostazioni(impostazioni);
        if (!o.url.isEmpty())
            r.indirizzo = o.url;
        r.fino = o.fino;
        return esitoAggiornamento(AggiornamentoIstat(r).esegui(), QStringLiteral("Indici ISTAT"), 2);
    }
    RichiestaBce r = RichiestaBce::daImpostazioni(impostazioni);
    if (!o.url.isEmpty())
        r.indirizzo = o.url;
    return esitoAggiornamento(AggiornamentoBce(r).esegui(), QStringLiteral("Tasso BCE"), 2);
}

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

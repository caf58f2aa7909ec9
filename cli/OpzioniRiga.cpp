#include "cli/OpzioniRiga.h"

#include "app/Helpers.h"
#include "engine/CodiciCalcolo.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <optional>

namespace {

struct Modo {
    int32_t scheda;
    QSet<QString> opzioni;   // options with a value
    QSet<QString> interruttori;   // options without a value
};

const QHash<QString, Modo>& modi()
{
    static const QSet<QString> comuni{QStringLiteral("--decorrenza"), QStringLiteral("--scadenza"), QStringLiteral("--capitale")};
    static const QSet<QString> interesse = comuni + QSet<QString>{QStringLiteral("--anno"), QStringLiteral("--anatocismo"),
                                                                   QStringLiteral("--maggior-danno")};
    static const QHash<QString, Modo> tabella{
        {QStringLiteral("rivalutazione"),
         {kSchedaRivalutazione,
          comuni + QSet<QString>{QStringLiteral("--indice"), QStringLiteral("--interessi"), QStringLiteral("--tasso-imposto"),
                                 QStringLiteral("--parziale")},
          {QStringLiteral("--devalutazione")}}},
        {QStringLiteral("interesse-legale"), {kSchedaInteresseLegale, interesse, {}}},
        {QStringLiteral("interesse-convenzionale"),
         {kSchedaInteresseConvenzionale, interesse + QSet<QString>{QStringLiteral("--tipo"), QStringLiteral("--tasso-fisso")},
          {QStringLiteral("--dopo-2012")}}},
        {QStringLiteral("calcolo-inverso"),
         {kSchedaCalcoloInverso,
          comuni + QSet<QString>{QStringLiteral("--montante"), QStringLiteral("--anno"), QStringLiteral("--anatocismo")},
          {}}},
    };
    return tabella;
}

std::optional<int32_t> scelta(const QString& valore, const QList<QPair<QString, int32_t>>& voci)
{
    for (const auto& [testo, codice] : voci)
        if (valore == testo)
            return codice;
    return std::nullopt;
}

QString elenco(const QList<QPair<QString, int32_t>>& voci)
{
    QStringList t;
    for (const auto& v : voci)
        t << v.first;
    return t.join(QLatin1Char('|'));
}

// An amount or rate in the program's number format, with at most `decimali` decimals.
std::optional<double> numero(const QString& testo, int decimali)
{
    double v = 0;
    if (!gfLeggiNumero(testo, v))
        return std::nullopt;
    const QString t = testo.trimmed();
    const int virgola = static_cast<int>(t.indexOf(QLatin1Char(',')));
    if (virgola >= 0 && t.size() - 1 - virgola > decimali)
        return std::nullopt;
    return v;
}

// The largest amount the window's fields take. Beyond it a double no longer holds the cents
// of the results (a revaluation multiplies by up to 60, decades of interest more), and the
// figures would be printed to the cent with wrong digits.
constexpr double kImportoMassimo = 999999999999.99;

const QList<QPair<QString, int32_t>> kIndici{{QStringLiteral("costo-vita"), kIndiceCostoVita},
                                             {QStringLiteral("scala-mobile"), kIndiceScalaMobile}};
const QList<QPair<QString, int32_t>> kInteressi{{QStringLiteral("nessuno"), kInteresseNonCalcolato},
                                                {QStringLiteral("mensile"), kInteresseMensile},
                                                {QStringLiteral("annuale"), kInteresseAnnuale},
                                                {QStringLiteral("indice-medio"), kInteresseIndiceMedio},
                                                {QStringLiteral("totale"), kInteresseTotalmenteRivalutato}};
const QList<QPair<QString, int32_t>> kAnni{{QStringLiteral("360"), kAnnoCommerciale}, {QStringLiteral("365"), kAnnoCivile}};
const QList<QPair<QString, int32_t>> kAnatocismi{{QStringLiteral("nessuno"), kAnatocismoNessuno},
                                                 {QStringLiteral("trimestrale"), kAnatocismoTrimestrale},
                                                 {QStringLiteral("semestrale"), kAnatocismoSemestrale},
                                                 {QStringLiteral("annuale"), kAnatocismoAnnuale}};
const QList<QPair<QString, int32_t>> kMaggiorDanni{{QStringLiteral("nessuno"), kMaggiorDannoNessuno},
                                                   {QStringLiteral("costo-vita"), kMaggiorDannoCostoVita},
                                                   {QStringLiteral("scala-mobile"), kMaggiorDannoScalaMobile}};

}  // namespace

QString gfTestoUso()
{
    return QStringLiteral(
        "Uso: corvatto-calc [--archivio PERCORSO] [--json] [--lire] [--si] MODO OPZIONI\n"
        "\n"
        "Modi e opzioni (date gg/mm/aaaa, importi e tassi come 1.234,56;\n"
        "importi fino a 999.999.999.999,99):\n"
        "  rivalutazione --decorrenza D --scadenza D --capitale N\n"
        "      [--indice costo-vita|scala-mobile]\n"
        "      [--interessi nessuno|mensile|annuale|indice-medio|totale]\n"
        "      [--tasso-imposto P] [--parziale P] [--devalutazione]\n"
        "  interesse-legale --decorrenza D --scadenza D --capitale N\n"
        "      [--anno 360|365] [--anatocismo nessuno|trimestrale|semestrale|annuale]\n"
        "      [--maggior-danno nessuno|costo-vita|scala-mobile]\n"
        "  interesse-convenzionale  le opzioni di interesse-legale e\n"
        "      [--tipo DESCRIZIONE] [--tasso-fisso P] [--dopo-2012]\n"
        "  calcolo-inverso --decorrenza D --scadenza D --capitale N --montante N\n"
        "      [--anno 360|365] [--anatocismo nessuno|trimestrale|semestrale|annuale]\n"
        "\n"
        "  --archivio PERCORSO  archivio da usare (predefinito: quello di corvatto.ini)\n"
        "  --json               risultati in JSON\n"
        "  --lire               importi in lire (senza decimali)\n"
        "  --si                 risponde Si alle domande del calcolo (altrimenti No)\n"
        "  --devalutazione      accetta la devalutazione quando la decorrenza segue la scadenza\n"
        "  --tipo               tipologia di interesse: le prime lettere della descrizione\n"
        "                       (predefinita: la tipologia a tasso fisso)\n"
        "  --tasso-fisso P      tasso della tipologia a tasso fisso, da 0 a 100 a passi di 0,25\n"
        "                       (predefinito 5,00)\n"
        "  --dopo-2012          transazione conclusa dopo il 31/12/2012 (interessi moratori)\n"
        "\n"
        "Esito: 0 calcolo eseguito, 1 calcolo rifiutato, 2 uso errato.\n");
}

EsitoArgomenti gfAnalizzaArgomenti(const QStringList& argomenti)
{
    EsitoArgomenti esito;
    OpzioniCalcolatrice& o = esito.opzioni;
    const auto errore = [&esito](const QString& testo) {
        esito.stato = EsitoArgomenti::Errore;
        esito.errore = testo;
        return esito;
    };

    const Modo* modo = nullptr;
    QHash<QString, QString> valori;
    QSet<QString> interruttori;
    for (int i = 0; i < argomenti.size(); ++i) {
        const QString& a = argomenti[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h") || a == QLatin1String("--aiuto")) {
            esito.stato = EsitoArgomenti::Aiuto;
            return esito;
        }
        if (a == QLatin1String("--json")) {
            o.json = true;
        } else if (a == QLatin1String("--lire")) {
            o.lire = true;
        } else if (a == QLatin1String("--si")) {
            o.si = true;
        } else if (a == QLatin1String("--archivio")) {
            if (i + 1 >= argomenti.size())
                return errore(QStringLiteral("manca il valore di --archivio"));
            o.archivio = argomenti[++i];
        } else if (!a.startsWith(QLatin1String("--"))) {
            if (modo)
                return errore(QStringLiteral("argomento inatteso: ") + a);
            const auto m = modi().constFind(a);
            if (m == modi().constEnd())
                return errore(QStringLiteral("modo sconosciuto: ") + a);
            modo = &m.value();
            o.scheda = modo->scheda;
        } else if (!modo) {
            return errore(QStringLiteral("opzione prima del modo: ") + a);
        } else if (modo->interruttori.contains(a)) {
            interruttori.insert(a);
        } else if (modo->opzioni.contains(a)) {
            if (i + 1 >= argomenti.size())
                return errore(QStringLiteral("manca il valore di ") + a);
            if (valori.contains(a))
                return errore(QStringLiteral("opzione ripetuta: ") + a);
            valori.insert(a, argomenti[++i]);
        } else {
            return errore(QStringLiteral("opzione non prevista per questo modo: ") + a);
        }
    }
    if (!modo)
        return errore(QStringLiteral("manca il modo"));

    for (const QString& richiesta : {QStringLiteral("--decorrenza"), QStringLiteral("--scadenza"), QStringLiteral("--capitale")})
        if (!valori.contains(richiesta))
            return errore(QStringLiteral("manca ") + richiesta);
    if (o.scheda == kSchedaCalcoloInverso && !valori.contains(QStringLiteral("--montante")))
        return errore(QStringLiteral("manca --montante"));

    o.decorrenza = valori.value(QStringLiteral("--decorrenza"));
    o.scadenza = valori.value(QStringLiteral("--scadenza"));
    const int decimali = o.lire ? 0 : 2;

    const auto importo = [&](const QString& nome, double& destinazione) -> bool {
        if (!valori.contains(nome))
            return true;
        const auto v = numero(valori.value(nome), decimali);
        if (!v || std::fabs(*v) > kImportoMassimo)
            return false;
        destinazione = *v;
        return true;
    };
    if (!importo(QStringLiteral("--capitale"), o.capitale))
        return errore(QStringLiteral("importo non valido per --capitale: ") + valori.value(QStringLiteral("--capitale")));
    if (!importo(QStringLiteral("--montante"), o.montante))
        return errore(QStringLiteral("importo non valido per --montante: ") + valori.value(QStringLiteral("--montante")));

    const auto codice = [&](const QString& nome, const QList<QPair<QString, int32_t>>& voci, int32_t& destinazione) -> bool {
        if (!valori.contains(nome))
            return true;
        const auto c = scelta(valori.value(nome), voci);
        if (!c)
            return false;
        destinazione = *c;
        return true;
    };
    struct Scelta {
        QString nome;
        const QList<QPair<QString, int32_t>>* voci;
        int32_t* destinazione;
    };
    const Scelta scelte[] = {{QStringLiteral("--indice"), &kIndici, &o.indice},
                             {QStringLiteral("--interessi"), &kInteressi, &o.interessi},
                             {QStringLiteral("--anno"), &kAnni, &o.durataAnno},
                             {QStringLiteral("--anatocismo"), &kAnatocismi, &o.anatocismo},
                             {QStringLiteral("--maggior-danno"), &kMaggiorDanni, &o.maggiorDanno}};
    for (const Scelta& s : scelte)
        if (!codice(s.nome, *s.voci, *s.destinazione))
            return errore(QStringLiteral("valore non valido per %1: %2 (ammessi: %3)")
                              .arg(s.nome, valori.value(s.nome), elenco(*s.voci)));

    if (valori.contains(QStringLiteral("--tasso-imposto"))) {
        const auto v = numero(valori.value(QStringLiteral("--tasso-imposto")), 2);
        if (!v || *v < 0 || *v > 100)
            return errore(QStringLiteral("tasso non valido per --tasso-imposto: ") + valori.value(QStringLiteral("--tasso-imposto")));
        o.tassoImpostoIndicato = true;
        o.tassoImposto = *v;
    }
    if (valori.contains(QStringLiteral("--parziale"))) {
        const auto v = numero(valori.value(QStringLiteral("--parziale")), 0);
        if (!v || *v < 0 || *v > 100)
            return errore(QStringLiteral("percentuale non valida per --parziale (da 0 a 100): ")
                          + valori.value(QStringLiteral("--parziale")));
        o.parziale = true;
        o.percentualeParziale = static_cast<int>(*v);
    }
    if (valori.contains(QStringLiteral("--tasso-fisso"))) {
        const auto v = numero(valori.value(QStringLiteral("--tasso-fisso")), 2);
        const double centesimi = v ? std::round(*v * 100) : -1;
        if (!v || *v < 0 || *v > 100 || static_cast<int>(centesimi) % 25 != 0)
            return errore(QStringLiteral("tasso non valido per --tasso-fisso (da 0 a 100 a passi di 0,25): ")
                          + valori.value(QStringLiteral("--tasso-fisso")));
        o.codiceTassoFisso = static_cast<int>(centesimi);
    }
    o.tipo = valori.value(QStringLiteral("--tipo"));
    o.devalutazione = interruttori.contains(QStringLiteral("--devalutazione"));
    o.dopo2012 = interruttori.contains(QStringLiteral("--dopo-2012"));

    esito.stato = EsitoArgomenti::Pronto;
    return esito;
}

/*
 * Turns each sum of a case file into a request for the main engine and its result into rows and
 * totals of exact numbers. The public calculations of MotoreCrediti differ only in the fields they
 * set on a common request; esegui runs it, copies the result and gathers the warnings across runs.
 * BaseCalcoloCrediti holds what a calculation built on those runs needs: preparaMovimenti checks
 * and orders the movements first, aggiungiRighe collects the rows of the runs, and chiudi marks
 * success last. A step that fails returns false with its reason stored.
 */
#include "engine/MotoreCrediti.h"

#include "comune/Helpers.h"
#include "comune/Messaggi.h"

#include <algorithm>
#include <utility>

namespace {

void aggiungiUnaVolta(QStringList& lista, const QString& testo)
{
    if (!testo.isEmpty() && !lista.contains(testo))
        lista << testo;
}

}  // namespace

MotoreCrediti::MotoreCrediti(FonteDati* fonte, int decimali) : fonte_(fonte), decimali_(decimali) {}

// Sets what all the runs share; the caller still has to choose scheda and the fields that go with
// it.
RichiestaCalcolo MotoreCrediti::richiesta(const Esatto& capitale, const QDate& dal, const QDate& al) const
{
    RichiestaCalcolo r;
    r.capitale = capitale;
    r.decorrenza = dal;
    r.scadenza = al;
    r.indice = kIndiceCostoVita;
    r.decimali = decimali_;
    // A month past the last published index takes the last one, and the report says so.
    r.risposte = PoliticaRisposte::SempreSi;
    r.fonte = fonte_;
    return r;
}

// On failure the outcome holds only the capital and errore_ the reason. avvisi_ is not cleared
// between runs, so it collects the warnings of the successful ones, each text once.
bool MotoreCrediti::esegui(const RichiestaCalcolo& r, EsitoCredito& esito)
{
    esito = EsitoCredito{};
    esito.capitale = r.capitale;
    motore_.setRichiesta(r);
    errore_ = motore_.Elabora();
    if (!errore_.riuscito)
        return false;
    const RisultatoCalcolo& x = motore_.Risultato();
    for (const QString& a : x.avvisi)
        aggiungiUnaVolta(avvisi_, a);
    for (const QString& m : {x.messaggioIndiceMinimo, x.messaggioIndiceMassimo})
        if (!m.isEmpty())
            aggiungiUnaVolta(avvisi_, QStringLiteral("Indice mancante: ") + m + QLatin1Char('.'));
    esito.coefficiente = x.coefficienteDiRivalutazione;
    esito.raccordo = x.coefficienteDiRaccordo;
    esito.indiceDal = x.indiceMeseDecorrenza;
    esito.indiceAl = x.indiceMeseScadenza;
    esito.interessi = x.interesse;
    // An interest run leaves rivalutazione at its default and gives back the capital unchanged as
    // the result; its interest stays apart in interessi.
    if (r.scheda == kSchedaRivalutazione) {
        esito.rivalutazione = x.rivalutazione;
        esito.risultato = r.capitale + x.rivalutazione;
    } else {
        esito.risultato = r.capitale;
    }

    // The rows hold doubles for display: each goes back to the decimals it was computed to.
    const auto denaro = [this](double v) { return gfArrotondaEsatto(gfEsattoDaDouble(v), decimali_); };
    for (const RigaDettaglio& d : x.dettaglio) {
        RigaPratica riga;
        riga.genere = r.scheda == kSchedaRivalutazione ? RigaPratica::Genere::Periodo : RigaPratica::Genere::Segmento;
        riga.dal = d.Decorrenza;
        riga.al = d.Scadenza;
        riga.giorni = d.DiffGGDate;
        riga.capitale = denaro(d.Capitale);
        // The rate is not money, so it is converted without rounding to decimali_, which could
        // alter it.
        riga.tasso = gfEsattoDaDouble(d.Tasso);
        riga.interessi = denaro(d.Interesse);
        if (riga.genere == RigaPratica::Genere::Periodo) {
            riga.descrizione = d.DescrizioneDecorrenza;
            riga.indiceDal = gfEsattoDaDouble(d.IndiceDecorrenza);
            riga.indiceAl = gfEsattoDaDouble(d.IndiceScadenza);
            // Each period row refers to the start of the whole run, not to its own start date.
            riga.dataIndiceDal = r.decorrenza;
            riga.raccordo = gfArrotondaEsatto(gfEsattoDaDouble(d.CoefficienteDiRaccordo), 8);   // the chain keeps 8
            riga.coefficiente = gfEsattoDaDouble(d.CoefficienteDiRivalutazione);
            riga.rivalutazione = denaro(d.Rivalutazione);
        }
        esito.righe << riga;
    }
    return true;
}

// An imposed rate above zero replaces the legal rates for the whole run; with zero the engine
// looks up the rate in force for each period.
bool MotoreCrediti::rivalutaConInteressi(const Esatto& capitale, const QDate& dal, const QDate& al, PeriodicitaValore periodi,
                                         const Esatto& tassoImposto, EsitoCredito& esito)
{
    RichiestaCalcolo r = richiesta(capitale, dal, al);
    r.scheda = kSchedaRivalutazione;
    // Any periodicity other than Mensile runs as yearly.
    r.interessi = periodi == PeriodicitaValore::Mensile ? kInteresseMensile : kInteresseAnnuale;
    r.tassoImposto = tassoImposto;
    return esegui(r, esito);
}

bool MotoreCrediti::rivaluta(const Esatto& capitale, const QDate& dal, const QDate& al, EsitoCredito& esito)
{
    RichiestaCalcolo r = richiesta(capitale, dal, al);
    r.scheda = kSchedaRivalutazione;
    r.interessi = kInteresseNonCalcolato;
    return esegui(r, esito);
}

// The run goes backwards in time: its start is the later date valoriAl and its end the earlier
// verso, with devalutazione telling the engine so.
bool MotoreCrediti::devaluta(const Esatto& importo, const QDate& valoriAl, const QDate& verso, EsitoCredito& esito)
{
    RichiestaCalcolo r = richiesta(importo, valoriAl, verso);
    r.scheda = kSchedaRivalutazione;
    r.interessi = kInteresseNonCalcolato;
    r.devalutazione = true;
    if (!esegui(r, esito))
        return false;
    // The coefficient is the one from `verso` to `valoriAl`: its indices read in that order.
    std::swap(esito.indiceDal, esito.indiceAl);
    return true;
}

bool MotoreCrediti::interesseLegale(const Esatto& capitale, const QDate& dal, const QDate& al, EsitoCredito& esito)
{
    RichiestaCalcolo r = richiesta(capitale, dal, al);
    r.scheda = kSchedaInteresseLegale;
    r.durataAnno = kAnnoCivile;
    return esegui(r, esito);
}

// Leaves capital, days, amounts and description at their defaults, for the caller to fill in.
RigaPratica gfRigaDelCredito(RigaPratica::Genere genere, const EsitoCredito& x, const QDate& dal, const QDate& al)
{
    RigaPratica riga;
    riga.genere = genere;
    riga.dal = dal;
    riga.al = al;
    riga.indiceDal = x.indiceDal;
    riga.indiceAl = x.indiceAl;
    riga.dataIndiceDal = dal;
    riga.raccordo = x.raccordo;
    riga.coefficiente = x.coefficiente;
    return riga;
}

// r_ and p_ are references into the request, so the caller must keep it alive as long as this
// object.
BaseCalcoloCrediti::BaseCalcoloCrediti(const RichiestaPratica& r) : r_(r), p_(r.pratica), motore_(r.fonte, r.decimali)
{
    esito_.natura = r.pratica.natura;
}

// Returns false in each case, so that a check can store its refusal and leave in one statement.
bool BaseCalcoloCrediti::rifiuta(int numero, const QString& testo)
{
    esito_.esito = EsitoElabora{false, numero, testo};
    return false;
}

// Call it straight after the failed run: the next run overwrites the engine's error.
bool BaseCalcoloCrediti::rifiutaMotore()
{
    esito_.esito = motore_.errore();
    return false;
}

// Builds a fresh result with only nature and refusal, so rows and warnings gathered before the
// failure do not reach the caller.
RisultatoPratica BaseCalcoloCrediti::rifiutato() const
{
    RisultatoPratica vuoto;
    vuoto.natura = esito_.natura;
    vuoto.esito = esito_.esito;
    return vuoto;
}

// The number is the position in the case file counted from 1, while ordine_ holds positions from
// 0; hence the + 1 in the callers. An undated movement is named by number alone.
QString BaseCalcoloCrediti::nomeMovimento(int numero, const MovimentoPratica& m)
{
    QString t = QStringLiteral("Movimento n. %1").arg(numero);
    if (m.data.isValid())
        t += QStringLiteral(" (") + gfTestoTipoMovimento(m.tipo).toLower() + QStringLiteral(" del ") + gfFormattaData(m.data)
            + QLatin1Char(')');
    return t;
}

// Fills al_ and ordine_, which holds positions in p_.movimenti, not copies. It appends to ordine_
// without emptying it, so call it once per object and before anything that reads the order. The
// checks that refuse come before the warnings.
bool BaseCalcoloCrediti::preparaMovimenti(bool servonoCrediti)
{
    // A date given in the request wins over the one stored in the case file.
    al_ = r_.al.isValid() ? r_.al : p_.calcoloAl;
    if (!al_.isValid())
        return rifiuta(kPraticaDataCalcolo, QStringLiteral("Data del calcolo non valida."));
    const Esatto massimo = BusinessRoulesManager::importoMassimo();
    for (int i = 0; i < p_.movimenti.size(); ++i) {
        const MovimentoPratica& m = p_.movimenti[i];
        if (!m.data.isValid())
            return rifiuta(kPraticaMovimentoNonValido, nomeMovimento(i + 1, m) + QStringLiteral(": data non valida."));
        // The last test refuses an amount that rounding would change: with 2 decimals 10.01 passes
        // and 10.005 does not.
        if (sgn(m.importo) <= 0 || m.importo > massimo || gfArrotondaEsatto(m.importo, r_.decimali) != m.importo)
            return rifiuta(kPraticaMovimentoNonValido,
                           nomeMovimento(i + 1, m)
                               + QStringLiteral(": importo non valido (maggiore di zero, fino a %1, con al più %2 decimali).")
                                     .arg(gfFormattaEsatto(massimo, 2))
                                     .arg(r_.decimali));
        if (!servonoCrediti && m.tipo == TipoMovimento::Credito)
            return rifiuta(kPraticaMovimentoNonValido,
                           nomeMovimento(i + 1, m)
                               + QStringLiteral(": un debito di valore non ha crediti; il danno si indica con importo, "
                                                "\"Valori al\" e \"Data del fatto\"."));
        ordine_ << i;
    }
    if (servonoCrediti && ordine_.isEmpty())
        return rifiuta(kPraticaSenzaMovimenti, QStringLiteral("La pratica non ha movimenti: inserire almeno un credito."));
    // Stable, so movements of the same date and type keep the order in which they were entered,
    // and the result does not vary between runs.
    std::stable_sort(ordine_.begin(), ordine_.end(), [this](int a, int b) {
        const MovimentoPratica& x = p_.movimenti[a];
        const MovimentoPratica& y = p_.movimenti[b];
        if (x.data != y.data)
            return x.data < y.data;
        // On one date a credit goes before a payment on account, so the payment finds the credit
        // it may reduce.
        return x.tipo == TipoMovimento::Credito && y.tipo == TipoMovimento::Acconto;
    });
    if (servonoCrediti) {
        const MovimentoPratica& primo = p_.movimenti[ordine_.front()];
        // After the sort, a payment in first place means that no credit has the same or an earlier
        // date.
        if (primo.tipo == TipoMovimento::Acconto)
            return rifiuta(kPraticaAccontoSenzaCredito,
                           nomeMovimento(ordine_.front() + 1, primo) + QStringLiteral(": un acconto non può precedere ogni credito."));
        if (al_ < primo.data)
            return rifiuta(kPraticaDataCalcolo, QStringLiteral("La data del calcolo (%1) precede il primo movimento (%2).")
                                                    .arg(gfFormattaData(al_), gfFormattaData(primo.data)));
    }
    QStringList esclusi;
    // The order is by date, so the movements to leave out are all at the back; one dated on al_
    // itself stays. When credits are required the first movement is not after al_, so the list
    // cannot become empty here. Prepending keeps the numbers in date order.
    while (!ordine_.isEmpty() && p_.movimenti[ordine_.back()].data > al_) {
        esclusi.prepend(QString::number(ordine_.back() + 1));
        ordine_.pop_back();
    }
    if (!esclusi.isEmpty())
        esito_.avvisi << QStringLiteral("I movimenti successivi al %1 (n. %2) non sono compresi nel calcolo.")
                             .arg(gfFormattaData(al_), esclusi.join(QStringLiteral(", ")));
    if (r_.anniBisestili366)
        esito_.avvisi << QStringLiteral("Gli interessi sul capitale rivalutato contano sempre l'anno di 365 giorni: "
                                        "la divisione per 366 negli anni bisestili non si applica.");
    if (p_.domandaGiudiziale.isValid())
        esito_.avvisi << QStringLiteral("La domanda giudiziale del %1 non modifica il calcolo: l'art. 1284 c.4 c.c. "
                                        "riguarda i debiti di denaro.")
                             .arg(gfFormattaData(p_.domandaGiudiziale));
    return true;
}

// Compares absolute values, so a large negative figure is refused too. The pointers are read
// without a null check.
bool BaseCalcoloCrediti::controllaMassimi(std::initializer_list<const Esatto*> valori)
{
    const Esatto massimo = BusinessRoulesManager::importoMassimo();
    for (const Esatto* v : valori)
        if (abs(*v) > massimo)
            return rifiuta(1232, gfTestoRisorsa(1232).arg(gfFormattaEsatto(massimo, 2)));
    return true;
}

void BaseCalcoloCrediti::aggiungiRighe(const QVector<RigaPratica>& righe, int credito, const QString& descrizioneTasso)
{
    // Each row is copied, because the credit and the rate text are written on it while the run's
    // own rows stay as they were.
    for (RigaPratica riga : righe) {
        riga.credito = credito;
        // A period of zero days bears no interest, so it gets no rate text and its rate is not
        // noted among those used.
        if (riga.genere == RigaPratica::Genere::Segmento || (riga.genere == RigaPratica::Genere::Periodo && riga.giorni > 0)) {
            riga.descrizioneTasso = descrizioneTasso;
            if (!tassiUsati_.contains(riga.tasso))
                tassiUsati_ << riga.tasso;
        }
        esito_.righe << riga;
    }
}

// Call it last and only when each step has succeeded: it overwrites esito_.esito with success,
// which would hide an earlier refusal. The engine's warnings are merged here, after the runs,
// skipping texts already present.
void BaseCalcoloCrediti::chiudi()
{
    esito_.al = al_;
    for (const QString& a : motore_.avvisi())
        if (!esito_.avvisi.contains(a))
            esito_.avvisi << a;
    esito_.esito = EsitoElabora{true, 0, QString()};
}

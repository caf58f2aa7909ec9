#include "engine/CalcoloPratica.h"

#include "comune/Helpers.h"
#include "comune/Messaggi.h"
#include "comune/RegolaArrotondamento.h"
#include "comune/Traccia.h"
#include "engine/AvvisiTasso.h"
#include "engine/BusinessRoulesManager.h"
#include "engine/CodiciCalcolo.h"
#include "engine/FontePredefinita.h"
#include "engine/FrazioneAnno.h"
#include "engine/PeriodiTasso.h"
#include "engine/TracciaMotore.h"

#include <QMap>
#include <algorithm>
#include <memory>
#include <optional>

QDate gfInizioArt1284Comma4()
{
    return QDate(2014, 12, 11);
}

namespace {

// One rate series of the calculation: a fixed rate, or dated periods.
struct SerieTasso {
    bool fisso = false;
    Esatto tassoFisso;
    PeriodiTasso periodi;
    bool legale = false;
    bool moratori = false;
    QString descrizione;   // as each segment names it
    QString fonte;         // where its rates come from, for the report
    QDate ultimoGiorno;    // the last day it was applied
    QVector<Esatto> tassiUsati;
};

QString testoTasso(const Esatto& v)
{
    return gfFormattaEsatto(v, 2) + QStringLiteral(" %");
}

// A table that could not be read stops the calculation, naming it.
QString testoDatiIlleggibili(const QString& errore)
{
    return gfTestoRisorsa(1230).arg(errore.section(QLatin1Char(':'), 0, 0), errore.section(QLatin1Char(':'), 1).trimmed());
}

class Calcolo {
public:
    explicit Calcolo(const RichiestaPratica& r) : r_(r) {}

    RisultatoPratica esegui()
    {
        gfTraccia(TracciaIngresso, QStringLiteral("CalcolaPratica"), kModuloMotore);
        if (!controllaEPrepara() || !caricaSerie() || !calcola())
            return rifiutato();
        esito_.esito = EsitoElabora{true, 0, QString()};
        return esito_;
    }

private:
    bool rifiuta(int numero, const QString& testo)
    {
        esito_.esito = EsitoElabora{false, numero, testo};
        gfTraccia(TracciaErrore, QStringLiteral("CalcolaPratica\n") + testo, kModuloMotore);
        return false;
    }

    // No figure of a refused calculation may be read as a result.
    RisultatoPratica rifiutato() const
    {
        RisultatoPratica vuoto;
        vuoto.esito = esito_.esito;
        return vuoto;
    }

    static QString nomeMovimento(int numero, const MovimentoPratica& m)
    {
        QString t = QStringLiteral("Movimento n. %1").arg(numero);
        QStringList dettagli;
        if (m.data.isValid())
            dettagli << gfTestoTipoMovimento(m.tipo).toLower() + QStringLiteral(" del ") + gfFormattaData(m.data);
        if (!m.descrizione.trimmed().isEmpty())
            dettagli << QLatin1Char('"') + m.descrizione.trimmed() + QLatin1Char('"');
        if (!dettagli.isEmpty())
            t += QStringLiteral(" (") + dettagli.join(QStringLiteral(", ")) + QLatin1Char(')');
        return t;
    }

    bool controllaEPrepara()
    {
        const Pratica& p = r_.pratica;
        if (p.movimenti.isEmpty())
            return rifiuta(kPraticaSenzaMovimenti, QStringLiteral("La pratica non ha movimenti: inserire almeno un credito."));
        const Esatto massimo = BusinessRoulesManager::importoMassimo();
        for (int i = 0; i < p.movimenti.size(); ++i) {
            const MovimentoPratica& m = p.movimenti[i];
            if (!m.data.isValid())
                return rifiuta(kPraticaMovimentoNonValido, nomeMovimento(i + 1, m) + QStringLiteral(": data non valida."));
            if (sgn(m.importo) <= 0)
                return rifiuta(kPraticaMovimentoNonValido,
                               nomeMovimento(i + 1, m) + QStringLiteral(": l'importo deve essere maggiore di zero."));
            if (m.importo > massimo || gfArrotondaEsatto(m.importo, r_.decimali) != m.importo)
                return rifiuta(kPraticaMovimentoNonValido,
                               nomeMovimento(i + 1, m)
                                   + QStringLiteral(": importo non valido (fino a %1, con al più %2 decimali).")
                                         .arg(gfFormattaEsatto(massimo, 2))
                                         .arg(r_.decimali));
        }
        al_ = r_.al.isValid() ? r_.al : p.calcoloAl;
        if (!al_.isValid())
            return rifiuta(kPraticaDataCalcolo, QStringLiteral("Data del calcolo non valida."));

        // Date order; on one date the credits first, payments in the order entered.
        for (int i = 0; i < p.movimenti.size(); ++i)
            ordine_.push_back(i);
        std::stable_sort(ordine_.begin(), ordine_.end(), [&p](int a, int b) {
            const MovimentoPratica& x = p.movimenti[a];
            const MovimentoPratica& y = p.movimenti[b];
            if (x.data != y.data)
                return x.data < y.data;
            return x.tipo == TipoMovimento::Credito && y.tipo == TipoMovimento::Acconto;
        });
        const MovimentoPratica& primo = p.movimenti[ordine_.front()];
        if (primo.tipo == TipoMovimento::Acconto)
            return rifiuta(kPraticaAccontoSenzaCredito,
                           nomeMovimento(ordine_.front() + 1, primo)
                               + QStringLiteral(": un acconto non può precedere ogni credito."));
        if (al_ < primo.data)
            return rifiuta(kPraticaDataCalcolo, QStringLiteral("La data del calcolo (%1) precede il primo movimento (%2).")
                                                    .arg(gfFormattaData(al_), gfFormattaData(primo.data)));

        // What happens after the calculation date is not part of it: say so.
        QStringList esclusi;
        while (!ordine_.isEmpty() && p.movimenti[ordine_.back()].data > al_) {
            esclusi.prepend(QString::number(ordine_.back() + 1));
            ordine_.pop_back();
        }
        if (!esclusi.isEmpty())
            esito_.avvisi << QStringLiteral("I movimenti successivi al %1 (n. %2) non sono compresi nel calcolo.")
                                 .arg(gfFormattaData(al_), esclusi.join(QStringLiteral(", ")));
        return true;
    }

    FonteDati& fonte()
    {
        if (r_.fonte)
            return *r_.fonte;
        if (!predefinita_)
            predefinita_ = gfNuovaFontePredefinita();
        return *predefinita_;
    }

    bool leggiTipo(int32_t id, const QString& cosa, SerieTasso& serie)
    {
        if (id == 0)
            return rifiuta(kPraticaTasso, QStringLiteral("Tipologia di tasso non presente in archivio: ") + cosa + QLatin1Char('.'));
        QString errore;
        if (!fonte().tassiDelTipo(id, serie.periodi, errore))
            return rifiuta(1230, testoDatiIlleggibili(errore));
        if (serie.periodi.vuoto())
            return rifiuta(1223, QStringLiteral("Non sono stati inseriti tassi per la tipologia ") + cosa + QLatin1Char('.'));
        return true;
    }

    bool leggiLegali(SerieTasso& serie)
    {
        QString errore;
        const PeriodiTasso* legali = fonte().tassiLegali(errore);
        if (!legali)
            return rifiuta(1230, testoDatiIlleggibili(errore));
        serie.periodi = *legali;
        serie.legale = true;
        return true;
    }

    bool caricaSerie()
    {
        const Pratica& p = r_.pratica;
        SerieTasso& s = scelta_;
        bool convenzionale = false;
        // A late-payment type picked from the archive's list is the late-payment rate.
        SceltaTassoPratica scelta = p.tasso;
        if (scelta == SceltaTassoPratica::TipoArchivio && p.idTassoInteresse != 0) {
            if (p.idTassoInteresse == r_.idMoratori)
                scelta = SceltaTassoPratica::Moratori;
            else if (p.idTassoInteresse == r_.idMoratoriFino2012)
                scelta = SceltaTassoPratica::MoratoriFino2012;
        }
        switch (scelta) {
        case SceltaTassoPratica::Legale:
            s.descrizione = QStringLiteral("Interesse legale");
            s.fonte = QStringLiteral("tassi legali dell'archivio (art. 1284 c.1 c.c., decreti del Ministero dell'economia)");
            if (!leggiLegali(s))
                return false;
            break;
        case SceltaTassoPratica::Moratori:
            s.descrizione = QStringLiteral("Moratori D.Lgs. 231/2002");
            s.fonte = QStringLiteral("tassi moratori dell'archivio per le transazioni dopo il 31/12/2012 "
                                     "(tasso di riferimento BCE + 8 punti, art. 5 D.Lgs. 231/2002)");
            s.moratori = true;
            if (!leggiTipo(r_.idMoratori, QStringLiteral("moratori D.Lgs. 231/2002 dopo il 31/12/2012"), s))
                return false;
            break;
        case SceltaTassoPratica::MoratoriFino2012:
            s.descrizione = QStringLiteral("Moratori D.Lgs. 231/2002 fino al 2012");
            s.fonte = QStringLiteral("tassi moratori dell'archivio per le transazioni fino al 31/12/2012 "
                                     "(tasso di riferimento BCE + 7 punti, art. 5 D.Lgs. 231/2002)");
            s.moratori = true;
            if (!leggiTipo(r_.idMoratoriFino2012, QStringLiteral("moratori D.Lgs. 231/2002 fino al 31/12/2012"), s))
                return false;
            break;
        case SceltaTassoPratica::TipoArchivio:
            s.descrizione = p.descrizioneTipo.isEmpty() ? QStringLiteral("Tasso convenzionale") : p.descrizioneTipo;
            s.fonte = QStringLiteral("periodi della tipologia \"%1\" dell'archivio").arg(s.descrizione);
            convenzionale = true;
            if (!leggiTipo(p.idTassoInteresse, QLatin1Char('"') + s.descrizione + QLatin1Char('"'), s))
                return false;
            break;
        case SceltaTassoPratica::Fisso:
            if (sgn(p.tassoFisso) < 0 || p.tassoFisso > 100)
                return rifiuta(kPraticaTasso, QStringLiteral("Tasso fisso non valido (da 0 a 100)."));
            s.fisso = true;
            s.tassoFisso = p.tassoFisso;
            s.descrizione = QStringLiteral("Tasso fisso");
            s.fonte = QStringLiteral("tasso fisso convenuto dalle parti: ") + testoTasso(p.tassoFisso);
            convenzionale = true;
            break;
        }

        // Art. 1284 c.4 c.c.: from the judicial claim the late-payment rate, unless the parties
        // agreed the rate; a claim before the rule came into force changes nothing.
        const QDate domanda = p.domandaGiudiziale;
        if (!domanda.isValid())
            return true;
        const QString data = gfFormattaData(domanda);
        if (domanda < gfInizioArt1284Comma4()) {
            esito_.regole << QStringLiteral("Domanda giudiziale del %1, anteriore all'11/12/2014: l'art. 1284 c.4 c.c. non "
                                            "si applica e il tasso resta quello scelto.")
                                 .arg(data);
            return true;
        }
        if (convenzionale) {
            esito_.regole << QStringLiteral("Domanda giudiziale del %1: il tasso convenuto dalle parti resta in vigore "
                                            "(l'art. 1284 c.4 c.c. vale quando le parti non ne hanno determinato la misura).")
                                 .arg(data);
            return true;
        }
        SerieTasso& g = giudiziale_.emplace();
        g.descrizione = QStringLiteral("Art. 1284 c.4 c.c.: moratori D.Lgs. 231/2002");
        g.fonte = QStringLiteral("tassi moratori dell'archivio per le transazioni dopo il 31/12/2012 "
                                 "(tasso di riferimento BCE + 8 punti), dal giorno della domanda giudiziale");
        g.moratori = true;
        if (!leggiTipo(r_.idMoratori, QStringLiteral("moratori D.Lgs. 231/2002 dopo il 31/12/2012"), g))
            return false;
        domanda_ = domanda;
        esito_.regole << QStringLiteral("Domanda giudiziale del %1: da quel giorno si applica il tasso moratorio del "
                                        "D.Lgs. 231/2002 per le transazioni dopo il 31/12/2012 (art. 1284 c.4 c.c.).")
                             .arg(data);
        return true;
    }

    // The rate in force on a day and the last day of the segment it allows.
    SerieTasso& serieAl(const QDate& giorno, QDate& fineSerie)
    {
        fineSerie = QDate();
        if (giudiziale_ && domanda_.isValid()) {
            if (giorno >= domanda_)
                return *giudiziale_;
            fineSerie = domanda_.addDays(-1);
        }
        return scelta_;
    }

    void segnaSenzaTasso(const QDate& da, const QDate& a)
    {
        if (!senzaTasso_.isEmpty() && senzaTasso_.back().second.addDays(1) == da)
            senzaTasso_.back().second = a;
        else
            senzaTasso_.push_back({da, a});
    }

    // The segments from `da` (excluded) to `a` (included) on the capital outstanding.
    void matura(const QDate& da, const QDate& a)
    {
        if (sgn(capitale_) <= 0)
            return;
        QDate inizio = da.addDays(1);   // first day that bears interest
        while (inizio <= a) {
            QDate fine = a;
            QDate fineSerie;
            SerieTasso& serie = serieAl(inizio, fineSerie);
            if (fineSerie.isValid())
                fine = std::min(fine, fineSerie);
            Esatto tasso = serie.tassoFisso;
            bool inVigore = true;
            if (!serie.fisso) {
                QDate validoFino;
                inVigore = serie.periodi.tassoAl(inizio, tasso, validoFino);
                if (validoFino.isValid())
                    fine = std::min(fine, validoFino);
            }
            if (r_.anniBisestili366)
                fine = std::min(fine, QDate(inizio.year(), 12, 31));
            if (inVigore) {
                serie.ultimoGiorno = std::max(serie.ultimoGiorno, fine);
                if (!serie.tassiUsati.contains(tasso))
                    serie.tassiUsati << tasso;
            } else {
                segnaSenzaTasso(inizio, fine);
            }

            RigaPratica s;
            s.genere = RigaPratica::Genere::Segmento;
            s.dal = inizio.addDays(-1);
            s.al = fine;
            s.giorni = static_cast<int>(s.dal.daysTo(s.al));
            s.divisore = gfGiorniAnno(inizio, r_.anniBisestili366 ? kAnnoCivileBisestile : 365);
            s.capitale = capitale_;
            s.tasso = tasso;
            s.descrizioneTasso = inVigore ? serie.descrizione : serie.descrizione + QStringLiteral(" (nessun tasso in vigore)");
            s.interessi = gfArrotondaEsatto(capitale_ * tasso * s.giorni / (100 * s.divisore), r_.decimali);
            interessiResidui_ += s.interessi;
            esito_.interessiMaturati += s.interessi;
            chiudiRiga(s);
            inizio = fine.addDays(1);
        }
    }

    void chiudiRiga(RigaPratica& riga)
    {
        riga.capitaleResiduo = capitale_;
        riga.interessiResidui = interessiResidui_;
        riga.eccedenza = eccedenza_;
        esito_.righe.push_back(riga);
    }

    void applica(int indice)
    {
        const MovimentoPratica& m = r_.pratica.movimenti[indice];
        RigaPratica riga;
        riga.genere = RigaPratica::Genere::Movimento;
        riga.numero = indice + 1;
        riga.data = m.data;
        riga.tipo = m.tipo;
        riga.importo = m.importo;
        riga.descrizione = m.descrizione;
        if (m.tipo == TipoMovimento::Credito) {
            // A surplus the debtor paid earlier is set against the new debt.
            riga.eccedenzaUsata = std::min(eccedenza_, m.importo);
            eccedenza_ -= riga.eccedenzaUsata;
            capitale_ += m.importo - riga.eccedenzaUsata;
        } else {
            Esatto resto = m.importo;
            const auto agliInteressi = [&] {
                riga.imputatoInteressi = std::min(resto, interessiResidui_);
                resto -= riga.imputatoInteressi;
            };
            const auto alCapitale = [&] {
                riga.imputatoCapitale = std::min(resto, capitale_);
                resto -= riga.imputatoCapitale;
            };
            if (r_.pratica.imputazione == ImputazionePagamenti::InteressiPrima) {
                agliInteressi();
                alCapitale();
            } else {
                alCapitale();
                agliInteressi();
            }
            interessiResidui_ -= riga.imputatoInteressi;
            esito_.interessiPagati += riga.imputatoInteressi;
            capitale_ -= riga.imputatoCapitale;
            eccedenza_ += resto;
        }
        chiudiRiga(riga);
    }

    void scriviRegoleEAvvisi()
    {
        QStringList regole;
        regole << QStringLiteral("Interessi semplici sul capitale residuo, senza capitalizzazione: gli interessi non pagati "
                                 "non producono interessi.");
        regole << QStringLiteral("Ogni periodo conta i giorni dal primo escluso all'ultimo incluso; interessi = "
                                 "capitale x tasso x giorni / 36.500%1, arrotondati al centesimo (%2).")
                      .arg(r_.anniBisestili366 ? QStringLiteral(" (36.600 per i giorni degli anni bisestili)") : QString(),
                           gfDescrizioneRegolaArrotondamento());
        regole << QStringLiteral("Un credito produce interessi dal giorno successivo alla sua data; nello stesso giorno i "
                                 "crediti precedono gli acconti e gli acconti seguono l'ordine di inserimento.");
        regole << (r_.pratica.imputazione == ImputazionePagamenti::InteressiPrima
                       ? QStringLiteral("Gli acconti sono imputati prima agli interessi maturati e non pagati, poi al capitale "
                                        "(art. 1194 c.c.).")
                       : QStringLiteral("Gli acconti sono imputati prima al capitale, poi agli interessi maturati e non pagati."));
        regole << QStringLiteral("Un acconto che supera quanto dovuto lascia un'eccedenza a favore del debitore, portata in "
                                 "diminuzione dei crediti successivi.");
        esito_.regole = regole + esito_.regole;

        for (SerieTasso* serie : {&scelta_, giudiziale_ ? &*giudiziale_ : nullptr}) {
            if (!serie || (serie->tassiUsati.isEmpty() && serie != &scelta_))
                continue;
            QStringList tassi;
            for (const Esatto& t : serie->tassiUsati)
                tassi << testoTasso(t);
            esito_.tassiApplicati << serie->descrizione + QStringLiteral(": ") + serie->fonte
                    + (tassi.isEmpty() ? QString() : QStringLiteral("; tassi applicati: ") + tassi.join(QStringLiteral(", ")))
                    + QLatin1Char('.');
            if (serie->fisso || serie->periodi.vuoto() || !serie->ultimoGiorno.isValid())
                continue;
            Esatto ultimoTasso;
            QDate nessunaFine;
            const QDate ultima = serie->periodi.ultimaDecorrenza();
            serie->periodi.tassoAl(ultima, ultimoTasso, nessunaFine);
            const QDate fineNota = gfFineNotaUltimoPeriodo(ultima, serie->legale, serie->moratori);
            if (fineNota.isValid() && serie->ultimoGiorno > fineNota)
                esito_.avvisi << gfAvvisoOltreUltimoTasso(ultimoTasso, ultima, fineNota, serie->ultimoGiorno);
        }
        for (const auto& [da, a] : senzaTasso_)
            esito_.avvisi << gfAvvisoSenzaTasso(da, a);
    }

    bool calcola()
    {
        const Pratica& p = r_.pratica;
        QDate cursore = p.movimenti[ordine_.front()].data;
        for (int indice : ordine_) {
            const QDate data = p.movimenti[indice].data;
            matura(cursore, data);
            cursore = data;
            applica(indice);
        }
        matura(cursore, al_);

        esito_.al = al_;
        esito_.capitaleResiduo = capitale_;
        esito_.interessiResidui = interessiResidui_;
        esito_.totaleDovuto = capitale_ + interessiResidui_;
        esito_.eccedenza = eccedenza_;
        const Esatto massimo = BusinessRoulesManager::importoMassimo();
        for (const Esatto* v : {&esito_.interessiMaturati, &esito_.totaleDovuto, &esito_.eccedenza})
            if (*v > massimo)
                return rifiuta(1232, gfTestoRisorsa(1232).arg(gfFormattaEsatto(massimo, 2)));
        scriviRegoleEAvvisi();
        return true;
    }

    const RichiestaPratica& r_;
    RisultatoPratica esito_;
    std::unique_ptr<FonteDati> predefinita_;
    QVector<int> ordine_;
    QDate al_;
    SerieTasso scelta_;
    std::optional<SerieTasso> giudiziale_;
    QDate domanda_;
    QVector<QPair<QDate, QDate>> senzaTasso_;
    Esatto capitale_ = 0;
    Esatto interessiResidui_ = 0;
    Esatto eccedenza_ = 0;
};

}  // namespace

RisultatoPratica gfCalcolaPratica(const RichiestaPratica& richiesta)
{
    return Calcolo(richiesta).esegui();
}

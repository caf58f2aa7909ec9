#pragma once
// The engine's own calculations, run for the sums of a case file that revalue: the index
// months, linking chain, coefficients, rounding and day count of the main calculation, never
// a copy of them. Labour credits and debts of value are built on these runs.

#include "comune/Esatto.h"
#include "engine/BusinessRoulesManager.h"
#include "engine/CalcoloPratica.h"
#include "engine/NaturaPratica.h"

#include <QDate>
#include <QStringList>
#include <QVector>

class FonteDati;

// One run on one capital.
struct EsitoCredito {
    Esatto capitale;
    Esatto coefficiente;       // of the whole span, 3 decimals as printed
    Esatto raccordo;           // the linking chain between the two indices' bases
    Esatto indiceDal;
    Esatto indiceAl;
    Esatto risultato;          // revalued (or devalued) capital, without interest
    Esatto rivalutazione;      // risultato - capitale
    Esatto interessi;
    QVector<RigaPratica> righe;   // Periodo rows (revaluation with interest) or Segmento rows (interest)
};

// The row of one run from `dal` to `al` (a revaluation or a devaluation): its dates, its two
// indices, linking chain and coefficient; the caller adds what the row is about.
RigaPratica gfRigaDelCredito(RigaPratica::Genere genere, const EsitoCredito& x, const QDate& dal, const QDate& al);

class MotoreCrediti {
public:
    MotoreCrediti(FonteDati* fonte, int decimali);

    // "Rivalutazione con interessi mensili/annuali" of `capitale` from `dal` to `al`: the legal
    // rates, or `tassoImposto` when above zero.
    bool rivalutaConInteressi(const Esatto& capitale, const QDate& dal, const QDate& al, PeriodicitaValore periodi,
                              const Esatto& tassoImposto, EsitoCredito& esito);
    // The one-shot revaluation from `dal` to `al`.
    bool rivaluta(const Esatto& capitale, const QDate& dal, const QDate& al, EsitoCredito& esito);
    // `importo`, money of `valoriAl`, brought back to the earlier `verso`: divided by the
    // revaluation coefficient from `verso` to `valoriAl` and rounded.
    bool devaluta(const Esatto& importo, const QDate& valoriAl, const QDate& verso, EsitoCredito& esito);
    // Legal interest (art. 1284 c.1 c.c.) on a capital that does not revalue.
    bool interesseLegale(const Esatto& capitale, const QDate& dal, const QDate& al, EsitoCredito& esito);

    // Why the last run failed.
    const EsitoElabora& errore() const { return errore_; }
    // What the runs said about the data (index months substituted, rates carried on), once each.
    const QStringList& avvisi() const { return avvisi_; }

private:
    bool esegui(const RichiestaCalcolo& richiesta, EsitoCredito& esito);
    RichiestaCalcolo richiesta(const Esatto& capitale, const QDate& dal, const QDate& al) const;

    BusinessRoulesManager motore_;
    FonteDati* fonte_;
    int decimali_;
    EsitoElabora errore_;
    QStringList avvisi_;
};

// What the labour credits and the debt of value share: the calculation date, the checked
// movements in date order (on one date the credits first), those after the calculation date
// left out with a warning, the texts of the rates used.
class BaseCalcoloCrediti {
protected:
    explicit BaseCalcoloCrediti(const RichiestaPratica& r);

    // False with the refusal in esito_.
    bool rifiuta(int numero, const QString& testo);
    bool rifiutaMotore();
    bool preparaMovimenti(bool servonoCrediti);
    // What a figure that reached the result may not exceed.
    bool controllaMassimi(std::initializer_list<const Esatto*> valori);
    // Rows of a run appended, marked with the credit they belong to; their rates noted.
    void aggiungiRighe(const QVector<RigaPratica>& righe, int credito, const QString& descrizioneTasso);
    void chiudi();
    RisultatoPratica rifiutato() const;
    static QString nomeMovimento(int numero, const MovimentoPratica& m);

    const RichiestaPratica& r_;
    const Pratica& p_;
    MotoreCrediti motore_;
    RisultatoPratica esito_;
    QDate al_;
    QVector<int> ordine_;
    QVector<Esatto> tassiUsati_;
};

#pragma once
// The calculation engine: one calculation request with its results.
//
// How a caller uses it:
//   1. keep one instance (the archive's prepared statements and index limits stay in it);
//   2. before each run set the request, as a whole (setRichiesta) or property by property
//      (Scheda, Decorrenza, Scadenza, Capitale, the options of the mode, the decimals of the
//      currency, the chosen rate type's flags, the answer policy, the data source; see
//      RichiestaCalcolo.h, CodiciCalcolo.h and OpzioniCalcolo.h);
//   3. call Elabora(). Under the policy Chiedi it shows messages and asks questions through
//      the installed presenter (missing index months 1214/1215, Costo Vita rows used for
//      Scala Mobile 1221/1222, a rate type without rates 1223/1224, a table that cannot be
//      read, a gap in the index series); under SempreSi/SempreNo it shows nothing;
//   4. when Elabora() succeeds read the results (Risultato(), or CapitaleRivalutato(), ...)
//      and the period rows rstInteresse(); when it fails its value carries the reason and
//      no figure is valid;
//   5. to print, set the description properties (Note, Descrizione...): the print layer
//      fills its tables from them and from the results.
// Money, rates, indices and coefficients are exact; rounding happens where the rules round,
// on the exact value. The engine reads no process-wide state and touches no widget.

#include "engine/CodiciCalcolo.h"
#include "engine/DettaglioInteresse.h"
#include "engine/FonteDati.h"
#include "engine/RichiestaCalcolo.h"
#include "engine/RisultatoCalcolo.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <memory>

class BusinessRoulesManager {
public:
    BusinessRoulesManager();
    ~BusinessRoulesManager();
    BusinessRoulesManager(const BusinessRoulesManager&) = delete;
    BusinessRoulesManager& operator=(const BusinessRoulesManager&) = delete;

    // --- The request as a whole, and the results of the last run ---
    const RichiestaCalcolo& Richiesta() const { return r_; }
    void setRichiesta(const RichiestaCalcolo& r) { r_ = r; }
    const RisultatoCalcolo& Risultato() const { return esito_; }

    // --- Descriptions for the print only ---
    QString Note() const { return note_; }
    void setNote(const QString& v) { note_ = v; }
    QString DescrizioneIndice() const { return descrizioneIndice_; }
    void setDescrizioneIndice(const QString& v) { descrizioneIndice_ = v; }
    QString DescrizioneRivalutazione() const { return descrizioneRivalutazione_; }
    void setDescrizioneRivalutazione(const QString& v) { descrizioneRivalutazione_ = v; }
    QString DescrizioneIndiceDecorrenza() const { return descrizioneIndiceDecorrenza_; }
    void setDescrizioneIndiceDecorrenza(const QString& v) { descrizioneIndiceDecorrenza_ = v; }
    QString DescrizioneIndiceScadenza() const { return descrizioneIndiceScadenza_; }
    void setDescrizioneIndiceScadenza(const QString& v) { descrizioneIndiceScadenza_ = v; }
    QString DescrizioneDurataAnno() const { return descrizioneDurataAnno_; }
    void setDescrizioneDurataAnno(const QString& v) { descrizioneDurataAnno_ = v; }
    QString DescrizioneAnatocismo() const { return descrizioneAnatocismo_; }
    void setDescrizioneAnatocismo(const QString& v) { descrizioneAnatocismo_ = v; }
    QString DescrizioneMaggiorDanno() const { return descrizioneMaggiorDanno_; }
    void setDescrizioneMaggiorDanno(const QString& v) { descrizioneMaggiorDanno_ = v; }

    // --- Results of the last run, as doubles for display ---
    const DettaglioInteresse& rstInteresse() const { return esito_.dettaglio; }
    double CapitaleRivalutato() const;
    void setCapitaleRivalutato(double v) { esito_.capitaleRivalutato = gfEsattoDaDouble(v); }
    double Rivalutazione() const;
    double Interesse() const;
    double TassoInteresseInverso() const { return esito_.tassoInteresseInverso; }  // a fraction: 0.05 is 5 %
    double MaggiorDanno() const;
    double CoefficienteDiRaccordo() const;
    double CoefficienteDiRivalutazione() const;
    double IndiceMeseDecorrenza() const;
    double IndiceMeseScadenza() const;
    QString MessaggioIndiceMinimo() const { return esito_.messaggioIndiceMinimo; }
    void setMessaggioIndiceMinimo(const QString& v) { esito_.messaggioIndiceMinimo = v; }
    QString MessaggioIndiceMassimo() const { return esito_.messaggioIndiceMassimo; }
    // The months whose indices were used in place of missing ones; invalid when none was.
    QDate MeseSostitutoMinimo() const { return esito_.meseSostitutoMinimo; }
    QDate MeseSostitutoMassimo() const { return esito_.meseSostitutoMassimo; }
    void setMessaggioIndiceMassimo(const QString& v) { esito_.messaggioIndiceMassimo = v; }

    // --- Request, property by property ---
    double CapitaleFinale() const;
    void setCapitaleFinale(double v) { r_.capitaleFinale = gfEsattoDaDouble(v); }
    void setCapitaleFinale(const Esatto& v) { r_.capitaleFinale = v; }
    double Capitale() const;
    void setCapitale(double v) { r_.capitale = gfEsattoDaDouble(v); }
    void setCapitale(const Esatto& v) { r_.capitale = v; }
    QDate Decorrenza() const { return r_.decorrenza; }
    void setDecorrenza(const QDate& v) { r_.decorrenza = v; }
    QDate Scadenza() const { return r_.scadenza; }
    void setScadenza(const QDate& v) { r_.scadenza = v; }
    bool EffetuaDevalutazione() const { return r_.devalutazione; }
    void setEffetuaDevalutazione(bool v) { r_.devalutazione = v; }
    bool ApplicaRivalutazioneParziale() const { return r_.rivalutazioneParziale; }
    void setApplicaRivalutazioneParziale(bool v) { r_.rivalutazioneParziale = v; }
    // Set as a percentage (75), read back as a fraction (0.75); 0 and negatives stay as given.
    double PercentualeRivalutazioneParziale() const;
    void setPercentualeRivalutazioneParziale(double v) { setPercentualeRivalutazioneParziale(gfEsattoDaDouble(v)); }
    void setPercentualeRivalutazioneParziale(const Esatto& v) { r_.quotaParziale = sgn(v) > 0 ? Esatto(v / 100) : v; }
    int32_t Scheda() const { return r_.scheda; }
    void setScheda(int32_t v) { r_.scheda = v; }
    int32_t IndiceRivalutazione() const { return r_.indice; }
    void setIndiceRivalutazione(int32_t v) { r_.indice = v; }
    int32_t RivalutazioneInteresse() const { return r_.interessi; }
    void setRivalutazioneInteresse(int32_t v) { r_.interessi = v; }
    int32_t DuraraGiorniAnno() const { return r_.durataAnno; }
    void setDuraraGiorniAnno(int32_t v) { r_.durataAnno = v; }
    int32_t Anatocismo() const { return r_.anatocismo; }
    void setAnatocismo(int32_t v) { r_.anatocismo = v; }
    int32_t TipoMaggiorDanno() const { return r_.maggiorDanno; }
    void setTipoMaggiorDanno(int32_t v) { r_.maggiorDanno = v; }
    int32_t ID_TassoInteresse() const { return r_.idTassoInteresse; }
    void setID_TassoInteresse(int32_t v) { r_.idTassoInteresse = v; }
    double ValoreTassoImposto() const;   // percent; 0 = legal rates
    void setValoreTassoImposto(double v) { r_.tassoImposto = gfEsattoDaDouble(v); }
    void setValoreTassoImposto(const Esatto& v) { r_.tassoImposto = v; }
    double ValoreTassoFisso() const;     // percent
    void setValoreTassoFisso(double v) { r_.tassoFisso = gfEsattoDaDouble(v); }
    void setValoreTassoFisso(const Esatto& v) { r_.tassoFisso = v; }
    // The chosen rate type's flags.
    void setTipoTasso(bool tassoFisso, bool moratori)
    {
        r_.tipoTassoFisso = tassoFisso;
        r_.tipoTassoMoratori = moratori;
    }
    int Decimali() const { return r_.decimali; }
    void setDecimali(int v) { r_.decimali = v; }
    PoliticaRisposte Risposte() const { return r_.risposte; }
    void setRisposte(PoliticaRisposte v) { r_.risposte = v; }
    // The data source; nullptr (the default) is the one the program installed
    // (FontePredefinita.h): the archive.
    void setFonteDati(FonteDati* f) { r_.fonte = f; }
    // Where the runs read their data (the archive unless a source was set): what a report
    // names as its sources.
    FonteDati& FonteInUso() { return fonte(); }

    // Silent: no message is shown and every question counts as No.
    bool Silenzioso() const { return r_.risposte == PoliticaRisposte::SempreNo; }
    void setSilenzioso(bool v) { r_.risposte = v ? PoliticaRisposte::SempreNo : PoliticaRisposte::Chiedi; }

    // Reads the first and last index of each series; true when available.
    bool ImpostaValoriLimiti();
    // Runs the calculation of Scheda. True (as a value) when it succeeded and the results
    // are valid; otherwise the reason, already shown under the policy Chiedi.
    EsitoElabora Elabora();

    // The index limits of a series (IndiceIstat) as last read.
    LimitiIndice ValoriLimiti(int32_t indice) const;

    // The largest amount a calculation accepts or reports.
    static Esatto importoMassimo();

private:
    struct Coefficienti {
        Esatto raccordo;
        Esatto coefficiente;
        Esatto capitaleRivalutato;
        Esatto rivalutazione;
    };

    bool CalcoloRivalutazione();
    bool LeggiIndici(const QDate& inizio, const QDate& fine, Esatto& indiceInizio, Esatto& indiceFine, bool silenzioso);
    bool CoefficienteRaccordo(const QDate& inizio, const QDate& fine, Esatto& coefficiente);
    bool CoefficienteRivalutazione(const Esatto& indiceInizio, const Esatto& indiceFine, const Esatto& raccordo,
                                   const Esatto& capitale, bool meta, Coefficienti& c);
    bool CalcoloRivalutazioneInteressi();
    // Its period loop on rationals or on machine integers (AritmeticaPeriodi.h); false with
    // `fuoriLimiti` when the integers could not hold a step and nothing was decided.
    template <class Aritmetica> bool periodiRivalutazioneInteressi(bool& fuoriLimiti);
    bool CaricaTassiConvenzionali();
    bool CalcoloInteressi();
    // Its period loop, on machine integers first and on rationals where they cannot hold a
    // step; the other as periodiRivalutazioneInteressi.
    bool periodiInteressi();
    template <class Aritmetica> bool periodiInteressi(bool& fuoriLimiti);
    bool CalcoloInverso();
    void PreparaDettaglio(int32_t scheda);
    bool controllaImporti();

    // Rate in force on a date for the interest modes: legal, conventional or fixed; the last
    // day it holds (invalid: to the end of the calculation). Records a warning when no rate
    // was in force or the rate is carried past its last period.
    bool tassoAl(const QDate& data, const QDate& fineCalcolo, Esatto& tasso, QDate& validoFino);
    void avvisaPeriodoSenzaTasso(const QDate& da, const QDate& a);

    int domanda(int primo, int secondo, int stile, const QString& testo = QString());
    // Refuses the run with a message (shown under the policy Chiedi); always false.
    bool rifiuta(int numero, const QString& testo);
    // A table that could not be read: the run stops naming it.
    bool rifiutaDati(const QString& errore);
    void avvisa(const QString& testo);
    FonteDati& fonte();
    void azzeraRisultati();
    Esatto arrotonda(const Esatto& v) const { return gfArrotondaEsatto(v, r_.decimali); }

    RichiestaCalcolo r_;
    RisultatoCalcolo esito_;
    QString note_, descrizioneIndice_, descrizioneRivalutazione_, descrizioneIndiceDecorrenza_,
        descrizioneIndiceScadenza_, descrizioneDurataAnno_, descrizioneAnatocismo_, descrizioneMaggiorDanno_;

    // Index limits of the last run: [0] Costo Vita, [1] Scala Mobile; why they could not be read.
    LimitiIndice limiti_[2];
    QString erroreLimiti_;
    // The two index rows LeggiIndici reads into: kept, a month-by-month run reuses their storage.
    IndiceMese righeIndice_[2];
    // Legal or conventional rate periods of the run, and what was said about them.
    const PeriodiTasso* tassiLegali_ = nullptr;
    PeriodiTasso tassiConvenzionali_;
    QDate avvisoSenzaTassoFino_;
    bool avvisoOltreUltimo_ = false;

    // The default source, opened at the first run that needs it.
    std::unique_ptr<FonteDati> predefinita_;
};

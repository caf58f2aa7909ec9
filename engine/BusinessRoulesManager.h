#pragma once
// The calculation engine: one calculation request with its results.
//
// How a window uses it:
//   1. keep one instance for the window's life (the index limits read by the first run stay
//      in it);
//   2. before each run set every request property (Scheda, Decorrenza, Scadenza, Capitale,
//      the options of the mode; see CodiciCalcolo.h for the codes and OpzioniCalcolo.h for
//      the list texts);
//   3. call Elabora(). It may show messages and ask questions through the installed
//      presenter (missing index months 1214/1215, Costo Vita rows used for Scala Mobile
//      1221/1222, a rate type without rates 1223/1224, unreadable limits 1002/1160) unless
//      Silenzioso is set, in which case it shows nothing and every question counts as No;
//   4. when Elabora() returns true read the results (CapitaleRivalutato, Interesse, ...) and
//      the period rows rstInteresse(); when it returns false show no figures;
//   5. to print, set the description properties (Note, Descrizione...) and call
//      InserisciStampaDettaglio(), which fills Stampa_Dettaglio, Stampa_Interessi and, when
//      asked, Stampa_Intestatario for the report.
// Money is rounded to giDecimali decimals of the process state (2 euro, 0 lire).
// Nothing here touches a widget.

#include "engine/CodiciCalcolo.h"
#include "engine/DettaglioInteresse.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <cstdint>
#include <memory>

class DBConnectionMaster;
class IndiciMensili;

// First and last available index of one series; a month is held as its first day.
struct LimitiIndice {
    double valoreMinimo = 0;
    QDate meseMinimo;
    double valoreMassimo = 0;
    QDate meseMassimo;
};

class BusinessRoulesManager {
public:
    BusinessRoulesManager();
    ~BusinessRoulesManager();
    BusinessRoulesManager(const BusinessRoulesManager&) = delete;
    BusinessRoulesManager& operator=(const BusinessRoulesManager&) = delete;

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

    // --- Results of the last run ---
    // The period rows of the last run (mode 0 with monthly or yearly interest; modes 1, 2).
    const DettaglioInteresse& rstInteresse() const { return rstInteresse_; }
    // Mode 0: revalued (or devalued) capital plus interest; modes 1, 2: capital + interest +
    // further damage.
    double CapitaleRivalutato() const { return capitaleRivalutato_; }
    void setCapitaleRivalutato(double v) { capitaleRivalutato_ = v; }
    double Rivalutazione() const { return rivalutazione_; }
    double Interesse() const { return interesse_; }
    double TassoInteresseInverso() const { return tassoInteresseInverso_; }  // a fraction: 0.05 is 5 %
    double MaggiorDanno() const { return maggiorDanno_; }
    double CoefficienteDiRaccordo() const { return coefficienteDiRaccordo_; }
    double CoefficienteDiRivalutazione() const { return coefficienteDiRivalutazione_; }
    double IndiceMeseDecorrenza() const { return indiceMeseDecorrenza_; }
    double IndiceMeseScadenza() const { return indiceMeseScadenza_; }

    // --- Request ---
    double CapitaleFinale() const { return capitaleFinale_; }
    void setCapitaleFinale(double v) { capitaleFinale_ = v; }
    double Capitale() const { return capitale_; }
    void setCapitale(double v) { capitale_ = v; }
    QDate Decorrenza() const { return decorrenza_; }
    void setDecorrenza(const QDate& v) { decorrenza_ = v; }
    QDate Scadenza() const { return scadenza_; }
    void setScadenza(const QDate& v) { scadenza_ = v; }
    bool EffetuaDevalutazione() const { return effetuaDevalutazione_; }
    void setEffetuaDevalutazione(bool v) { effetuaDevalutazione_ = v; }
    bool ApplicaRivalutazioneParziale() const { return applicaRivalutazioneParziale_; }
    void setApplicaRivalutazioneParziale(bool v) { applicaRivalutazioneParziale_ = v; }
    // Set as a percentage (75), read back as a fraction (0.75); 0 and negatives stay as given.
    double PercentualeRivalutazioneParziale() const { return percentualeRivalutazioneParziale_; }
    void setPercentualeRivalutazioneParziale(double v) { percentualeRivalutazioneParziale_ = v > 0 ? v / 100.0 : v; }
    int32_t Scheda() const { return scheda_; }                       // SchedaCalcolo
    void setScheda(int32_t v) { scheda_ = v; }
    int32_t IndiceRivalutazione() const { return indiceRivalutazione_; }   // IndiceIstat
    void setIndiceRivalutazione(int32_t v) { indiceRivalutazione_ = v; }
    int32_t RivalutazioneInteresse() const { return rivalutazioneInteresse_; }  // InteresseSuRivalutazione
    void setRivalutazioneInteresse(int32_t v) { rivalutazioneInteresse_ = v; }
    int32_t DuraraGiorniAnno() const { return duraraGiorniAnno_; }   // DurataAnno
    void setDuraraGiorniAnno(int32_t v) { duraraGiorniAnno_ = v; }
    int32_t Anatocismo() const { return anatocismo_; }               // Capitalizzazione
    void setAnatocismo(int32_t v) { anatocismo_ = v; }
    int32_t TipoMaggiorDanno() const { return tipoMaggiorDanno_; }   // MaggiorDannoSuIndice
    void setTipoMaggiorDanno(int32_t v) { tipoMaggiorDanno_ = v; }
    int32_t ID_TassoInteresse() const { return idTassoInteresse_; }
    void setID_TassoInteresse(int32_t v) { idTassoInteresse_ = v; }
    double ValoreTassoImposto() const { return valoreTassoImposto_; }   // percent; 0 = legal rates
    void setValoreTassoImposto(double v) { valoreTassoImposto_ = v; }
    double ValoreTassoFisso() const { return valoreTassoFisso_; }       // percent
    void setValoreTassoFisso(double v) { valoreTassoFisso_ = v; }

    // The index substitution accepted for a missing month, e.g. "calcolo con l'Indice
    // ISTAT Costo Vita di Gennaio 1947"; empty otherwise.
    QString MessaggioIndiceMinimo() const { return messaggioIndiceMinimo_; }
    void setMessaggioIndiceMinimo(const QString& v) { messaggioIndiceMinimo_ = v; }
    QString MessaggioIndiceMassimo() const { return messaggioIndiceMassimo_; }
    void setMessaggioIndiceMassimo(const QString& v) { messaggioIndiceMassimo_ = v; }

    // Reads the first and last index of each series unless already read; true when available.
    bool ImpostaValoriLimiti();
    // Runs the calculation of Scheda; true when it succeeded and the results are valid.
    bool Elabora();
    // Fills the print tables from the last run; true when filled.
    bool InserisciStampaDettaglio(bool varVisualizzaDatiPieDiPagina);

    // --- Additions ---
    // Silent: no message is shown and every question counts as No.
    bool Silenzioso() const { return silenzioso_; }
    void setSilenzioso(bool v) { silenzioso_ = v; }
    // The index limits of a series (IndiceIstat) as last read.
    LimitiIndice ValoriLimiti(int32_t indice) const;

private:
    struct TassoPeriodo {
        QDate decorrenza;
        double tasso = 0;
    };

    bool CalcoloRivalutazione();
    bool LeggiIndici(const QDate& inizio, const QDate& fine, double& indiceInizio, double& indiceFine, bool silenzioso);
    bool CoefficienteRaccordo(const QDate& inizio, const QDate& fine, double& coefficiente);
    bool CoefficienteRivalutazione(double indiceInizio, double indiceFine, double raccordo, double& coefficiente,
                                   double capitale, double& capitaleRivalutato, double& rivalutazione, bool meta);
    bool CalcoloRivalutazioneInteressi(double& interesseTotale);
    bool CaricaTassiConvenzionali();
    void TassoConvenzionaleByData(const QDate& data, double& tasso);
    bool CalcoloInteressi();
    bool CalcoloInverso();
    void PreparaDettaglio(int32_t scheda);
    bool InserisciStampaInteressi();
    bool InserisciStampaIntestatario();

    int domanda(int primo, int secondo, int stile, const QString& testo = QString());
    DBConnectionMaster& db();
    IndiciMensili& indiciDellaSerie();
    void azzeraRisultati();

    // Request
    QString note_, descrizioneIndice_, descrizioneRivalutazione_, descrizioneIndiceDecorrenza_,
        descrizioneIndiceScadenza_, descrizioneDurataAnno_, descrizioneAnatocismo_, descrizioneMaggiorDanno_;
    double capitaleFinale_ = 0;
    double capitale_ = 0;
    QDate decorrenza_;
    QDate scadenza_;
    bool effetuaDevalutazione_ = false;
    bool applicaRivalutazioneParziale_ = false;
    double percentualeRivalutazioneParziale_ = 0;
    int32_t scheda_ = kSchedaRivalutazione;
    int32_t indiceRivalutazione_ = kIndiceCostoVita;
    int32_t rivalutazioneInteresse_ = kInteresseNonCalcolato;
    int32_t duraraGiorniAnno_ = kAnnoCivile;
    int32_t anatocismo_ = kAnatocismoNessuno;
    int32_t tipoMaggiorDanno_ = kMaggiorDannoNessuno;
    int32_t idTassoInteresse_ = 0;
    double valoreTassoImposto_ = 0;
    double valoreTassoFisso_ = 0;
    bool silenzioso_ = false;

    // Results
    DettaglioInteresse rstInteresse_;
    double capitaleRivalutato_ = 0;
    double rivalutazione_ = 0;
    double interesse_ = 0;
    double tassoInteresseInverso_ = 0;
    double maggiorDanno_ = 0;
    double coefficienteDiRaccordo_ = 0;
    double coefficienteDiRivalutazione_ = 0;
    double indiceMeseDecorrenza_ = 0;
    double indiceMeseScadenza_ = 0;
    QString messaggioIndiceMinimo_;
    QString messaggioIndiceMassimo_;

    // Index limits: [0] Costo Vita, [1] Scala Mobile.
    LimitiIndice limiti_[2];
    bool limitiLetti_ = false;

    // Rate periods of the conventional type, and the end of the validity of the last rate asked.
    QVector<TassoPeriodo> tassiConvenzionali_;
    QDate fineValiditaTasso_;

    // The access object, and the index months of each series (0 none, 1, 2) on it:
    // statements prepared once, months read afresh by every run.
    std::unique_ptr<DBConnectionMaster> db_;
    std::unique_ptr<IndiciMensili> indici_[3];
};

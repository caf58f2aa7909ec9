#pragma once
// The reference data of the archive, through the process-wide caches of the linking
// coefficients and of the legal rates, and the index months, kept until the indices change.

#include "engine/FonteDati.h"

#include <memory>

class DBConnectionMaster;
class IndiciMensili;

class FonteDatiArchivio : public FonteDati {
public:
    FonteDatiArchivio();
    ~FonteDatiArchivio() override;

    bool limitiIndice(int32_t serie, LimitiIndice& limiti, QString& errore) override;
    bool caricaIntervallo(int32_t serie, const QDate& da, const QDate& a, QString& errore) override;
    bool leggiIndici(int32_t serie, const QDate& inizio, const QDate& fine, IndiceMese& indiceInizio, IndiceMese& indiceFine,
                     QString& errore) override;
    const CatenaRaccordi* raccordi(int32_t serie, QString& errore) override;
    const PeriodiTasso* tassiLegali(QString& errore) override;
    bool tassiDelTipo(int32_t idTassoInteresse, PeriodiTasso& periodi, QString& errore) override;
    bool rendimentiTitoliStato(QMap<int, Esatto>& perAnno, QString& errore) override;

    DBConnectionMaster& db();

private:
    IndiciMensili& indiciDellaSerie(int32_t serie);
    bool leggiLimiti(QString& errore);

    // Kept between runs so that prepared statements are reused; renewed when the shared
    // connection has been closed meanwhile.
    std::unique_ptr<DBConnectionMaster> db_;
    std::unique_ptr<IndiciMensili> indici_[3];
    LimitiIndice limiti_[2];
    bool limitiLetti_ = false;
    quint64 versioneLetta_ = 0;
};

// Makes the archive the source of every calculation whose request names none
// (FontePredefinita.h); called at the start of each program and test runner.
void gfFonteArchivioPredefinita();

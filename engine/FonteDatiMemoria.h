/*
 * The aggiungi methods fill the containers and the overridden reads answer from them. The pointers
 * returned by raccordi and tassiLegali lead to members of this object, so they last no longer than
 * it does. Those two reads may also build what they return, without any lock, so an object shared
 * between threads needs one outside.
 */
#pragma once
// Reference data held in memory: the engine's arithmetic tested without an archive, and any
// caller that has its data at hand.

#include "engine/FonteDati.h"

#include <QHash>
#include <QMap>
#include <QVector>

class FonteDatiMemoria : public FonteDati {
public:
    // The Costo Vita flag is set unless the caller passes false, whichever the series.
    void aggiungiIndice(int32_t serie, int anno, int mese, const Esatto& valore, bool costoVita = true);
    void aggiungiRaccordo(int32_t serie, const QDate& decorrenza, const Esatto& coefficiente);
    void aggiungiTassoLegale(const QDate& decorrenza, const Esatto& tasso);
    void aggiungiTassoDelTipo(int32_t idTassoInteresse, const QDate& decorrenza, const Esatto& tasso);
    void aggiungiRendimentoTitoli(int anno, const Esatto& rendimento) { rendimenti_.insert(anno, rendimento); }

    bool limitiIndice(int32_t serie, LimitiIndice& limiti, QString& errore) override;
    // Nothing to load ahead: the months are already in memory.
    bool caricaIntervallo(int32_t, const QDate&, const QDate&, QString&) override { return true; }
    bool leggiIndici(int32_t serie, const QDate& inizio, const QDate& fine, IndiceMese& indiceInizio, IndiceMese& indiceFine,
                     QString& errore) override;
    const CatenaRaccordi* raccordi(int32_t serie, QString& errore) override;
    const PeriodiTasso* tassiLegali(QString& errore) override;
    bool tassiDelTipo(int32_t idTassoInteresse, PeriodiTasso& periodi, QString& errore) override;
    // Replaces what perAnno held; with no yields added it succeeds with an empty map.
    bool rendimentiTitoliStato(QMap<int, Esatto>& perAnno, QString&) override
    {
        perAnno = rendimenti_;
        return true;
    }

private:
    // Consecutive months differ by one even across a year end: December 2001 is 24023, January
    // 2002 is 24024. The day plays no part.
    static int numeroMese(const QDate& d) { return d.year() * 12 + d.month() - 1; }

    // Arrays of three are indexed by series number, with slot 0 for numbers other than 1 and 2.
    QMap<int, IndiceMese> indici_[3];
    QVector<CatenaRaccordi::Raccordo> raccordi_[3];
    CatenaRaccordi catene_[3];
    // True while catene_ matches the rows in raccordi_.
    bool catenePronte_[3] = {false, false, false};
    QVector<PeriodiTasso::Periodo> legali_;
    PeriodiTasso tassiLegali_;
    bool legaliPronti_ = false;
    QHash<int32_t, QVector<PeriodiTasso::Periodo>> tipi_;
    QMap<int, Esatto> rendimenti_;
};

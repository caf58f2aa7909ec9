#pragma once
// Where a calculation takes its reference data from: the archive (through the caches) in
// the program, data held in memory in tests. Every read says why when it fails, naming the
// table, so that a calculation never runs on a table it could not read.

#include "comune/Esatto.h"
#include "engine/CatenaRaccordi.h"
#include "engine/PeriodiTasso.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <cstdint>

// One index month of a series.
struct IndiceMese {
    bool presente = false;    // the month has a row
    Esatto valore;
    bool costoVita = false;   // the row carries the Costo Vita flag
};

// First and last available index of one series; a month is held as its first day.
struct LimitiIndice {
    Esatto valoreMinimo;
    QDate meseMinimo;
    Esatto valoreMassimo;
    QDate meseMassimo;
};

class FonteDati {
public:
    virtual ~FonteDati() = default;

    // Series: 1 Costo Vita, 2 Scala Mobile.
    virtual bool limitiIndice(int32_t serie, LimitiIndice& limiti, QString& errore) = 0;
    // A hint that the months between the two dates will be asked one by one.
    virtual bool caricaIntervallo(int32_t serie, const QDate& da, const QDate& a, QString& errore) = 0;
    // The index months of two dates.
    virtual bool leggiIndici(int32_t serie, const QDate& inizio, const QDate& fine, IndiceMese& indiceInizio,
                             IndiceMese& indiceFine, QString& errore) = 0;
    // The linking coefficients of a series; nullptr with the reason when they cannot be read.
    virtual const CatenaRaccordi* raccordi(int32_t serie, QString& errore) = 0;
    // The legal-rate periods; nullptr with the reason when they cannot be read.
    virtual const PeriodiTasso* tassiLegali(QString& errore) = 0;
    // The periods of a rate type.
    virtual bool tassiDelTipo(int32_t idTassoInteresse, PeriodiTasso& periodi, QString& errore) = 0;
    // The yearly net yields of government bonds of up to twelve months, by year (percent; a
    // yield may be below zero). A year without its row is simply absent.
    virtual bool rendimentiTitoliStato(QMap<int, Esatto>& perAnno, QString& errore) = 0;
};

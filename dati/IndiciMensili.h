#pragma once
// The ISTAT index months of one series as the engine needs them: two months by one point
// read, or the whole series read once and kept (until the indices change) so that a
// month-by-month revaluation over decades costs no query at all after the first.

#include "comune/GiorniCalendario.h"
#include "engine/FonteDati.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVector>
#include <cstdint>

class DBConnectionMaster;
class QVariant;

// The reason given for an index month whose stored value is not a number.
QString gfTestoIndiceNonValido(const QDate& mese, const QVariant& valore);

class IndiciMensili {
public:
    // Series 1 Costo Vita, 2 Scala Mobile; any other value selects rows with neither flag.
    IndiciMensili(DBConnectionMaster& db, int32_t serie);

    // Forgets the months kept (the statements stay prepared): the indices have changed.
    void dimentica() { mesi_.clear(); }
    // Makes sure every month of the series between the months of the two dates is kept,
    // reading the whole series when one is not; false with the reason on error.
    bool caricaIntervallo(const QDate& da, const QDate& a, QString& errore);
    // The indices of the months of two dates; false with the reason on error.
    bool leggi(const QDate& inizio, const QDate& fine, IndiceMese& indiceInizio, IndiceMese& indiceFine, QString& errore);

private:
    static int numeroMese(const QDate& d)
    {
        int anno = 0, mese = 0, giorno = 0;
        calendario::parti(d, anno, mese, giorno);   // no calendar code: this runs once per month
        return anno * 12 + mese - 1;
    }
    bool coperto(int mese) const { return mese >= primoMese_ && mese < primoMese_ + mesi_.size(); }
    enum class Riga { Letta, NessunMese, Danneggiata };
    // One row as a month number and its index; a month outside 1-12 is no month, a value that
    // is not a finite number is damage (the reason in `errore`).
    static Riga rigaLetta(const QSqlQuery& q, int& mese, IndiceMese& indice, QString& errore);

    DBConnectionMaster& db_;
    QString condizione_;
    QSqlQuery puntuale_;
    bool puntualePreparata_ = false;
    QSqlQuery intervallo_;
    bool intervalloPreparato_ = false;
    int primoMese_ = 0;
    QVector<IndiceMese> mesi_;
};

#pragma once
// The ISTAT index months of one series as one run of the engine needs them: two months by
// one point read, or a whole span read once so that a month-by-month revaluation over
// decades costs one query instead of one per month.

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVector>
#include <cstdint>

class DBConnectionMaster;

class IndiciMensili {
public:
    struct Indice {
        double percentuale = 0;   // 0 when the month has no row
        bool costoVita = false;   // the row carries the Costo Vita flag
    };

    // Series 1 Costo Vita, 2 Scala Mobile; any other value selects rows with neither flag.
    IndiciMensili(DBConnectionMaster& db, int32_t serie);

    // Forgets the months read by the previous run (the statements stay prepared).
    void nuovaEsecuzione() { mesi_.clear(); }
    // Reads every month of the series between the months of the two dates; false on error.
    bool caricaIntervallo(const QDate& da, const QDate& a);
    // The indices of the months of two dates; false on error.
    bool leggi(const QDate& inizio, const QDate& fine, Indice& indiceInizio, Indice& indiceFine);

private:
    static int numeroMese(const QDate& d) { return d.year() * 12 + d.month() - 1; }
    bool coperto(int mese) const { return mese >= primoMese_ && mese < primoMese_ + mesi_.size(); }

    DBConnectionMaster& db_;
    QString condizione_;
    QSqlQuery puntuale_;
    bool puntualePreparata_ = false;
    QSqlQuery intervallo_;
    bool intervalloPreparato_ = false;
    int primoMese_ = 0;
    QVector<Indice> mesi_;
};

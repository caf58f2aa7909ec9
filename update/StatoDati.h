#pragma once
// How current the archive's reference data are: the last ISTAT index month, the last
// linking coefficient, the last period of every rate type. Read on demand (the status bar,
// corvatto-calc stato-dati); nothing is cached.

#include <QDate>
#include <QString>
#include <QVector>

struct StatoDati {
    struct UltimoTasso {
        QString descrizione;
        QDate decorrenza;      // null: the type has no period
        double tasso = 0;
        bool legale = false;
    };

    QDate ultimoMeseIndice;    // first day of the month; null: no index at all
    double ultimoIndice = 0;
    QDate ultimoRaccordo;
    double coefficienteUltimoRaccordo = 0;
    QVector<UltimoTasso> tassi;    // every type, by description

    // Months after which the indices count as old (ISTAT publishes each month's index
    // about six weeks after its end).
    static constexpr int kMesiDiRitardoAmmessi = 2;

    // False with the reason when the archive cannot be read.
    static bool leggi(StatoDati& stato, QString& errore);

    // "Settembre 2026"; empty without indices.
    QString meseIndice() const;
    // True when the last index month is more than kMesiDiRitardoAmmessi behind the month of `oggi`.
    bool indiciVecchi(const QDate& oggi) const;
    // The legal rate changes by decree from 1 January: a last period before the current
    // year's means this year's decree has not been entered. Null when nothing is missing.
    QDate tassoLegaleScaduto(const QDate& oggi) const;
};

// What the status bar shows: "Indici ISTAT a: Settembre 2026".
QString gfTestoStatoIndici(const StatoDati& stato);

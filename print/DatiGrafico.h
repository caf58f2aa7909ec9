#pragma once
// What a chart shows, free of any drawing: lines of dated values, dated marks across the
// plot, the titles. The report and the windows draw it the same way (DisegnoGrafico).

#include <QDate>
#include <QString>
#include <QVector>

struct RichiestaCalcolo;
struct RisultatoCalcolo;
struct SerieIndici;

struct PuntoGrafico {
    QDate data;
    double valore = 0;
};

struct LineaGrafico {
    QString nome;
    QVector<PuntoGrafico> punti;
    int colore = 0;          // index into the drawing's palette: lines of one quantity share it
    bool inLegenda = true;   // a quantity drawn in pieces is named once
};

struct DatiGrafico {
    QString titolo;
    QString titoloValori;        // the vertical axis
    QVector<LineaGrafico> linee;
    QVector<QDate> segni;        // vertical marks, e.g. the base changes
    QString nomeSegni;           // the legend's name for the marks

    bool vuoto() const;
};

// Capital, revalued capital and interest accrued, at the end of each printed period of a
// revaluation with interest or an interest calculation. Empty when the run has no period
// rows (a revaluation without interest, the average rate).
DatiGrafico gfGraficoCalcolo(const RichiestaCalcolo& richiesta, const RisultatoCalcolo& risultato, bool lire);

// An index series month by month, one line per base (a new base restarts near 100, and a
// line joining the bases would show a fall that never happened), the base changes marked.
DatiGrafico gfGraficoIndici(const SerieIndici& serie, const QString& titolo);

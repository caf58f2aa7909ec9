#pragma once
// What a printed calculation must say about itself so that a court's consultant can check
// it: index and bases crossed, formula with its values, rounding, day count, legal basis,
// the rate of every period and where the data stop. Built from what the run actually used.

#include <QString>
#include <QVector>

struct RichiestaCalcolo;
struct RisultatoCalcolo;
class FonteDati;

struct VoceMetodo {
    QString titolo;
    QString testo;
};

// What the window knows beyond the request.
struct ContestoMetodo {
    QString descrizioneTasso;          // the rate type chosen (conventional interest)
    bool moratoriDopo2012 = false;     // late payment, transactions after 31/12/2012
};

QVector<VoceMetodo> gfMetodoEFonti(const RichiestaCalcolo& r, const RisultatoCalcolo& x, FonteDati& fonte,
                                   const ContestoMetodo& contesto);
// "indici ISTAT fino a Settembre 2026; ultimo tasso legale in vigore dal 01/01/2026."
QString gfDatiAggiornatiA(FonteDati& fonte);
// "€" or "L." for the currency's decimals (2 euro, 0 lire), and its name.
QString gfSimboloValuta(int decimali);
QString gfNomeValuta(int decimali);
// The entries as an HTML table for the report templates; every text escaped.
QString gfHtmlMetodoEFonti(const QVector<VoceMetodo>& voci);

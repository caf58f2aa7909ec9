/*
 * Builds the fixed option lists and looks up an entry's text by its code. Each list is a
 * function-local static, built on the first call and then shared by const reference, so callers
 * see one object for the life of the program. The default stored with a list is a position in it,
 * not a code.
 */
#include "engine/OpzioniCalcolo.h"

#include "comune/Helpers.h"

QString ListaOpzioni::testoDelCodice(int codice) const
{
    // The first match wins. In the partial revaluation list every code is 0, so a lookup of 0
    // there gives " 0 %" whatever entry was selected.
    for (const VoceOpzione& v : voci)
        if (v.codice == codice)
            return v.testo;
    return QString();
}

const ListaOpzioni& gfOpzioniIndiceRivalutazione()
{
    static const ListaOpzioni lista{{{QStringLiteral("Costo vita"), 1}, {QStringLiteral("Scala mobile"), 2}}, 0};
    return lista;
}

const ListaOpzioni& gfOpzioniRivalutazioneInteresse()
{
    static const ListaOpzioni lista{{{QStringLiteral("Non calcolare l'interesse"), 1},
                                     {QStringLiteral("Sul capitale rivalutato mensilmente"), 2},
                                     {QStringLiteral("Sul capitale rivalutato annualmente"), 3},
                                     {QStringLiteral("Sul capitale rivalutato con indice medio"), 4},
                                     {QStringLiteral("Sul capitale totalmente rivalutato"), 5}},
                                    0};
    return lista;
}

const ListaOpzioni& gfOpzioniDurataAnno()
{
    // Default 1 is the second entry, 365 days, as positions count from 0.
    static const ListaOpzioni lista{
        {{QStringLiteral("360 giorni - Anno Commerciale"), 360}, {QStringLiteral("365 giorni - Anno Civile"), 365},
         {QStringLiteral("365/366 giorni - Anno Civile con bisestili"), 366}}, 1};
    return lista;
}

const ListaOpzioni& gfOpzioniAnatocismo()
{
    static const ListaOpzioni lista{{{QStringLiteral("Non Calcolato"), 0},
                                     {QStringLiteral("Capitalizzazione Trimestrale"), 1},
                                     {QStringLiteral("Capitalizzazione Semestrale"), 2},
                                     {QStringLiteral("Capitalizzazione Annuale"), 3}},
                                    0};
    return lista;
}

const ListaOpzioni& gfOpzioniMaggiorDanno()
{
    static const ListaOpzioni lista{{{QStringLiteral("Non Calcolato"), 0},
                                     {QStringLiteral("Su indice Costo Vita"), 1},
                                     {QStringLiteral("Su indice Scala Mobile"), 2},
                                     {QStringLiteral("Rendimento titoli di Stato ≤ 12 mesi (Cass. S.U. 19499/2008)"), 3}},
                                    0};
    return lista;
}

const ListaOpzioni& gfOpzioniRivalutazioneParziale()
{
    static const ListaOpzioni lista = [] {
        ListaOpzioni l;
        // Entry i stands at position i, so the position itself is the percentage and 75 selects "
        // 75 %". Inserting or removing an entry would break that.
        for (int i = 0; i <= 100; ++i)
            l.voci.push_back({QStringLiteral(" %1 %").arg(i), 0});
        l.predefinita = 75;
        return l;
    }();
    return lista;
}

const ListaOpzioni& gfOpzioniTassoFisso()
{
    static const ListaOpzioni lista = [] {
        ListaOpzioni l;
        for (int i = 0; i <= 400; ++i) {
            // Whole hundredths keep the code exact; only the caption goes through a double. Entry
            // 13 has code 325 and shows 3,25.
            const int codice = 25 * i;
            l.voci.push_back({QLatin1Char(' ') + gfFormattaNumero(codice / 100.0, 2) + QLatin1Char('%'), codice});
        }
        // Position 20 has code 25 * 20 = 500, that is 5,00%. A change of step or starting rate
        // moves this default.
        l.predefinita = 20;
        return l;
    }();
    return lista;
}

#pragma once
// The option lists of the calculation window: entry texts, the code each entry hands to the
// engine, and the entry selected at start. The window and the command-line calculator both
// read them from here, so captions and codes cannot drift apart.

#include <QString>
#include <QVector>

struct VoceOpzione {
    QString testo;
    int codice = 0;
};

struct ListaOpzioni {
    QVector<VoceOpzione> voci;
    int predefinita = 0;   // entry selected at start

    // The text of the entry with that code; empty when no entry has it.
    QString testoDelCodice(int codice) const;
};

const ListaOpzioni& gfOpzioniIndiceRivalutazione();      // Costo vita 1, Scala mobile 2
const ListaOpzioni& gfOpzioniRivalutazioneInteresse();   // codes 1..5
const ListaOpzioni& gfOpzioniDurataAnno();               // 360, 365, 366 (365 with leap years)
const ListaOpzioni& gfOpzioniAnatocismo();               // 0..3
const ListaOpzioni& gfOpzioniMaggiorDanno();             // 0..3

// Partial revaluation: entries " 0 %" .. " 100 %", no codes; default 75.
const ListaOpzioni& gfOpzioniRivalutazioneParziale();
// Fixed rates 0,00 % .. 100,00 % in steps of 0,25: code = hundredths of a percent; default 5,00 %.
const ListaOpzioni& gfOpzioniTassoFisso();

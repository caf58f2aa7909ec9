#pragma once
// The command line of the everyday ISTAT calculations: tfr, canone, assegno, coefficienti.
// They take their own options (months as mm/aaaa, repeated advances), so they are read
// apart from the court calculations.

#include "comune/RegolaArrotondamento.h"
#include "cli/EsportazioniTabella.h"
#include "engine/RivalutazioneTfr.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

struct OpzioniCalcoloIstat {
    QString modo;
    QString archivio;
    bool json = false;
    int decimali = 2;
    FileEsportazioni file;          // --pdf, --csv, --xlsx
    std::optional<RegolaArrotondamento> arrotondamento;   // none: the settings' rule

    // tfr: one of --mese, --anno, --fondo (with --al and the advances)
    QDate mese;
    int anno = 0;
    bool fondoIndicato = false;
    Esatto fondo;
    QDate al;                       // a day for tfr, a month for assegno and coefficienti
    QVector<AnticipoTfr> anticipi;

    // canone
    Esatto canone;
    Esatto quota = 1;               // a fraction; canone defaults to 3/4
    bool biennale = false;
    QDate richiesta;

    // assegno
    Esatto importo;
    QDate dal;                      // also coefficienti: the first month of the table

    // coefficienti
    bool annuali = false;
};

struct EsitoArgomentiIstat {
    enum Stato { Pronto, Errore } stato = Errore;
    QString errore;
    OpzioniCalcoloIstat opzioni;
};

// True when the mode on the line is one of these calculations.
bool gfModoCalcoloIstat(const QStringList& argomenti);
EsitoArgomentiIstat gfAnalizzaCalcoloIstat(const QStringList& argomenti);
QString gfTestoUsoCalcoliIstat();

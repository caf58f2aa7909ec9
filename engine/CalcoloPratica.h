#pragma once
// The calculation of a case file: simple interest on the capital outstanding, segment by
// segment, payments imputed under art. 1194 c.c. (or to the capital first), the rate of
// art. 1284 c.4 c.c. from the judicial claim.
//
// Segments end at every movement, at every change of the rate periods, on the day before
// the judicial claim, on the calculation date (and on 31/12 with anniBisestili366). A
// segment "dal a al b" counts b - a days, as the interest modes count them, and its
// interest is capitale x tasso x giorni / (100 x 365) rounded to the cent (half to even)
// on the exact value. Unpaid interest never bears interest.

#include "comune/Esatto.h"
#include "engine/Pratica.h"
#include "engine/RisultatoCalcolo.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

class FonteDati;

struct RichiestaPratica {
    Pratica pratica;
    QDate al;                          // invalid: the pratica's own calculation date
    // The late-payment rate types of the archive (their periods are read through the data
    // source): after 31/12/2012, also the rate from the judicial claim; and up to 2012.
    int32_t idMoratori = 0;
    int32_t idMoratoriFino2012 = 0;
    int decimali = 2;
    // Days of a leap year divided by 366 instead of 365.
    bool anniBisestili366 = false;
    FonteDati* fonte = nullptr;        // nullptr: the archive
};

// One line of the detail, in date order: an interest segment or a movement with the
// "residuo" it leaves.
struct RigaPratica {
    // Labour credits and debts of value add: Periodo, a month or year of a revaluation with
    // interest; Devalutazione, the damage or a payment brought to the date of the fact; Nota,
    // a line of text (the rule applied, the start of the money debt after the judgment).
    enum class Genere { Segmento, Movimento, Periodo, Devalutazione, Nota };
    Genere genere = Genere::Segmento;

    // Segment: from `dal` (excluded) to `al` (included).
    QDate dal;
    QDate al;
    int giorni = 0;
    int divisore = 365;
    Esatto capitale;
    Esatto tasso;                      // percent
    QString descrizioneTasso;
    Esatto interessi;

    // Movement
    int numero = 0;                    // 1-based, in the order entered; labour: among the credits
                                       // or among the payments, in the order printed
    QDate data;
    TipoMovimento tipo = TipoMovimento::Credito;
    Esatto importo;
    QString descrizione;
    Esatto imputatoInteressi;
    Esatto imputatoCapitale;
    Esatto eccedenzaUsata;             // credit: the surplus of the debtor set against it
    Esatto imputatoRivalutazione;      // labour payment

    // Periodo (dal, al, giorni, capitale, tasso, interessi as a segment) and Devalutazione
    // (importo at `al` brought to `dal`: capitale).
    int credito = 0;                   // labour: the credit's number (as `numero` of its row)
    Esatto indiceDal;                  // of the month of `dataIndiceDal`
    Esatto indiceAl;                   // of the month of `al`
    QDate dataIndiceDal;               // Periodo: the start of the whole run, not the period's
    Esatto raccordo = 1;               // the chain from the base of indiceDal to that of indiceAl
    Esatto coefficiente;               // indiceAl / indiceDal x raccordo, 3 decimals
    Esatto rivalutazione;

    // Both: what is outstanding after the line
    Esatto capitaleResiduo;
    Esatto interessiResidui;
    Esatto eccedenza;
};

struct RisultatoPratica {
    EsitoElabora esito;
    QDate al;
    Esatto capitaleResiduo;
    Esatto interessiMaturati;
    Esatto interessiPagati;
    Esatto interessiResidui;
    Esatto totaleDovuto;               // capital + interest outstanding
    Esatto eccedenza;                  // paid beyond everything due, in the debtor's favour
    // Labour credits and debts of value.
    NaturaPratica natura = NaturaPratica::Denaro;
    Esatto capitale;                   // labour: the nominal credits; value: the devalued damage
    Esatto rivalutazione;
    Esatto acconti;                    // the payments counted, as paid
    Esatto accontiDevalutati;          // value: the payments brought to the date of the fact
    Esatto imputatoRivalutazione;      // labour: payments that went to the revaluation
    Esatto imputatoCapitale;
    Esatto rivalutazioneResidua;
    Esatto totaleSentenza;             // value: the total at the judgment, then a money debt
    Esatto interessiSentenza;          // value: legal interest on it after the judgment
    QVector<RigaPratica> righe;
    // The rules applied and the rates used with their source, for the report.
    QStringList regole;
    QStringList tassiApplicati;
    // Facts the user must know about the figures (no rate in force, a rate carried past its
    // last period, movements after the calculation date left out).
    QStringList avvisi;
};

// The refusal numbers of a case file that cannot be calculated; the text names the movement.
enum ErrorePratica : int {
    kPraticaSenzaMovimenti = 1240,
    kPraticaMovimentoNonValido = 1241,
    kPraticaAccontoSenzaCredito = 1242,
    kPraticaDataCalcolo = 1243,
    kPraticaTasso = 1244,
    kPraticaDomandaGiudiziale = 1245,
    kPraticaDanno = 1246,
};

// From 11/12/2014 the judicial claim brings the late-payment rate (art. 1284 c.4 c.c.).
QDate gfInizioArt1284Comma4();

RisultatoPratica gfCalcolaPratica(const RichiestaPratica& richiesta);

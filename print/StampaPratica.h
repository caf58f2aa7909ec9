#pragma once
// The print tables of a case file's calculation (Stampa_Pratica, Stampa_PraticaRiga and the
// holder's data in Stampa_Intestatario), which the report "rptPratica.rpt" ("Prospetto di
// calcolo") reads.

#include "engine/NaturaPratica.h"

#include <QString>

struct Pratica;
struct ReportCalcolo;
struct RisultatoPratica;

// The report file of the print: money debts have theirs, the natures that revalue another.
QString gfReportPratica(NaturaPratica natura = NaturaPratica::Denaro);

// Replaces the print tables in one transaction; false with the reason in `errore`.
bool gfInserisciStampaPratica(const Pratica& pratica, const RisultatoPratica& risultato, int decimali, QString& errore);

// The print tables filled and the report chosen with the formulas the print window gets
// (currency, issue, the lines for signing): the same "Prospetto di calcolo" without a window.
bool gfPreparaStampaPratica(const Pratica& pratica, const RisultatoPratica& risultato, int decimali, ReportCalcolo& report,
                            QString& errore);

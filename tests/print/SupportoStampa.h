#pragma once
// Helpers of the print tests: print tables filled like a calculation fills them, reports
// rendered to PDF, and the PDF read back as text.

#include "print/CompositoreReport.h"

#include <QDate>
#include <QString>
#include <QVector>

class ArchivioTemporaneo;

// Runs a statement with bound values on the print tables; fails the test if refused.
void esegui(const QString& sql, const QVariantList& valori = {});

// One revaluation row of Stampa_Dettaglio (mode 0) with the values the tests look for.
void riempiDettaglioRivalutazione(int decimali = 2, const QString& note = QStringLiteral("Causa Rossi / Bianchi"));
// `mesi` monthly periods from January 1947 in Stampa_Interessi, like a revaluation with
// monthly interest fills it.
void riempiPeriodiMensili(int mesi);
// The holder's data in Stampa_Intestatario.
void riempiIntestatario();

// The report from the project's reports/ folder rendered into `pdf`; false with the
// engine's error in `errore`.
bool reportInPdf(const QString& nomeReport, const QVector<FormulaReport>& formule, const QString& pdf,
                 ErroreReport* errore = nullptr);

// pdftotext -layout, ligatures spelled out.
QString testoPdf(const QString& pdf, int pagina = 0);
int paginePdf(const QString& pdf);

// Folder of the report files in the source tree.
QString cartellaReport();

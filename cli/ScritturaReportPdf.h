#pragma once
// A prepared report written to a PDF file by the calculator, as every export is written
// (ScritturaEsportazione.h): a failed run never leaves a half file under the name the user
// asked for, and a link at that name is replaced, not followed.

#include <QString>

struct ReportCalcolo;

// False with the Italian reason in `errore` (the target, if it existed, is left as it was).
bool gfScriviReportPdf(const ReportCalcolo& report, const QString& percorso, QString& errore);

#pragma once
// A prepared report written to a PDF file by the calculator: made whole under a temporary
// name beside the target and moved over it only when complete, so that a failed run never
// leaves a half file under the name the user asked for.

#include <QString>

struct ReportCalcolo;

// False with the Italian reason in `errore` (the target, if it existed, is left as it was).
bool gfScriviReportPdf(const ReportCalcolo& report, const QString& percorso, QString& errore);

#pragma once
// A month typed as mm/aaaa ("01/2026"), as the ISTAT index is named by month.

#include <QDate>
#include <QString>

// The first day of the month; an invalid date when the text is no month of 1900–2099.
QDate gfLeggiMese(const QString& testo);

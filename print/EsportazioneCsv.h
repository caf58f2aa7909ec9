#pragma once
// CSV as Italian spreadsheet programs open it: semicolon-separated, decimal comma, UTF-8
// with a byte-order mark, CRLF line ends, fields quoted only when they must be.

#include "print/TabellaEsportazione.h"

#include <QByteArray>
#include <QString>

QByteArray gfTestoCsv(const TabellaEsportazione& tabella);
// Writes the file whole or not at all, as every export (ScritturaEsportazione.h); false
// with an Italian message in `errore`.
bool gfScriviCsv(const TabellaEsportazione& tabella, const QString& percorso, QString* errore);

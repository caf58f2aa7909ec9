#pragma once
// Display formats of the list grid's columns: the format chosen by a format code or by the
// field's type, and the text a value shows under a format ("," decimals, "." grouping).

#include "archive/Recordset.h"

#include <QString>
#include <QVariant>
#include <cstdint>

namespace FormatoGriglia {
// Format codes a host gives each column.
constexpr int32_t PerTipo = 0;
constexpr int32_t Intero = 2;          // "#0"
constexpr int32_t Migliaia = 3;        // "#,##0"
constexpr int32_t Data = 4;            // "dd/mm/yyyy"
constexpr int32_t Percento = 5;        // "#0.0000%"
constexpr int32_t Decimale = 6;        // "#,##0." and as many zeros as the grid's decimals
constexpr int32_t SiNo = 7;            // "Yes/No"
constexpr int32_t VeroFalso = 8;       // "True/False"
}  // namespace FormatoGriglia

// "#,##0.0000" for 4 decimals, "#,##0" for none.
QString gfFormatoDecimale(uint8_t decimali);
// The format of a code (code 0 gives the format of the field's type); empty: no format.
QString gfFormatoColonna(int32_t codice, TipoCampo tipo, uint8_t decimali);
// The text of a value under a format; a null value shows nothing.
QString gfTestoFormattato(const QVariant& valore, const QString& formato);

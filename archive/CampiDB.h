#pragma once
// Null-safe readers of a field and the write-if-changed writer.

#include "archive/Recordset.h"

#include <QDate>
#include <QString>
#include <cstdint>

QString gfCampoTesto(const Campo& campo);
QDate gfCampoData(const Campo& campo);      // null QDate for Null
bool gfCampoBooleano(const Campo& campo);
int32_t gfCampoLong(const Campo& campo);
uint8_t gfCampoByte(const Campo& campo);
double gfCampoDouble(const Campo& campo);

// A value of a numeric column of the reference tables, for a calculation: true only for a
// finite number. A text such as "5,0", an Inf or a NaN there is damage, never a 0.
bool gfNumeroArchivio(const QVariant& valore, double& numero);

// Writes `nuovo` into the field only when it changes it; true when written.
bool gfAggiornaCampo(Campo campo, const QVariant& nuovo);

// True when the record set has no rows.
void gfRecordsetVuoto(const Recordset& rs, bool& vuoto);
// Adds the number of rows to `conta`, goes to the first row, `vuoto` true when conta <= 0.
void gfContaRecord(Recordset& rs, long& conta, bool& vuoto);

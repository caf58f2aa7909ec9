#pragma once
// The rate type of the yearly net yields of government bonds of up to twelve months: one
// row a year, dated 01/01, as the further damage of Cass. S.U. 19499/2008 reads them.

#include <QDate>
#include <QString>
#include <cstdint>

// Whether the rate type `id` is that one; false when it cannot be read.
bool gfTipoRendimentiTitoli(int32_t idTassoInteresse);

// Why a yield cannot be dated `decorrenza`; nothing when it can.
QString gfDecorrenzaRendimentoImplausibile(const QDate& decorrenza);

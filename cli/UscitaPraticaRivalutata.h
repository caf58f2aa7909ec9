#pragma once
// The calculator's output of labour credits and debts of value: the table with the totals,
// and the JSON object (amounts as numbers). Money debts keep their own output.

#include "engine/CalcoloPratica.h"

#include <QJsonObject>
#include <QString>

QString gfTestoPraticaRivalutata(const Pratica& pratica, const RisultatoPratica& risultato);
QJsonObject gfJsonPraticaRivalutata(const RisultatoPratica& risultato);

#pragma once
// The calculator's output of labour credits and debts of value: the table with the totals,
// and the JSON object (amounts as numbers). Money debts keep their own output.

#include "engine/CalcoloPratica.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPair>
#include <QVector>
#include <QString>

QString gfTestoPraticaRivalutata(const Pratica& pratica, const RisultatoPratica& risultato);
QJsonObject gfJsonPraticaRivalutata(const RisultatoPratica& risultato);
// A segment or a movement as the JSON of every nature writes it, with the residue after it.
QJsonObject gfJsonRigaPratica(const RigaPratica& riga);
// The totals as the text writes them, names in a column of `colonnaNomi` characters, then the
// rules and rates applied.
QString gfTestoTotaliPratica(const RisultatoPratica& risultato, const QVector<QPair<QString, Esatto>>& totali,
                             int colonnaNomi);
// The totals every nature writes, around its rows; each nature adds its own keys.
QJsonObject gfJsonTotaliPratica(const RisultatoPratica& risultato, const QJsonArray& righe);

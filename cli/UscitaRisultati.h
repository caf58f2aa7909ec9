#pragma once
// The results of a run as text (the window's figures and captions, then the period rows)
// or as one JSON object.

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class BusinessRoulesManager;

QString gfTestoRisultati(const BusinessRoulesManager& r);
// Amounts as JSON numbers rounded to the currency's decimals.
QJsonObject gfOggettoRisultati(const BusinessRoulesManager& r);
QByteArray gfJsonRisultati(const BusinessRoulesManager& r);

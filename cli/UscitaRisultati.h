#pragma once
// The results of a run as text (the window's figures and captions, then the period rows)
// or as one JSON object.

#include <QByteArray>
#include <QString>

class BusinessRoulesManager;

QString gfTestoRisultati(const BusinessRoulesManager& r);
// One JSON object, amounts as numbers rounded to the currency's decimals; compact on one
// line (the batch mode) or indented.
QByteArray gfJsonRisultati(const BusinessRoulesManager& r, bool compatto = false);
// The same written over `uscita`, whose memory a caller writing many results keeps.
void gfScriviJsonRisultati(QByteArray& uscita, const BusinessRoulesManager& r, bool compatto);

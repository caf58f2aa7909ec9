#pragma once
// The results of the everyday ISTAT calculations (severance pay, rent, maintenance
// allowance, historical coefficients) as tables of typed cells: the rows a window shows,
// the command line prints, the CSV file and the report carry. The summary figures and the
// method go in the notes, in the order they are read.

#include "engine/AggiornamentoAssegno.h"
#include "engine/AggiornamentoCanone.h"
#include "engine/CoefficientiStorici.h"
#include "engine/RivalutazioneTfr.h"
#include "print/TabellaEsportazione.h"

// The archive the figures came from names the bases of the indices and the index behind
// the coefficients.
TabellaEsportazione gfTabellaCoefficientiTfr(FonteDati& fonte, const QVector<CoefficienteTfr>& coefficienti);
TabellaEsportazione gfTabellaRivalutazioneTfr(FonteDati& fonte, const RichiestaTfr& richiesta, const RisultatoTfr& risultato);
TabellaEsportazione gfTabellaCanone(FonteDati& fonte, const RichiestaCanone& richiesta, const RisultatoCanone& risultato);
TabellaEsportazione gfTabellaAssegno(FonteDati& fonte, const RichiestaAssegno& richiesta, const RisultatoAssegno& risultato);
TabellaEsportazione gfTabellaCoefficientiStorici(FonteDati& fonte, const QDate& al,
                                                 const QVector<CoefficienteStorico>& coefficienti);

// A cell as a window or a printed page shows it: numbers grouped ("1.234,56").
QString gfTestoCellaVideo(const CellaEsportazione& cella);
// The table as aligned plain text: notes first, then the rows under their headers.
QString gfTestoTabellaAllineata(const TabellaEsportazione& tabella);

/*
 * Overrides the engine's two output steps so that each composed report is first recorded in
 * esecuzioni, with the settings the engine held at that moment. Tests then read the records in run
 * order.
 */
#include "MotoreProva.h"

#include <QTextDocument>

void MotoreProva::registra(DocumentoReport& documento)
{
    EsecuzioneRegistrata e;
    e.fileReport = FileReport();
    e.formule = Formule();
    e.fileDati = FileDati();
    e.fileDatiSottoreport = FileDati(QStringLiteral("rptTassi.rpt"));
    e.titolo = TitoloFinestra();
    e.statoFinestra = StatoFinestraAnteprima();
    e.copie = CopieStampante();
    e.destinazione = Destinazione();
    e.pagine = documento.numeroPagine();
    e.testo = documento.testoCorpo();
    esecuzioni.push_back(e);
}

bool MotoreProva::mostraAnteprima(DocumentoReport& documento, const QString&, bool, ErroreReport&)
{
    registra(documento);
    return true;
}

bool MotoreProva::stampaSuStampante(DocumentoReport& documento, int copie, ErroreReport& errore)
{
    registra(documento);
    // Without a printer the run counts as printed; with one, the base engine really prints, after
    // the record is made.
    if (Stampante())
        return MotoreReport::stampaSuStampante(documento, copie, errore);
    return true;
}

#pragma once
// A report engine for tests: composes each report like the program's engine, and records
// what every run received instead of opening a preview.

#include "print/MotoreReport.h"

#include <QStringList>
#include <QVector>

struct EsecuzioneRegistrata {
    QString fileReport;
    QStringList formule;
    QString fileDati;
    QString fileDatiSottoreport;   // of rptTassi.rpt, when set
    QString titolo;
    int statoFinestra = 0;
    int copie = 0;
    int destinazione = 0;
    int pagine = 0;
    QString testo;                 // the body's plain text
};

class MotoreProva : public MotoreReport {
public:
    QVector<EsecuzioneRegistrata> esecuzioni;

protected:
    bool mostraAnteprima(DocumentoReport& documento, const QString& titolo, bool massimizzata,
                         ErroreReport& errore) override;
    bool stampaSuStampante(DocumentoReport& documento, int copie, ErroreReport& errore) override;

private:
    void registra(DocumentoReport& documento);
};

#pragma once
// A presenter for tests: records every message and answers questions from a queue
// (No when the queue is empty); ending the process raises ProcessoTerminato.

#include "comune/Presentatore.h"

#include <QQueue>
#include <QString>
#include <QVector>

struct MessaggioMostrato {
    QString titolo;
    QString testo;
    int stile = 0;
};

class PresentatoreScript : public Presentatore {
public:
    PresentatoreScript();
    ~PresentatoreScript() override;

    int mostraMessaggio(const QString& titolo, const QString& testo, int stile) override;
    void mostraGuida(int contesto) override { guide.push_back(contesto); }
    [[noreturn]] void terminaProcesso(int codice) override;

    QVector<MessaggioMostrato> messaggi;
    QQueue<int> risposte;
    QVector<int> guide;
};

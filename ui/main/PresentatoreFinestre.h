#pragma once
// The program's presenter: real modal message boxes with the title, text, buttons and icon
// of the message style; the help viewer for help topics.

#include "comune/Presentatore.h"

class PresentatoreFinestre : public Presentatore {
public:
    int mostraMessaggio(const QString& titolo, const QString& testo, int stile) override;
    void mostraGuida(int contesto) override;
};

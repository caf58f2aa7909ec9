#pragma once
// What the calculator "shows": every message goes to standard error as its two lines;
// questions are answered by the options (Yes only when asked for), never by a person. In
// --batch nothing is written: each line's result says why it was refused.

#include "comune/Presentatore.h"

class PresentatoreCalcolatrice : public Presentatore {
public:
    explicit PresentatoreCalcolatrice(bool rispondiSi) : rispondiSi_(rispondiSi) {}

    int mostraMessaggio(const QString& titolo, const QString& testo, int stile) override;

    // The answer to the next questions, in place of the --si policy (the devaluation
    // question of the input checks is answered by --devalutazione).
    void impostaRispostaForzata(int risposta) { rispostaForzata_ = risposta; }
    void togliRispostaForzata() { rispostaForzata_ = 0; }
    void impostaRispondiSi(bool si) { rispondiSi_ = si; }

    // Writes nothing.
    void impostaMuto(bool muto) { muto_ = muto; }

private:
    bool rispondiSi_;
    int rispostaForzata_ = 0;
    bool muto_ = false;
};

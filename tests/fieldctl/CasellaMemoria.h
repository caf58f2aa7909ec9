#pragma once

#include "fieldctl/CodiciTasto.h"
#include "fieldctl/EditBox.h"
#include "fieldctl/clsContrTastoDigit.h"

#include <QString>

#include <algorithm>

// An edit box in memory: what the keystroke rules need, plus the few things a real box
// does by itself with a key the rules let through (insert a character, move the caret,
// delete a character).
class CasellaMemoria final : public QelTextBox::EditBox
{
public:
    QString testo;
    int cursore = 0;
    int selezione = 0;
    int massimo = 0;
    int beep_ = 0;
    int ripreseFuoco = 0;

    QString text() const override { return testo; }
    void setText(const QString &nuovo) override
    {
        if (massimo > 0 && nuovo.size() > massimo)
            massimo = int(nuovo.size());
        testo = nuovo;
        cursore = std::min(cursore, int(testo.size()));
        selezione = 0;
    }
    int selStart() const override { return cursore; }
    void setSelStart(int posizione) override
    {
        cursore = std::clamp(posizione, 0, int(testo.size()));
        selezione = 0;
    }
    int selLength() const override { return selezione; }
    void setSelLength(int lunghezza) override
    {
        selezione = std::clamp(lunghezza, 0, int(testo.size()) - cursore);
    }
    int maxLength() const override { return massimo; }
    void setMaxLength(int lunghezza) override
    {
        massimo = lunghezza <= 0 ? 0 : std::max(lunghezza, int(testo.size()));
    }
    void focusBack() override { ++ripreseFuoco; }
    void beep() override { ++beep_; }

    // What the box does on its own.
    void inserisci(QChar c)
    {
        QString nuovo = testo;
        nuovo.remove(cursore, selezione);
        if (massimo > 0 && nuovo.size() >= massimo)
            return;
        nuovo.insert(cursore, c);
        testo = nuovo;
        ++cursore;
        selezione = 0;
    }
    void sposta(int passo)
    {
        cursore = std::clamp(cursore + passo, 0, int(testo.size()));
        selezione = 0;
    }
    void cancellaIndietro()
    {
        if (selezione > 0)
            testo.remove(cursore, selezione);
        else if (cursore > 0)
            testo.remove(--cursore, 1);
        selezione = 0;
    }
    void cancellaAvanti()
    {
        testo.remove(cursore, std::max(selezione, 1));
        selezione = 0;
    }
};

// Types a sequence into a box through the rules, in the order the field uses: key down,
// then key press for keys that type a character, then the box's own effect if the key is
// still there. Plain characters are typed as they are; braces name other keys:
// {L} {R} {U} {D} arrows, {DEL} Delete, {BS} Backspace, {ESC} Escape, {ALL} select all.
inline void digita(clsContrTastoDigit &regole, CasellaMemoria &casella, const QString &sequenza)
{
    namespace T = QelTextBox::CodiciTasto;
    regole.setTxtTextBox(&casella);
    auto chiedi = [&](int tasto, int evento) {
        regole.setTastoDigitato(tasto);
        regole.setTipoEvento(evento);
        regole.ControlloCampi();
        return regole.TastoDigitato();
    };
    for (qsizetype i = 0; i < sequenza.size(); ++i) {
        if (sequenza[i] == u'{') {
            const qsizetype fine = sequenza.indexOf(u'}', i);
            const QString nome = sequenza.mid(i + 1, fine - i - 1);
            i = fine;
            if (nome == u"ALL") {
                casella.setSelStart(0);
                casella.setSelLength(int(casella.testo.size()));
            } else if (nome == u"L" || nome == u"R" || nome == u"U" || nome == u"D") {
                const int vk = nome == u"L" ? T::Sinistra : nome == u"R" ? T::Destra : nome == u"U" ? T::Su : T::Giu;
                if (chiedi(vk, clsContrTastoDigit::TastoGiu) && (vk == T::Sinistra || vk == T::Destra))
                    casella.sposta(vk == T::Sinistra ? -1 : 1);
            } else if (nome == u"DEL") {
                if (chiedi(T::Canc, clsContrTastoDigit::TastoGiu))
                    casella.cancellaAvanti();
            } else if (nome == u"BS") {
                chiedi(T::Backspace, clsContrTastoDigit::TastoGiu);
                if (chiedi(T::CarBackspace, clsContrTastoDigit::TastoPremuto))
                    casella.cancellaIndietro();
            } else if (nome == u"ESC") {
                chiedi(T::Esc, clsContrTastoDigit::TastoGiu);
                chiedi(T::CarEsc, clsContrTastoDigit::TastoPremuto);
            }
            continue;
        }
        // Key down of a character key names a key no rule handles.
        chiedi(255, clsContrTastoDigit::TastoGiu);
        if (const int tasto = chiedi(sequenza[i].unicode(), clsContrTastoDigit::TastoPremuto))
            casella.inserisci(QChar(tasto));
    }
}

#pragma once
// Fills a choose-only list by its tag: "ANNO" the ten years from four years ago to five
// years ahead, "MESE" the twelve month names. No entry is left chosen.

class QComboBox;

class clsAnnoMese {
public:
    void setCCombo(QComboBox* combo) { combo_ = combo; }
    void CaricoCombo();

private:
    QComboBox* combo_ = nullptr;
};

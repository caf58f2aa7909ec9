#pragma once
// Type-ahead for editable lists: completes the typed beginning to the first entry that
// starts with it (letter case ignored) and selects the completed part, so that typing on
// replaces it.

class QComboBox;

// True when an entry was found and chosen.
bool gfAutoCompletaCombo(QComboBox* combo);

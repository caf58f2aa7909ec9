#pragma once
// F1 in a maintenance window: the help topic of the focused field (or of the nearest parent
// that has one, the window last).

class QKeyEvent;
class QWidget;

// True when the key was F1 and the help was opened.
bool gfGuidaDaTasto(QWidget* finestra, const QKeyEvent* evento);

// F1 anywhere in the window opens the help at `contesto`: for the windows whose controls
// carry no topic of their own.
void gfTastoGuida(QWidget* finestra, int contesto);

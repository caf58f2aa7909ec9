#pragma once
// F1 in a maintenance window: the help topic of the focused field (or of the nearest parent
// that has one, the window last).

class QKeyEvent;
class QWidget;

// True when the key was F1 and the help was opened.
bool gfGuidaDaTasto(QWidget* finestra, const QKeyEvent* evento);

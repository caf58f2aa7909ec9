#pragma once
// Windows that must work on a 1024x768 screen: their preferred size when it fits, else the
// free part of the screen, with the content scrolling inside.

#include <QSize>

class QLayout;
class QScrollArea;
class QWidget;

// Resizes `finestra` to `preferita`, or to the free area of its screen (less the title bar)
// when that is smaller.
void gfDimensionaNelloSchermo(QWidget* finestra, QSize preferita);

// Puts `contenuto` in a frameless scroll area added to `layout`: below its minimum size the
// content scrolls instead of being cut.
QScrollArea* gfAreaScorrevole(QWidget* contenuto, QLayout* layout);

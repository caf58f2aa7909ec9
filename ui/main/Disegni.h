#pragma once
// The program's pictures, drawn at run time so that no image file has to be shipped or
// kept in step with the code: the program icon, the splash strip and its animation, the
// side-panel icons, the menu pictures and the calendar button.

#include <QIcon>
#include <QPixmap>

QIcon gfIconaProgramma();

// The picture strip on the left of the splash window.
QPixmap gfStrisciaSplash(const QSize& dimensione);
// Frames 1 to 3 of the splash animation (an hourglass turning); other numbers give a null pixmap.
QPixmap gfFotogrammaSplash(int numero);

// Side-panel icons.
QPixmap gfIconaCalcola();
QPixmap gfIconaStampa();
QPixmap gfIconaInternet();

// Menu pictures, in the order of the window's menu image list: printer setup, exit, help, about.
QIcon gfIconaMenu(int numero);

// The small calendar beside the date fields.
QIcon gfIconaCalendario();

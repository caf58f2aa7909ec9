#pragma once
// "Arrotondamento" in the Utilità menu: what an exact half of a cent becomes, to the even
// cent (the default) or upwards. The choice holds for every calculation that follows, is
// kept in the settings file ([Calcolo] Arrotondamento) and is stated on every report.

#include <QString>
#include <functional>

class QMenu;

// Adds the submenu to `menu`; `cambiata` runs after the rule changed (the figures on screen
// were computed by the other one). An empty `fileIni` keeps the choice for this run only.
QMenu* gfMenuArrotondamento(QMenu* menu, const QString& fileIni, std::function<void()> cambiata);

#pragma once
// The module name under which every part of the calculation engine writes its trace: one
// name for the whole class, whichever file holds the step.

#include <QString>

inline const QString kModuloMotore = QStringLiteral("BusinessRoulesManager");

#pragma once
// The publisher's lines shown on the splash and about windows.

#include <QString>

namespace Editore {
inline const QString kNome = QStringLiteral("Corvatto Software");
inline const QString kAttivita = QStringLiteral("Programmi per studi legali e commerciali");
}  // namespace Editore

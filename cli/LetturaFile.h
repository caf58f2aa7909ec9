#pragma once
// Files the calculator reads whole (a case file, the settings): a size limit checked before
// reading, so that a device or a huge file named by mistake is refused instead of filling
// the memory.

#include <QByteArray>
#include <QString>

constexpr qint64 kDimensioneMassimaFile = 50LL * 1024 * 1024;

// The reason a file of `dimensione` bytes is refused; empty when it is within the limit.
QString gfFileTroppoGrande(const QString& percorso, qint64 dimensione);

// Reads the whole file; false with the reason (not readable, over the limit).
bool gfLeggiFileLimitato(const QString& percorso, QByteArray& dati, QString& errore);

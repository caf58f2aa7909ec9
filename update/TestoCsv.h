#pragma once
// Comma-separated text as data services send it (RFC 4180): fields in double quotes may hold
// commas, line breaks and doubled quotes; lines end with LF or CRLF; a UTF-8 byte-order mark
// is skipped. Nothing is guessed: a quote left open or text after a closing quote makes the
// whole text unreadable, since a truncated or garbled answer must never pass for data.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// Every record in order (blank lines skipped); false with the reason and the line.
bool gfLeggiCsv(const QByteArray& testo, QVector<QStringList>& righe, QString& problema);

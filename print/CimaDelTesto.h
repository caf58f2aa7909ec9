#pragma once
// Where a paragraph's text starts on a laid-out body. Its box may start a page earlier than
// its text: a line that does not fit at the foot of a page moves to the next one, and the
// box keeps the margin left behind. Which page a paragraph is on is where its text is.

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

inline double gfCimaDelTesto(const QTextBlock& b, QAbstractTextDocumentLayout* layout)
{
    const double cima = layout->blockBoundingRect(b).top();
    const QTextLayout* righe = b.layout();
    return righe && righe->lineCount() > 0 ? cima + righe->lineAt(0).y() : cima;
}

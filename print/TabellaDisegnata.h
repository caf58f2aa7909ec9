#pragma once
// A long table drawn straight onto the page, row by row, with the look rich text gives it.
// Laying a page of table rows out as rich text costs far more than drawing them: a report
// of thousands of rows spent nearly all its time there.
//
// The look is not worked out here but read from the table's sample (CorpoAPezzi.h) as rich
// text laid it out: for each shape of row, every cell's place, padding, background, font,
// colour and alignment. A table is drawn this way only when its cells hold plain text
// (entities and line breaks allowed, and spans in a cell that does not wrap), it has no
// borders or spacing, and every sample row comes out as tall, and with the same text, as
// rich text made it; otherwise rich text keeps it.

#include <QBrush>
#include <QFont>
#include <QHash>
#include <QPen>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextOption>
#include <QVector>
#include <memory>

#include "print/CorpoAPezzi.h"

class QPainter;
class QTextDocument;
class QTextTableCell;
class QTextTableFormat;

class TabellaDisegnata {
public:
    // `campione` is the document holding only the table's sample, laid out; `righeCampione`
    // the table's rows it holds, in order (CorpoAPezzi::htmlCampione).
    static std::unique_ptr<TabellaDisegnata> crea(const CorpoAPezzi& corpo, int tabella, const QTextDocument& campione,
                                                  const QList<int>& righeCampione);

    int righe() const { return static_cast<int>(altezze_.size()); }
    double altezzaIntestazione() const { return altezzaIntestazione_; }
    double altezzaRiga(int riga) const { return altezze_.at(riga); }
    // Space rich text leaves above and below the table.
    double margineSopra() const { return margineSopra_; }
    double margineSotto() const { return margineSotto_; }

    // The header rows, then rows [da, a), from `y` down.
    void disegna(QPainter& p, double y, int da, int a) const;
    // Their text, one line a cell that shows any.
    QStringList testo(int da, int a) const;

private:
    struct StileCella {
        double x = 0;          // of the content, from the body's left edge
        double larghezza = 0;  // of the content
        double sopra = 0, sotto = 0, sinistra = 0, destra = 0;   // padding
        QBrush sfondo;
        QFont carattere;
        QBrush colore;
        QTextOption opzione;
        double altezzaLinea = 0;
        double letteraPiuLarga = 0;
        bool spaziFissi = false;   // its blanks do not break a line
        // With a <span>, the look of each stretch of the text, when the sample showed it.
        QVector<QTextCharFormat> formati;
        QVector<bool> formatiNoti;
        bool unaLinea(const QString& testo) const;
        QList<QTextLayout::FormatRange> intervalli(const QVector<int>& tagli, int lunghezza) const;
        bool disegnabile(const QVector<int>& tagli, int lunghezza) const;
    };
    struct Forma {
        QVector<StileCella> celle;
    };
    struct RigaLetta {
        int forma = -1;
        QStringList testi;
        QList<QVector<int>> tagli;   // per cell, where its stretches meet
    };

    TabellaDisegnata(const CorpoAPezzi& corpo, int tabella);
    static bool stileDi(const QTextTableCell& cella, const QTextTableFormat& tabella, const QTextDocument& d,
                        const QString& testo, const QVector<int>& tagli, StileCella& s);
    // The row's shape (its tag, its cells' tags and the spans in them) and its cells' texts;
    // false if a cell holds more than plain text and spans.
    static bool scomponi(QStringView riga, QString& forma, RigaLetta& letta);
    // The same, the shape numbered, a new one added.
    bool leggi(QStringView riga, RigaLetta& letta);
    double altezza(const RigaLetta& riga) const;
    void disegnaRiga(QPainter& p, const RigaLetta& riga, double y, double altezza, const QPen& penna) const;
    RigaLetta letta(int riga) const;
    const QTextLayout& testoDisposto(const StileCella& stile, const QString& testo, const QVector<int>& tagli) const;
    int linee(const StileCella& stile, const QString& testo) const;

    const CorpoAPezzi& corpo_;
    int tabella_ = 0;
    QHash<QString, int> forme_;
    QVector<Forma> stili_;
    QVector<RigaLetta> intestazione_;
    mutable QHash<QPair<const StileCella*, QString>, std::shared_ptr<QTextLayout>> disposti_;
    QVector<float> altezze_;   // per row
    double altezzaIntestazione_ = 0;
    double margineSopra_ = 0;
    double margineSotto_ = 0;
};

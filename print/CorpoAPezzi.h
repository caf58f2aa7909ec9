#pragma once
// A report's body HTML cut where it may break between pages: runs kept whole, and the long
// tables as their opening tag, header rows and rows, so that a page lays out only the rows
// it shows. Rich text lays a table out as a whole, at a cost that grows faster than its
// rows; the pieces keep that cost proportional to the page.
//
// Only tables whose structure is plain (<thead>, <tbody> and rows, nothing else) are cut;
// any other table stays in its run, as it was written.

#include <QList>
#include <QString>
#include <QStringView>
#include <QVector>

class CorpoAPezzi {
public:
    struct Tratto {
        qsizetype inizio = 0;
        qsizetype lunghezza = 0;
    };
    struct TabellaLunga {
        Tratto apertura;       // "<table …>"
        Tratto intestazione;   // "<thead>…</thead>", or empty
        QVector<Tratto> righeIntestazione;   // its "<tr>…</tr>"
        QVector<Tratto> righe; // "<tr>…</tr>" each
        int colonne = 0;
    };
    // A cell of a row: the column it starts in, how many it spans, its opening tag and
    // what lies between that and its end, as positions in the row.
    struct Cella {
        int colonna = 0;
        int colonne = 1;
        Tratto tag;
        Tratto contenuto;
    };
    // In body order: a run of HTML, or a long table.
    struct Parte {
        Tratto testo;
        int tabella = -1;
        int tabelle = 0;   // in a run: its tables, none of them cut
    };

    // Tables with more rows than `righeMinime` (header rows apart) are cut.
    CorpoAPezzi(const QString& html, int righeMinime);

    const QString& html() const { return html_; }
    const QVector<Parte>& parti() const { return parti_; }
    int numeroTabelle() const { return static_cast<int>(tabelle_.size()); }
    const TabellaLunga& tabella(int i) const { return tabelle_.at(i); }
    QStringView testo(const Tratto& t) const { return QStringView(html_).mid(t.inizio, t.lunghezza); }

    // The table with the given header rows and its rows [da, a).
    QString htmlRighe(int tabella, QStringView intestazione, int da, int a) const;
    // The table with its header rows, the rows that decide its column widths, one row of
    // each shape (its tag and its cells' tags), and a last row of empty cells, one a column,
    // to read the widths from. `righe` gets the rows it holds, in order.
    QString htmlCampione(int tabella, QList<int>* righe = nullptr) const;
    // The opening tag of a row (`riga` from its "<tr"), and its cells.
    static QStringView tagRiga(QStringView riga);
    static QVector<Cella> celle(QStringView riga);
    // The header row with each cell's width given (`larghezze`, one a column), when it is a
    // plain row of one cell a column without widths of its own; empty otherwise.
    QString intestazioneConLarghezze(int tabella, const QVector<double>& larghezze) const;

private:
    QList<int> righeCampione(const TabellaLunga& t) const;

    QString html_;
    QVector<TabellaLunga> tabelle_;
    QVector<Parte> parti_;
};

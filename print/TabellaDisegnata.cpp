/*
 * Draws ranges of rows of a long HTML table straight onto a QPainter, with the look and heights
 * Qt's rich text would give them. crea() learns the cell styles from a small sample document
 * already laid out, compares its own measures with that layout and returns null when something
 * cannot be reproduced. Rows with the same tags share a shape, whose styles are kept once in
 * `stili_`, while the texts are read again from the body when needed. After crea() the shapes,
 * styles and heights stay fixed; disegna() and testo() rely on that, and only the cache of
 * laid-out texts still changes.
 */
#include "print/TabellaDisegnata.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>

namespace {
// Rich text and this drawing agree to well within what a page shows (a point is 1,33 units).
constexpr double kTolleranza = 0.01;

// The character an entity stands for, or a null one when it is not one of these.
QChar entita(QStringView nome)
{
    // Numeric references, decimal or hexadecimal: "#8364" and "#x20AC" both give the euro sign. A
    // bare "#" or bad digits leave `ok` false and give the null character. Codes from 0xD800,
    // where the surrogates begin, are refused.
    if (nome.startsWith(u'#')) {
        bool ok = false;
        const uint codice = nome.size() > 1 && (nome.at(1) == u'x' || nome.at(1) == u'X') ? nome.mid(2).toUInt(&ok, 16)
                                                                                          : nome.mid(1).toUInt(&ok, 10);
        // Past the first plane a character takes two: left to rich text.
        return ok && codice > 0 && codice < 0xD800 ? QChar(static_cast<char16_t>(codice)) : QChar();
    }
    static const struct {
        const char16_t* nome;
        char16_t carattere;
    } noti[] = {{u"nbsp", 0x00A0}, {u"amp", u'&'}, {u"lt", u'<'},       {u"gt", u'>'},       {u"quot", u'"'},
                {u"apos", u'\''}, {u"euro", 0x20AC}, {u"ndash", 0x2013}, {u"mdash", 0x2014}, {u"deg", 0x00B0}};
    // The comparison is case sensitive, so "NBSP" is not recognised and the cell is refused.
    for (const auto& e : noti)
        if (nome == QStringView(e.nome))
            return QChar(e.carattere);
    return QChar();
}

// A cell's HTML as rich text shows it: a run of blanks of any width, an entity's too, is one
// space, none at the start or after a line break; non-breaking ones are kept; entities
// read; <br> a line separator. A <span> (not nested) makes a stretch of its own: `tagli`
// gets where each starts and ends, `marcatura` the tags. False for any other markup.
bool testoPiano(QStringView html, QString& testo, QVector<int>& tagli, QString& marcatura)
{
    testo.clear();
    testo.reserve(html.size());
    tagli.clear();
    marcatura.clear();
    bool inSpan = false;
    for (qsizetype i = 0; i < html.size(); ++i) {
        QChar c = html.at(i);
        if (c == u'<') {
            const qsizetype fine = html.indexOf(u'>', i);
            if (fine < 0)
                return false;
            const QStringView intero = html.mid(i, fine - i + 1);
            QStringView tag = html.mid(i + 1, fine - i - 1).trimmed();
            // Drops the slash of a self-closing tag, so that "<br/>" and "<br />" are both read as
            // "br".
            if (tag.endsWith(u'/'))
                tag = tag.chopped(1).trimmed();
            // Moves to the closing bracket; the loop's own increment then steps past it.
            i = fine;
            if (tag.compare(u"br", Qt::CaseInsensitive) == 0) {
                testo += QChar::LineSeparator;
            } else if (!inSpan && tag.startsWith(u"span", Qt::CaseInsensitive)
                       && (tag.size() == 4 || tag.at(4).isSpace())) {
                inSpan = true;
                // The cut is a position in the plain text built so far, not in the HTML: "a
                // <span>b</span>" gives the text "a b" and the cuts 2 and 3.
                tagli.append(static_cast<int>(testo.size()));
                // The whole tag is kept, attributes included, because it becomes part of the row's
                // shape: spans with different styles must not share a look.
                marcatura += intero;
            } else if (inSpan && tag.compare(u"/span", Qt::CaseInsensitive) == 0) {
                inSpan = false;
                tagli.append(static_cast<int>(testo.size()));
                marcatura += intero;
            } else {
                return false;
            }
            continue;
        }
        if (c == u'&') {
            const qsizetype fine = html.indexOf(u';', i);
            // An ampersand needs its semicolon within 10 characters; otherwise it is not read as
            // an entity and the cell is refused.
            if (fine < 0 || fine - i > 10)
                return false;
            c = entita(html.mid(i + 1, fine - i - 1));
            if (c.isNull())
                return false;
            i = fine;
        }
        // An entity's character comes through here too, so a blank written as a number collapses
        // like a typed one. A blank at the end of the text is kept.
        if (c.isSpace() && c != QChar::Nbsp) {
            if (!testo.isEmpty() && testo.back() != QChar::LineSeparator && testo.back() != u' ')
                testo += u' ';
            continue;
        }
        testo += c;
    }
    // A span left open makes the cell unreadable for this drawing.
    return !inSpan;
}

// The stretches of a text cut at `tagli`: where each starts, and how long it is.
QVector<QPair<int, int>> tratti(const QVector<int>& tagli, int lunghezza)
{
    QVector<QPair<int, int>> esito;
    int inizio = 0;
    for (int k = 0; k <= tagli.size(); ++k) {
        const int fine = k < tagli.size() ? tagli.at(k) : lunghezza;
        esito.append({inizio, fine - inizio});
        inizio = fine;
    }
    return esito;
}

// Rich text keeps the blanks of a cell that does not wrap, of whatever width, as
// non-breaking spaces.
void fissaSpazi(QString& testo)
{
    // One character replaces another, so the positions in `tagli` stay valid.
    for (QChar& c : testo)
        if (c.isSpace() && c != QChar::LineSeparator)
            c = QChar::Nbsp;
}

// Lays the text out in lines of the cell's width, `passo` apart.
void disponi(QTextLayout& layout, const QTextOption& opzione, double larghezza, double passo)
{
    layout.setTextOption(opzione);
    layout.beginLayout();
    double cima = 0;
    for (QTextLine linea = layout.createLine(); linea.isValid(); linea = layout.createLine()) {
        // Lines are placed at the given step, not at the height QTextLine reports, so that they
        // fall where the sample had them.
        linea.setLineWidth(larghezza);
        linea.setPosition(QPointF(0, cima));
        cima += passo;
    }
    layout.endLayout();
}

// A padding set on the cell wins over the one of the table.
double padding(const QTextTableCellFormat& cella, const QTextTableFormat& tabella, QTextFormat::Property lato)
{
    return cella.hasProperty(lato) ? cella.doubleProperty(lato) : tabella.cellPadding();
}

// The document's one table, or null.
QTextTable* unicaTabella(const QTextDocument& d)
{
    const QList<QTextFrame*> cornici = d.rootFrame()->childFrames();
    // The cast gives null when the only frame is not a table.
    return cornici.size() == 1 ? qobject_cast<QTextTable*>(cornici.first()) : nullptr;
}
}  // namespace

TabellaDisegnata::TabellaDisegnata(const CorpoAPezzi& corpo, int tabella) : corpo_(corpo), tabella_(tabella) {}

// Splits a row into its shape and its texts. The shape joins the row's tag with, for each cell,
// column, span, tag and the tags of its <span>; the text is left out, so two rows that differ only
// in their words have the same key. On false `letta` is only partly filled.
bool TabellaDisegnata::scomponi(QStringView riga, QString& forma, RigaLetta& letta)
{
    forma = CorpoAPezzi::tagRiga(riga).toString();
    letta.testi.clear();
    letta.tagli.clear();
    QString testo;
    QVector<int> tagli;
    QString marcatura;
    for (const CorpoAPezzi::Cella& c : CorpoAPezzi::celle(riga)) {
        // A cell at column 2 that is one column wide contributes "2:1:" before its tag.
        forma += QString::number(c.colonna) + u':' + QString::number(c.colonne) + u':';
        forma += riga.mid(c.tag.inizio, c.tag.lunghezza);
        if (!testoPiano(riga.mid(c.contenuto.inizio, c.contenuto.lunghezza), testo, tagli, marcatura))
            return false;
        forma += marcatura;
        letta.testi.append(testo);
        letta.tagli.append(tagli);
    }
    return true;
}

// Reads a row and gives it the index of its shape. A shape not met before takes the next index, 0
// for the first, and an entry without styles in `stili_`, which crea() fills from the sample.
bool TabellaDisegnata::leggi(QStringView riga, RigaLetta& letta)
{
    QString forma;
    if (!scomponi(riga, forma, letta))
        return false;
    const auto it = forme_.constFind(forma);
    letta.forma = it == forme_.cend() ? -1 : it.value();
    if (letta.forma < 0) {
        letta.forma = static_cast<int>(stili_.size());
        forme_.insert(forma, letta.forma);
        stili_.append(Forma());
    }
    return true;
}

// Reads a row again for drawing or for its text. It looks the shape up without adding one and does
// not test the parsing, since crea() has already read every row and refused the table if one
// failed.
TabellaDisegnata::RigaLetta TabellaDisegnata::letta(int riga) const
{
    RigaLetta r;
    QString forma;
    scomponi(corpo_.testo(corpo_.tabella(tabella_).righe.at(riga)), forma, r);
    r.forma = forme_.value(forma);
    const QVector<StileCella>& stili = stili_.at(r.forma).celle;
    for (int c = 0; c < r.testi.size() && c < stili.size(); ++c)
        if (stili.at(c).spaziFissi)
            fissaSpazi(r.testi[c]);
    return r;
}

// The look of a cell as rich text laid it out; false for what this drawing does not do
// (borders, margins, a text of more than one look, a line count it would not find).
bool TabellaDisegnata::stileDi(const QTextTableCell& cella, const QTextTableFormat& tabella, const QTextDocument& d,
                               const QString& testo, const QVector<int>& tagli, StileCella& s)
{
    // Only the cell's first block is looked at; crea() has checked before the call that there is
    // no other.
    const QTextBlock blocco = cella.firstCursorPosition().block();
    const QTextTableCellFormat fc = cella.format().toTableCellFormat();
    if (fc.hasProperty(QTextFormat::TableCellTopBorder) || fc.hasProperty(QTextFormat::TableCellBottomBorder)
        || fc.hasProperty(QTextFormat::TableCellLeftBorder) || fc.hasProperty(QTextFormat::TableCellRightBorder)
        || (fc.verticalAlignment() != QTextCharFormat::AlignNormal
            && fc.verticalAlignment() != QTextCharFormat::AlignTop))
        return false;
    // Margins and indents would move the text within the cell, and the drawing has no place for
    // them.
    const QTextBlockFormat fb = blocco.blockFormat();
    if (fb.topMargin() != 0 || fb.bottomMargin() != 0 || fb.textIndent() != 0 || fb.indent() != 0)
        return false;
    // One look for each stretch of the text (the whole of it, or what a <span> cuts). The
    // cell's background reaches its text's format too, or part of it; any other one is not
    // drawn here.
    const QTextCharFormat fcar = blocco.begin().atEnd() ? blocco.charFormat() : blocco.begin().fragment().charFormat();
    // Without cuts this is one stretch, the whole text, so the loop below serves both cases.
    const QVector<QPair<int, int>> pezzi = tratti(tagli, static_cast<int>(testo.size()));
    // Stretches of other looks are drawn on one line only, whose height the sample gives.
    if (pezzi.size() > 1 && (!fb.nonBreakableLines() || testo.contains(QChar::LineSeparator)))
        return false;
    s.formati.clear();
    s.formatiNoti.clear();
    for (const auto& [inizio, lunghezza] : pezzi) {
        QTextCharFormat primo;
        bool trovato = false;
        for (auto it = blocco.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int da = f.position() - blocco.position();
            // Skips the fragments that do not overlap this stretch; those that remain must agree
            // on font and colour.
            if (da + f.length() <= inizio || da >= inizio + lunghezza)
                continue;
            const QTextCharFormat formato = f.charFormat();
            const bool altroSfondo = formato.background().style() != Qt::NoBrush && formato.background() != fc.background();
            if (formato.isAnchor() || formato.isImageFormat() || altroSfondo
                || formato.verticalAlignment() != fcar.verticalAlignment()
                || (trovato && (formato.font() != primo.font() || formato.foreground() != primo.foreground())))
                return false;
            primo = formato;
            trovato = true;
        }
        QTextCharFormat formato;
        // Only font and colour are carried over, the font completed with the document's default.
        formato.setFont(primo.font().resolve(d.defaultFont()));
        if (primo.foreground().style() != Qt::NoBrush)
            formato.setForeground(primo.foreground());
        s.formati.append(formato);
        // False when the sample had no text in this stretch, so its look is unknown; disegnabile()
        // later refuses rows that do have text there.
        s.formatiNoti.append(trovato);
    }
    // A cell without spans needs no ranges: `carattere` and `colore` describe it whole.
    if (pezzi.size() == 1) {
        s.formati.clear();
        s.formatiNoti.clear();
    }
    const QRectF area = d.documentLayout()->blockBoundingRect(blocco);
    s.x = area.left();
    s.larghezza = area.width();
    s.sopra = padding(fc, tabella, QTextFormat::TableCellTopPadding);
    s.sotto = padding(fc, tabella, QTextFormat::TableCellBottomPadding);
    s.sinistra = padding(fc, tabella, QTextFormat::TableCellLeftPadding);
    s.destra = padding(fc, tabella, QTextFormat::TableCellRightPadding);
    s.sfondo = fc.background();
    s.carattere = fcar.font().resolve(d.defaultFont());
    // With stretches, each carries its own colour; one without any takes the pen's.
    s.colore = s.formati.isEmpty() ? fcar.foreground() : QBrush();
    s.opzione = d.defaultTextOption();
    s.opzione.setAlignment(fb.alignment());
    s.spaziFissi = fb.nonBreakableLines();
    // Manual wrap breaks lines only at a line separator, as a cell that must not wrap requires.
    if (s.spaziFissi)
        s.opzione.setWrapMode(QTextOption::ManualWrap);
    s.letteraPiuLarga = QFontMetricsF(s.carattere).maxWidth();
    const int n = std::max(blocco.layout()->lineCount(), 1);
    // The line height is derived from the sample: a block 36 high with 2 lines gives 18. The count
    // is kept at 1 or more, so the division is always possible.
    s.altezzaLinea = area.height() / n;
    if (s.larghezza <= 0 || s.altezzaLinea <= 0)
        return false;
    // A trial with the values just found. It must give as many lines as rich text did, and where
    // there are several, unaLinea() must not claim that one is enough, or the heights of other
    // rows would come out short.
    QTextLayout prova(testo, s.carattere);
    prova.setFormats(s.intervalli(tagli, static_cast<int>(testo.size())));
    disponi(prova, s.opzione, s.larghezza, s.altezzaLinea);
    const int righe = std::max(prova.lineCount(), 1);
    return righe == n && (righe == 1 || !s.unaLinea(testo));
}

// Works in three passes: reads the header and sample rows, takes the styles from the sample while
// checking its heights, then measures every row of the table. The first thing that does not match
// ends it with null, so an object that is returned can draw all its rows.
std::unique_ptr<TabellaDisegnata> TabellaDisegnata::crea(const CorpoAPezzi& corpo, int tabella,
                                                          const QTextDocument& campione, const QList<int>& righeCampione)
{
    std::unique_ptr<TabellaDisegnata> t(new TabellaDisegnata(corpo, tabella));
    const CorpoAPezzi::TabellaLunga& lunga = corpo.tabella(tabella);

    // The header rows and the sample's, plain text.
    RigaLetta letta;
    for (const CorpoAPezzi::Tratto& r : lunga.righeIntestazione) {
        if (!t->leggi(corpo.testo(r), letta))
            return nullptr;
        t->intestazione_.append(letta);
    }
    QVector<RigaLetta> lette;
    // `righeCampione` holds indices into the long table's rows, in the order in which the sample
    // shows them below the header.
    for (const int r : righeCampione) {
        if (!t->leggi(corpo.testo(lunga.righe.at(r)), letta))
            return nullptr;
        lette.append(letta);
    }

    QTextTable* tabellaCampione = unicaTabella(campione);
    if (!tabellaCampione)
        return nullptr;
    const QTextTableFormat formato = tabellaCampione->format();
    if ((formato.border() > 0 && formato.borderStyle() != QTextFrameFormat::BorderStyle_None)
        || formato.cellSpacing() > 0 || formato.padding() > 0 || formato.background().style() != Qt::NoBrush)
        return nullptr;
    const int intestazione = static_cast<int>(lunga.righeIntestazione.size());
    const QVector<RigaLetta> tutte = t->intestazione_ + lette;
    // The sample must have one row more than those compared, because a row's height is read from
    // the top of the next: 1 header and 3 rows need 5 rows in the sample, which give 5 tops and 4
    // heights.
    if (tabellaCampione->rows() != tutte.size() + 1 || formato.headerRowCount() != intestazione)
        return nullptr;

    QAbstractTextDocumentLayout* layout = campione.documentLayout();
    t->margineSopra_ = formato.topMargin();
    t->margineSotto_ = formato.bottomMargin();

    // Each cell's look, from the first row of its shape; every sample row then measured as
    // this drawing would measure it, against where rich text put the next one.
    QVector<double> cime;
    // Runs one past the last compared row to get that extra top. A row's top is that of its first
    // cell's text, less the padding above it.
    for (int r = 0; r <= tutte.size(); ++r) {
        const QTextTableCell cella = tabellaCampione->cellAt(r, 0);
        const QTextTableCellFormat fc = cella.format().toTableCellFormat();
        cime.append(layout->blockBoundingRect(cella.firstCursorPosition().block()).top()
                    - padding(fc, formato, QTextFormat::TableCellTopPadding));
    }
    // Sized after the header and sample were read, so it has a place for each shape they use.
    QVector<bool> descritta(t->stili_.size(), false);
    for (int r = 0; r < tutte.size(); ++r) {
        const RigaLetta& riga = tutte.at(r);
        const QStringView html = r < intestazione ? corpo.testo(lunga.righeIntestazione.at(r))
                                                  : corpo.testo(lunga.righe.at(righeCampione.at(r - intestazione)));
        const QVector<CorpoAPezzi::Cella> celle = CorpoAPezzi::celle(html);
        Forma& forma = t->stili_[riga.forma];
        for (int c = 0; c < celle.size(); ++c) {
            const QTextTableCell cella = tabellaCampione->cellAt(r, celle.at(c).colonna);
            // cellAt() also answers for a position covered by a spanning cell, so the cell found
            // must really begin at this row and column.
            if (cella.row() != r || cella.column() != celle.at(c).colonna || cella.columnSpan() != celle.at(c).colonne
                || cella.rowSpan() != 1)
                return nullptr;
            const QTextBlock blocco = cella.firstCursorPosition().block();
            QString testo = riga.testi.at(c);
            // Rich text has already turned these blanks into non-breaking ones, so the same change
            // is needed before comparing.
            if (blocco.blockFormat().nonBreakableLines())
                fissaSpazi(testo);
            // The cell must be a single block with exactly the text read from the HTML; a
            // difference means the parsing would not draw the same words.
            if (blocco != cella.lastCursorPosition().block() || blocco.text() != testo)
                return nullptr;
            // The styles come from the first row of a shape, but later rows of it still pass the
            // text check above and the height check below.
            if (descritta.at(riga.forma))
                continue;
            StileCella s;
            if (!stileDi(cella, formato, campione, testo, riga.tagli.at(c), s))
                return nullptr;
            forma.celle.append(s);
        }
        descritta[riga.forma] = true;
        // Compares the computed height with the distance between two tops: 20.005 against 20.00
        // passes, 20.02 does not.
        if (std::abs(t->altezza(riga) - (cime.at(r + 1) - cime.at(r))) > kTolleranza)
            return nullptr;
    }
    // The header texts could not be given fixed blanks when read, because the styles were not
    // known yet.
    for (RigaLetta& r : t->intestazione_) {
        const QVector<StileCella>& stili = t->stili_.at(r.forma).celle;
        for (int c = 0; c < r.testi.size() && c < stili.size(); ++c)
            if (stili.at(c).spaziFissi)
                fissaSpazi(r.testi[c]);
        t->altezzaIntestazione_ += t->altezza(r);
    }
    // Every row plain text, of a shape the sample shows, and its height.
    const int formeNelCampione = static_cast<int>(t->stili_.size());
    t->altezze_.reserve(lunga.righe.size());
    for (const CorpoAPezzi::Tratto& r : lunga.righe) {
        // leggi() gives an index at or above `formeNelCampione` to a shape first met here; the
        // sample never showed it, so it has no styles to draw with.
        if (!t->leggi(corpo.testo(r), letta) || letta.forma >= formeNelCampione)
            return nullptr;
        const QVector<StileCella>& stili = t->stili_.at(letta.forma).celle;
        for (int c = 0; c < letta.testi.size() && c < stili.size(); ++c)
            if (!stili.at(c).disegnabile(letta.tagli.at(c), static_cast<int>(letta.testi.at(c).size())))
                return nullptr;
        t->altezze_.append(static_cast<float>(t->altezza(letta)));
    }
    return t;
}

double TabellaDisegnata::altezza(const RigaLetta& riga) const
{
    const Forma& forma = stili_.at(riga.forma);
    double altezza = 0;
    for (int c = 0; c < forma.celle.size() && c < riga.testi.size(); ++c) {
        const StileCella& s = forma.celle.at(c);
        altezza = std::max(altezza, s.sopra + s.sotto + s.altezzaLinea * linee(s, riga.testi.at(c)));
    }
    return altezza;
}

void TabellaDisegnata::disegnaRiga(QPainter& p, const RigaLetta& riga, double y, double altezza,
                                   const QPen& penna) const
{
    const Forma& forma = stili_.at(riga.forma);
    for (int c = 0; c < forma.celle.size() && c < riga.testi.size(); ++c) {
        const StileCella& s = forma.celle.at(c);
        // The background covers the paddings and the full height of the row, also where this
        // cell's own text is shorter, and it is painted for empty cells too.
        if (s.sfondo.style() != Qt::NoBrush)
            p.fillRect(QRectF(s.x - s.sinistra, y, s.larghezza + s.sinistra + s.destra, altezza), s.sfondo);
        const QString& testo = riga.testi.at(c);
        if (testo.isEmpty())
            continue;
        // Text without a colour of its own takes the pen's, as rich text draws it.
        p.setPen(s.colore.style() == Qt::NoBrush ? penna : QPen(s.colore, 0));
        testoDisposto(s, testo, riga.tagli.at(c)).draw(&p, QPointF(s.x, y + s.sopra));
    }
}

// A quick test that spares the layout of short texts. With a widest letter of 12 and a cell of
// 200, 10 letters take at most 120 and fit, while 20 could take 240 and must be laid out. False
// therefore means "not certain", not "several lines".
bool TabellaDisegnata::StileCella::unaLinea(const QString& testo) const
{
    // Short of the widest letter times its length, a text cannot need a second line.
    const bool aCapo = opzione.wrapMode() != QTextOption::NoWrap && opzione.wrapMode() != QTextOption::ManualWrap;
    return !testo.contains(QChar::LineSeparator) && (!aCapo || letteraPiuLarga * testo.size() < larghezza - 1);
}

// The cuts are left out because stileDi() admits stretches only in cells that do not wrap, where
// the number of lines depends on the line separators alone.
int TabellaDisegnata::linee(const StileCella& stile, const QString& testo) const
{
    return stile.unaLinea(testo) ? 1 : std::max(testoDisposto(stile, testo, {}).lineCount(), 1);
}

QList<QTextLayout::FormatRange> TabellaDisegnata::StileCella::intervalli(const QVector<int>& tagli, int lunghezza) const
{
    QList<QTextLayout::FormatRange> esito;
    if (tagli.isEmpty())
        return esito;
    const QVector<QPair<int, int>> pezzi = tratti(tagli, lunghezza);
    // Stretches that are empty or of unknown look get no range.
    for (int k = 0; k < pezzi.size() && k < formati.size(); ++k)
        if (formatiNoti.at(k) && pezzi.at(k).second > 0)
            esito.append({pezzi.at(k).first, pezzi.at(k).second, formati.at(k)});
    return esito;
}

// Tells whether the sample showed a look for each stretch of this text that is not empty. The
// number of stretches must also be the one the style was built from, because they are matched by
// index.
bool TabellaDisegnata::StileCella::disegnabile(const QVector<int>& tagli, int lunghezza) const
{
    if (tagli.isEmpty())
        return true;
    const QVector<QPair<int, int>> pezzi = tratti(tagli, lunghezza);
    if (pezzi.size() != formati.size())
        return false;
    for (int k = 0; k < pezzi.size(); ++k)
        if (pezzi.at(k).second > 0 && !formatiNoti.at(k))
            return false;
    return true;
}

// Gives the laid-out text from the cache, or lays it out and keeps it. Although const, it writes
// to `disposti_`, so one object must not be used from two threads at once. The reference holds
// only until the cache is next emptied, so it is to be used at once.
const QTextLayout& TabellaDisegnata::testoDisposto(const StileCella& stile, const QString& testo,
                                                   const QVector<int>& tagli) const
{
    // Dates, rates, day counts and descriptions repeat down a table: each is laid out once
    // while a few thousand are kept.
    constexpr int kTestiTenuti = 4096;
    // The cuts are added to the key after a null character: the same words with spans in different
    // places need separate layouts.
    QString chiaveTesto = testo;
    for (const int t : tagli)
        chiaveTesto += QChar(0) + QString::number(t);
    // The key contains the address of the style, so the styles must not be moved or rebuilt while
    // entries are kept.
    const auto chiave = qMakePair(&stile, chiaveTesto);
    if (const auto it = disposti_.constFind(chiave); it != disposti_.cend())
        return **it;
    if (disposti_.size() >= kTestiTenuti)
        disposti_.clear();
    auto layout = std::make_shared<QTextLayout>(testo, stile.carattere);
    layout->setFormats(stile.intervalli(tagli, static_cast<int>(testo.size())));
    disponi(*layout, stile.opzione, stile.larghezza, stile.altezzaLinea);
    return *disposti_.insert(chiave, layout).value();
}

// Draws the header and then the rows from `da` up to, but not including, `a`: 10 and 12 give rows
// 10 and 11. The header is repeated in every call, so each piece of the table has its own.
void TabellaDisegnata::disegna(QPainter& p, double y, int da, int a) const
{
    p.save();
    // Taken before the first row, because disegnaRiga() changes the painter's pen and text without
    // a colour must keep the original one.
    const QPen penna = p.pen();
    for (const RigaLetta& r : intestazione_) {
        const double h = altezza(r);
        disegnaRiga(p, r, y, h, penna);
        y += h;
    }
    for (int r = da; r < a; ++r) {
        const double h = altezzaRiga(r);
        disegnaRiga(p, letta(r), y, h, penna);
        y += h;
    }
    p.restore();
}

// The texts disegna() would show for the same range, header first, one entry per cell. Cells with
// nothing but blanks are left out; the others are returned untrimmed.
QStringList TabellaDisegnata::testo(int da, int a) const
{
    QStringList righe;
    auto aggiungi = [&righe](const RigaLetta& r) {
        for (const QString& t : r.testi)
            if (!t.trimmed().isEmpty())
                righe.append(t);
    };
    for (const RigaLetta& r : intestazione_)
        aggiungi(r);
    for (int r = da; r < a; ++r)
        aggiungi(letta(r));
    return righe;
}

#include "print/CorpoAPezzi.h"

#include <QHash>
#include <algorithm>

namespace {
using Tratto = CorpoAPezzi::Tratto;

// s[i] opens the tag `nome` ("<td", "<td>", "<td class=…").
bool apreTag(QStringView s, qsizetype i, QLatin1StringView nome)
{
    const qsizetype dopo = i + 1 + nome.size();
    if (dopo >= s.size() || s.at(i) != u'<' || s.mid(i + 1, nome.size()).compare(nome, Qt::CaseInsensitive) != 0)
        return false;
    const QChar c = s.at(dopo);
    return c == u'>' || c == u'/' || c.isSpace();
}

bool chiudeTag(QStringView s, qsizetype i, QLatin1StringView nome)
{
    const qsizetype dopo = i + 2 + nome.size();
    if (dopo >= s.size() || s.at(i) != u'<' || s.at(i + 1) != u'/'
        || s.mid(i + 2, nome.size()).compare(nome, Qt::CaseInsensitive) != 0)
        return false;
    const QChar c = s.at(dopo);
    return c == u'>' || c.isSpace();
}

// Just past the '>' of the tag opening at i, quoted values skipped; -1 when it never closes.
qsizetype fineTag(QStringView s, qsizetype i)
{
    QChar virgolette;
    for (qsizetype j = i + 1; j < s.size(); ++j) {
        const QChar c = s.at(j);
        if (!virgolette.isNull()) {
            if (c == virgolette)
                virgolette = QChar();
        } else if (c == u'"' || c == u'\'') {
            virgolette = c;
        } else if (c == u'>') {
            return j + 1;
        }
    }
    return -1;
}

// Just past a comment opening at i, or i when none opens there.
qsizetype dopoCommento(QStringView s, qsizetype i)
{
    if (!s.mid(i).startsWith(u"<!--"))
        return i;
    const qsizetype fine = s.indexOf(u"-->", i + 4);
    return fine < 0 ? s.size() : fine + 3;
}

enum class Struttura { Piana, Altra, Aperta };

// Reads the table opening at `inizio`; `fine` is just past its closing tag.
Struttura leggiTabella(QStringView s, qsizetype inizio, CorpoAPezzi::TabellaLunga& t, qsizetype& fine)
{
    qsizetype p = fineTag(s, inizio);
    if (p < 0)
        return Struttura::Aperta;
    t.apertura = {inizio, p - inizio};
    bool piana = true;
    int profondita = 1;
    qsizetype inizioRiga = -1, inizioThead = -1;
    bool inThead = false;
    auto chiudiRiga = [&](qsizetype finoA) {
        if (inizioRiga >= 0)
            (inThead ? t.righeIntestazione : t.righe).append({inizioRiga, finoA - inizioRiga});
        inizioRiga = -1;
    };
    for (;;) {
        const qsizetype lt = s.indexOf(u'<', p);
        if (lt < 0)
            return Struttura::Aperta;
        if (profondita == 1 && inizioRiga < 0 && !s.mid(p, lt - p).trimmed().isEmpty())
            piana = false;
        if (const qsizetype c = dopoCommento(s, lt); c != lt) {
            p = c;
            continue;
        }
        const qsizetype e = fineTag(s, lt);
        if (e < 0)
            return Struttura::Aperta;
        if (apreTag(s, lt, QLatin1StringView("table"))) {
            ++profondita;
        } else if (chiudeTag(s, lt, QLatin1StringView("table"))) {
            if (--profondita == 0) {
                chiudiRiga(lt);
                fine = e;
                return piana && !inThead ? Struttura::Piana : Struttura::Altra;
            }
        } else if (profondita == 1) {
            if (apreTag(s, lt, QLatin1StringView("tr"))) {
                chiudiRiga(lt);
                inizioRiga = lt;
            } else if (chiudeTag(s, lt, QLatin1StringView("tr"))) {
                if (inizioRiga < 0)
                    piana = false;
                chiudiRiga(e);
            } else if (apreTag(s, lt, QLatin1StringView("thead"))) {
                // Header rows come first, once.
                if (inThead || inizioThead >= 0 || !t.righe.isEmpty() || inizioRiga >= 0)
                    piana = false;
                inThead = true;
                inizioThead = lt;
            } else if (chiudeTag(s, lt, QLatin1StringView("thead"))) {
                chiudiRiga(lt);
                if (!inThead)
                    piana = false;
                inThead = false;
                t.intestazione = {inizioThead, e - inizioThead};
            } else if (apreTag(s, lt, QLatin1StringView("tbody")) || chiudeTag(s, lt, QLatin1StringView("tbody"))) {
                chiudiRiga(lt);
            } else if (inizioRiga < 0 && !inThead) {
                piana = false;   // a caption, columns, a foot: left to rich text as written
            }
        }
        p = e;
    }
}

// One cell of a row as far as its column's width goes: where it starts, how many columns
// it spans, its tag (the same tag, the same look), its longest line and its longest word;
// and where its content lies in the row.
struct CellaMisurata {
    int colonna = 0;
    int colonne = 1;
    QStringView tag;
    int riga = 0;
    int parola = 0;
    qsizetype inizio = 0;
    qsizetype fine = 0;
};

int colspan(QStringView tag)
{
    // Most cells have no attributes, or a few: look only where a 'c' could start the name
    // (every row of a long table passes here several times).
    qsizetype i = -1;
    for (qsizetype k = 0; k + 7 <= tag.size(); ++k) {
        if ((tag.at(k) == u'c' || tag.at(k) == u'C') && tag.mid(k, 7).compare(u"colspan", Qt::CaseInsensitive) == 0) {
            i = k;
            break;
        }
    }
    if (i < 0)
        return 1;
    qsizetype j = i + 7;
    while (j < tag.size() && (tag.at(j).isSpace() || tag.at(j) == u'=' || tag.at(j) == u'"' || tag.at(j) == u'\''))
        ++j;
    int n = 0;
    while (j < tag.size() && tag.at(j).isDigit() && n < 1000)
        n = n * 10 + tag.at(j++).digitValue();
    return std::max(n, 1);
}

QVector<CellaMisurata> celleDi(QStringView r)
{
    QVector<CellaMisurata> celle;
    bool inCella = false;
    int colonna = 0, riga = 0, parola = 0, profondita = 0;
    bool spazio = false;
    auto chiudi = [&](qsizetype fine) {
        if (!inCella)
            return;
        CellaMisurata& c = celle.last();
        c.fine = fine;
        c.riga = std::max(c.riga, riga);
        c.parola = std::max(c.parola, parola);
        colonna += c.colonne;
        inCella = false;
    };
    auto aCapo = [&] {
        CellaMisurata& c = celle.last();
        c.riga = std::max(c.riga, riga);
        c.parola = std::max(c.parola, parola);
        riga = parola = 0;
    };
    for (qsizetype i = 0; i < r.size();) {
        const QChar ch = r.at(i);
        if (ch == u'<') {
            const qsizetype e = fineTag(r, i);
            if (e < 0)
                break;
            if (apreTag(r, i, QLatin1StringView("table"))) {
                ++profondita;
            } else if (chiudeTag(r, i, QLatin1StringView("table"))) {
                --profondita;
            } else if (profondita == 0 && (apreTag(r, i, QLatin1StringView("td")) || apreTag(r, i, QLatin1StringView("th")))) {
                chiudi(i);
                CellaMisurata c;
                c.colonna = colonna;
                c.tag = r.mid(i, e - i);
                c.colonne = colspan(c.tag);
                c.inizio = e;
                celle.append(c);
                inCella = true;
                riga = parola = 0;
                spazio = false;
            } else if (profondita == 0
                       && (chiudeTag(r, i, QLatin1StringView("td")) || chiudeTag(r, i, QLatin1StringView("th"))
                           || chiudeTag(r, i, QLatin1StringView("tr")))) {
                chiudi(i);
            } else if (inCella && (apreTag(r, i, QLatin1StringView("br")) || apreTag(r, i, QLatin1StringView("p")))) {
                aCapo();
            }
            i = e;
            continue;
        }
        if (inCella) {
            if (ch.isSpace()) {
                if (!spazio)
                    ++riga;
                spazio = true;
                parola = 0;
            } else {
                // An entity is one character; &nbsp; joins, as it does on the page.
                if (ch == u'&') {
                    const qsizetype fine = r.indexOf(u';', i);
                    if (fine > i && fine - i < 10)
                        i = fine;
                }
                ++riga;
                ++parola;
                spazio = false;
            }
        }
        ++i;
    }
    chiudi(r.size());
    return celle;
}

QString larghezza(double w)
{
    return QString::number(w, 'f', 3);
}
}  // namespace

CorpoAPezzi::CorpoAPezzi(const QString& html, int righeMinime) : html_(html)
{
    const QStringView s(html_);
    qsizetype inizioTesto = 0;
    int tabelleNelTesto = 0;
    auto chiudiTesto = [&](qsizetype fine) {
        if (fine > inizioTesto)
            parti_.append({{inizioTesto, fine - inizioTesto}, -1, tabelleNelTesto});
        tabelleNelTesto = 0;
    };
    for (qsizetype i = 0; i < s.size();) {
        const qsizetype lt = s.indexOf(u'<', i);
        if (lt < 0)
            break;
        if (const qsizetype c = dopoCommento(s, lt); c != lt) {
            i = c;
            continue;
        }
        if (!apreTag(s, lt, QLatin1StringView("table"))) {
            i = lt + 1;
            continue;
        }
        TabellaLunga t;
        qsizetype fine = 0;
        const Struttura struttura = leggiTabella(s, lt, t, fine);
        if (struttura == Struttura::Aperta) {
            ++tabelleNelTesto;
            break;   // rich text makes what it can of the rest, as before
        }
        if (struttura == Struttura::Piana && t.righe.size() > righeMinime) {
            for (const Tratto& r : std::as_const(t.righe)) {
                int colonne = 0;
                for (const CellaMisurata& c : celleDi(testo(r)))
                    colonne = std::max(colonne, c.colonna + c.colonne);
                t.colonne = std::max(t.colonne, colonne);
            }
            chiudiTesto(lt);
            tabelle_.append(std::move(t));
            parti_.append({{}, static_cast<int>(tabelle_.size() - 1)});
            inizioTesto = fine;
        } else {
            ++tabelleNelTesto;
        }
        i = fine;
    }
    chiudiTesto(s.size());
}

QString CorpoAPezzi::htmlRighe(int tabella, QStringView intestazione, int da, int a) const
{
    const TabellaLunga& t = tabelle_.at(tabella);
    QString html;
    qsizetype n = t.apertura.lunghezza + intestazione.size() + 8;
    for (int r = da; r < a; ++r)
        n += t.righe.at(r).lunghezza;
    html.reserve(n);
    html += testo(t.apertura);
    html += intestazione;
    for (int r = da; r < a; ++r)
        html += testo(t.righe.at(r));
    html += QLatin1StringView("</table>");
    return html;
}

QList<int> CorpoAPezzi::righeCampione(const TabellaLunga& t) const
{
    // The widest content decides a column's width: per kind of cell, the rows with the
    // longest lines and those with the longest words, a few of each, since letters are not
    // all equally wide.
    constexpr int kPerGenere = 3;
    struct Migliori {
        QList<QPair<int, int>> righe, parole;   // (length, row), longest first
    };
    auto tieni = [](QList<QPair<int, int>>& lista, int misura, int riga) {
        if (lista.size() == kPerGenere && lista.last().first >= misura)
            return;
        const auto pos = std::find_if(lista.begin(), lista.end(), [misura](const auto& m) { return m.first < misura; });
        lista.insert(pos, {misura, riga});
        if (lista.size() > kPerGenere)
            lista.removeLast();
    };
    QHash<QString, Migliori> perGenere;
    // And the first row of each shape, so that every look a row can have is in the sample.
    QHash<QString, int> perForma;
    for (int r = 0; r < t.righe.size(); ++r) {
        const QStringView riga = testo(t.righe.at(r));
        QString forma = tagRiga(riga).toString();
        for (const CellaMisurata& c : celleDi(riga)) {
            QString genere = QString::number(c.colonna) + u':' + QString::number(c.colonne) + u':';
            genere += c.tag;
            forma += genere;
            Migliori& m = perGenere[genere];
            tieni(m.righe, c.riga, r);
            tieni(m.parole, c.parola, r);
        }
        perForma.insert(forma, std::min(perForma.value(forma, r), r));
    }
    QList<int> righe{0, static_cast<int>(t.righe.size() - 1)};
    for (const int r : std::as_const(perForma))
        righe.append(r);
    for (const Migliori& m : std::as_const(perGenere)) {
        for (const auto& [misura, riga] : m.righe)
            righe.append(riga);
        for (const auto& [misura, riga] : m.parole)
            righe.append(riga);
    }
    std::sort(righe.begin(), righe.end());
    righe.erase(std::unique(righe.begin(), righe.end()), righe.end());
    return righe;
}

QString CorpoAPezzi::htmlCampione(int tabella, QList<int>* righe) const
{
    const TabellaLunga& t = tabelle_.at(tabella);
    QString html = testo(t.apertura).toString();
    html += testo(t.intestazione);
    const QList<int> campione = righeCampione(t);
    for (const int r : campione)
        html += testo(t.righe.at(r));
    if (righe)
        *righe = campione;
    html += QLatin1StringView("<tr>");
    for (int c = 0; c < t.colonne; ++c)
        html += QLatin1StringView("<td></td>");
    return html + QLatin1StringView("</tr></table>");
}

QString CorpoAPezzi::intestazioneConLarghezze(int tabella, const QVector<double>& larghezze) const
{
    const TabellaLunga& t = tabelle_.at(tabella);
    const QStringView intestazione = testo(t.intestazione);
    if (intestazione.isEmpty())
        return QString();
    const qsizetype primaRiga = intestazione.indexOf(u"<tr", 0, Qt::CaseInsensitive);
    if (primaRiga < 0 || intestazione.indexOf(u"<tr", primaRiga + 3, Qt::CaseInsensitive) >= 0)
        return QString();
    const QVector<CellaMisurata> celle = celleDi(intestazione);
    if (celle.size() != larghezze.size())
        return QString();
    for (const CellaMisurata& c : celle)
        if (c.colonne != 1 || c.tag.contains(u"width", Qt::CaseInsensitive))
            return QString();
    QString html;
    html.reserve(intestazione.size() + 24 * larghezze.size());
    qsizetype da = 0;
    for (int c = 0; c < larghezze.size(); ++c) {
        const qsizetype dopoNome = celle.at(c).tag.data() - intestazione.data() + 3;
        html += intestazione.mid(da, dopoNome - da);
        html += QLatin1StringView(" width=\"") + larghezza(larghezze.at(c)) + u'"';
        da = dopoNome;
    }
    html += intestazione.mid(da);
    return html;
}

QStringView CorpoAPezzi::tagRiga(QStringView riga)
{
    const qsizetype fine = fineTag(riga, 0);
    return fine < 0 ? riga : riga.first(fine);
}

QVector<CorpoAPezzi::Cella> CorpoAPezzi::celle(QStringView riga)
{
    QVector<Cella> esito;
    for (const CellaMisurata& c : celleDi(riga)) {
        const qsizetype inizioTag = c.tag.data() - riga.data();
        esito.append({c.colonna, c.colonne, {inizioTag, c.tag.size()}, {c.inizio, c.fine - c.inizio}});
    }
    return esito;
}

// Long tables drawn straight: the page looks as rich text would have laid it out, cell for
// cell, and the heading above a table never stays alone at the foot of a page.

#include "SupportoStampa.h"
#include "print/DocumentoReport.h"

#include <QImage>
#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QPageLayout a4()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(14, 14, 14, 12), QPageLayout::Millimeter);
}

const QString kStile = QStringLiteral(
    "p.sezione { font-size: 10.5pt; font-weight: bold; color: #1f3a5f; margin-top: 14px; margin-bottom: 4px; }"
    "th.testa { font-size: 7.5pt; font-weight: bold; color: #ffffff; background-color: #1f3a5f; white-space: nowrap; }"
    "td.movimento { background-color: #f2f5f9; font-weight: bold; }"
    "td.residuo { background-color: #f2f5f9; color: #4a4a4a; }"
    "td.n { white-space: nowrap; }"
    "span.base { font-size: 6pt; color: #4a4a4a; }");

// Rows of every shape the reports print: a plain one with a figure-space padded rate that
// must not wrap and escaped signs, a shaded bold one across three columns, a shaded grey
// one after a blank cell, one whose description wraps, one of two lines with a smaller grey
// note in a span.
QString riga(int i)
{
    const QString data = QStringLiteral("%1/01/2020").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
    switch (i % 5) {
    case 0:
        return QStringLiteral("<tr><td>%1</td><td class=\"n\" align=\"right\">1,5\u2007\u2007</td>"
                              "<td>Fattura %2 &amp; nota &lt;A&gt;</td><td align=\"right\">€&nbsp;1.000,%3</td></tr>")
            .arg(data)
            .arg(i)
            .arg(i % 100, 2, 10, QLatin1Char('0'));
    case 1:
        return QStringLiteral("<tr><td class=\"movimento\">%1</td><td class=\"movimento\" colspan=\"3\">Acconto n. %2: "
                              "€ 50,00 – agli interessi € 1,00, al capitale € 49,00</td></tr>")
            .arg(data)
            .arg(i);
    case 2:
        return QStringLiteral("<tr><td class=\"residuo\">&nbsp;</td><td class=\"residuo\" colspan=\"3\">residuo al %1: "
                              "capitale € 1.234,56, interessi € 7,89</td></tr>")
            .arg(data);
    case 3:
        return QStringLiteral("<tr><td>%1</td><td class=\"n\" align=\"right\">12,25</td><td>Una descrizione tanto lunga "
                              "che nella sua colonna va a capo più di una volta, come fanno le note scritte per esteso "
                              "da chi prepara la pratica per il giudice, riga %2</td><td align=\"right\">€ 3,00</td></tr>")
            .arg(data)
            .arg(i);
    default:
        return QStringLiteral("<tr><td>%1<br/>(valuta)</td><td class=\"n\" align=\"right\">0,10 "
                              "<span class=\"base\">(base 2015=100)</span></td><td>Voce %2</td>"
                              "<td align=\"right\">€ 12,00</td></tr>")
            .arg(data)
            .arg(i);
    }
}

QString tabella(int righe, const QString& ultima = QString())
{
    QString html = QStringLiteral(
        "<p class=\"sezione\">Movimenti</p><table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" style=\"font-size: 8pt;\">"
        "<thead><tr><th class=\"testa\" align=\"left\">Data</th><th class=\"testa\" align=\"right\">Tasso<br/>%</th>"
        "<th class=\"testa\" align=\"left\">Descrizione</th><th class=\"testa\" align=\"right\">Importo</th></tr></thead>\n");
    for (int i = 0; i < righe; ++i)
        html += riga(i) + u'\n';
    return html + ultima + QStringLiteral("</table><p class=\"sezione\">Situazione</p><p>Totale dovuto</p>");
}

DocumentoReport documento(const QString& corpo)
{
    return DocumentoReport(corpo, QFont(QStringLiteral("DejaVu Sans"), 9), a4(), kStile, {}, {});
}

// Page 1 of the PDF as a grey image, 100 pixels an inch.
QImage pagina1(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-gray"),
                                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, pdf});
    p.waitForFinished(60000);
    return QImage(pdf + QStringLiteral(".pgm"));
}

// Where, in points from the top, the word first appears on page 1.
double cimaDellaParola(const QString& pdf, const QString& parola)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                           QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QRegularExpression re(QStringLiteral("<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\"[^>]*>") + QRegularExpression::escape(parola)
                                + QStringLiteral("</word>"));
    const auto m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

}  // namespace

TEST(TabellaDisegnata, LaPaginaÈQuellaCheDisegnaIlTestoRicco)
{
    // Twelve rows are a short table, laid out as rich text; a thirteenth makes it long, and
    // drawn straight. Above that last row the two pages must not differ by a pixel.
    const DocumentoReport ricca = documento(tabella(12));
    const DocumentoReport disegnata = documento(tabella(12, QStringLiteral("<tr><td>Ultima</td><td class=\"n\">0</td>"
                                                                           "<td>riga in più</td><td>€ 0,00</td></tr>")));
    ASSERT_EQ(ricca.misure().tabelleDisegnate, 0);
    ASSERT_EQ(disegnata.misure().tabelleDisegnate, 1);

    QTemporaryDir cartella;
    const QString pdfRicca = cartella.filePath(QStringLiteral("ricca.pdf"));
    const QString pdfDisegnata = cartella.filePath(QStringLiteral("disegnata.pdf"));
    ASSERT_TRUE(ricca.esportaPdf(pdfRicca));
    ASSERT_TRUE(disegnata.esportaPdf(pdfDisegnata));
    const QImage a = pagina1(pdfRicca);
    const QImage b = pagina1(pdfDisegnata);
    ASSERT_FALSE(a.isNull());
    ASSERT_EQ(a.size(), b.size());
    const double cimaUltima = cimaDellaParola(pdfDisegnata, QStringLiteral("Ultima"));
    ASSERT_GT(cimaUltima, 100);
    // The rows shaded and written, down to the top of the extra row (less its padding).
    const int fino = static_cast<int>((cimaUltima - 3) * 100 / 72);
    int diverse = 0;
    int primaDiversa = -1;
    for (int y = 0; y < fino; ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++diverse;
                if (primaDiversa < 0)
                    primaDiversa = y;
            }
        }
    }
    EXPECT_EQ(diverse, 0) << "prima riga di pixel diversa: " << primaDiversa << " di " << fino;
}

TEST(TabellaDisegnata, IlTitoloNonRestaSoloAPiedeDiPagina)
{
    // Lines enough to bring the heading to every height near the foot of page 1: the heading
    // is always on the page of the table's head and first row, and sometimes that means
    // leaving the last lines alone above it.
    int staccati = 0;
    for (int riempimento = 50; riempimento <= 80; ++riempimento) {
        SCOPED_TRACE(riempimento);
        QString corpo;
        for (int i = 0; i < riempimento; ++i)
            corpo += QStringLiteral("<p style=\"margin: 0px;\">Premessa, riga %1</p>").arg(i + 1);
        const DocumentoReport d = documento(corpo + tabella(40));
        ASSERT_EQ(d.misure().tabelleDisegnate, 1);
        int paginaTitolo = -1;
        int paginaPrimaRiga = -1;
        int paginaPremessa = -1;
        for (int p = 0; p < d.numeroPagine(); ++p) {
            const QStringList righe = d.testoPagina(p).split(u'\n');
            if (righe.contains(QStringLiteral("Premessa, riga %1").arg(riempimento)))
                paginaPremessa = p;
            if (paginaTitolo < 0 && righe.contains(QStringLiteral("Movimenti")))
                paginaTitolo = p;
            if (paginaPrimaRiga < 0 && righe.contains(QStringLiteral("Fattura 0 & nota <A>")))
                paginaPrimaRiga = p;
        }
        ASSERT_GE(paginaTitolo, 0);
        EXPECT_EQ(paginaTitolo, paginaPrimaRiga);
        staccati += paginaTitolo > paginaPremessa;
    }
    EXPECT_GT(staccati, 0);
}

TEST(TabellaDisegnata, CelleConAltroCheTestoRestanoAlTestoRicco)
{
    const struct {
        const char* caso;
        QString cella;
    } casi[] = {
        {"grassetto", QStringLiteral("<b>Voce</b>")},
        {"entità sconosciuta", QStringLiteral("Voce &hellip;")},
        {"immagine", QStringLiteral("<img src=\"x\"/>")},
        {"span in uno span", QStringLiteral("<span>Voce <span>nota</span></span>")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        QString corpo = QStringLiteral("<table width=\"100%\" cellspacing=\"0\">");
        for (int i = 0; i < 30; ++i)
            corpo += QStringLiteral("<tr><td>%1</td><td>riga %2</td></tr>").arg(i == 17 ? c.cella : QStringLiteral("Voce")).arg(i);
        const DocumentoReport d = documento(corpo + QStringLiteral("</table>"));
        EXPECT_EQ(d.misure().tabelleDisegnate, 0);
        // Every row still printed once.
        QString tutto;
        for (int p = 0; p < d.numeroPagine(); ++p)
            tutto += d.testoPagina(p) + u'\n';
        for (int i = 0; i < 30; ++i)
            EXPECT_EQ(tutto.count(QStringLiteral("riga %1\n").arg(i)), 1) << i;
    }
}

TEST(TabellaDisegnata, TabelleDiSeguitoNonSiSovrappongono)
{
    // Two long tables one right after the other, the first ending mid-page, then a third
    // after a heading: on no page does a word of one lie over a word of another.
    QString corpo = tabella(30) + tabella(47);
    corpo.replace(QStringLiteral("</table><p class=\"sezione\">Situazione</p><p>Totale dovuto</p><p class=\"sezione\">Movimenti</p>"),
                  QStringLiteral("</table>\n"));
    corpo += tabella(25);
    const DocumentoReport d = documento(corpo);
    ASSERT_EQ(d.misure().tabelleDisegnate, 3);
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("seguito.pdf"));
    ASSERT_TRUE(d.esportaPdf(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression pagina(QStringLiteral("<page [^>]*>(.*?)</page>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression parola(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int pagine = 0;
    int parole = 0;
    for (auto ip = pagina.globalMatch(xml); ip.hasNext();) {
        ++pagine;
        QVector<QRectF> scatole;
        QStringList testi;
        const QString testoPagina = ip.next().captured(1);
        for (auto iw = parola.globalMatch(testoPagina); iw.hasNext();) {
            const auto m = iw.next();
            const QRectF r(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                           QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
            // Glyph boxes of neighbouring lines touch; a word over another overlaps by far more.
            const QRectF nucleo = r.adjusted(0.5, 1.5, -0.5, -1.5);
            for (int i = 0; i < scatole.size(); ++i)
                ASSERT_FALSE(scatole.at(i).intersects(nucleo))
                    << "pagina " << pagine << ": \"" << testi.at(i).toStdString() << "\" e \"" << m.captured(5).toStdString() << '"';
            scatole.append(nucleo);
            testi.append(m.captured(5));
            ++parole;
        }
    }
    EXPECT_EQ(pagine, d.numeroPagine());
    EXPECT_GT(parole, 300);
}

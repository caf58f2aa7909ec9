// Long tables laid out a page at a time: which tables are cut, every row on exactly one
// page with the column heads above it, the columns in the same place on every page, and a
// cost that grows with the rows, not faster.

#include "SupportoStampa.h"
#include "print/CorpoAPezzi.h"
#include "print/DocumentoReport.h"

#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <time.h>

namespace {

QString righe(int n, int da = 0)
{
    QString html;
    for (int i = da; i < da + n; ++i)
        html += QStringLiteral("<tr><td>Voce %1</td><td align=\"right\">€ %2,00</td></tr>\n").arg(i + 1).arg(100 + i);
    return html;
}

QString testoPiano(const QString& html)
{
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText();
}

QPageLayout a4()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(14, 14, 14, 12), QPageLayout::Millimeter);
}

// A table of rows "Voce i" with a header, a paragraph before and a closing summary after.
// With `ricca`, the amounts are marked up, so that rich text lays the table out; otherwise
// its cells are plain text and it is drawn straight.
QString prospetto(int n, bool ricca, const QString& rigaLarga = QString(), int doveLarga = -1)
{
    const QString importo = ricca ? QStringLiteral("<b>€ %3,00</b>") : QStringLiteral("€ %3,00");
    QString html = QStringLiteral("<p class=\"titolo\">Prospetto</p><p>Movimenti</p>"
                                  "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><thead><tr>"
                                  "<th align=\"left\">Descrizione</th><th align=\"right\">Importo</th></tr></thead>\n");
    for (int i = 0; i < n; ++i) {
        const QString voce = i == doveLarga ? rigaLarga : QStringLiteral("Voce %1").arg(i + 1);
        // Now and then a cell of two lines, so rows are not all equally tall.
        const QString nota = i % 37 == 5 ? QStringLiteral("<br/>(nota)") : QString();
        html += (QStringLiteral("<tr><td>%1%2</td><td align=\"right\">") + importo + QStringLiteral("</td></tr>\n"))
                    .arg(voce, nota)
                    .arg(1000 + i);
    }
    html += QStringLiteral("</table><p>Situazione finale</p><table width=\"100%\"><tr><td>Totale dovuto</td>"
                           "<td align=\"right\">€ 1,00</td></tr></table>");
    return html;
}

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

}  // namespace

TEST(CorpoAPezzi, TagliaLeTabelleLungheDiStrutturaSemplice)
{
    const QString apri = QStringLiteral("<table width=\"100%\">");
    const QString testa = QStringLiteral("<thead><tr><th>A</th><th>B</th></tr></thead>");
    const struct {
        const char* caso;
        QString html;
        int tabelle;   // cut
        int righe;     // rows of the first one cut
    } casi[] = {
        {"con intestazione", QStringLiteral("<p>prima</p>") + apri + testa + righe(20) + QStringLiteral("</table><p>dopo</p>"), 1, 20},
        {"senza intestazione e con tbody", apri + QStringLiteral("<tbody>") + righe(13) + QStringLiteral("</tbody></table>"), 1, 13},
        {"righe senza chiusura", apri + righe(20).replace(QStringLiteral("</tr>"), QString()) + QStringLiteral("</table>"), 1, 20},
        {"tabella annidata in una cella",
         apri + righe(15) + QStringLiteral("<tr><td><table>") + righe(30, 100) + QStringLiteral("</table></td></tr></table>"), 1, 16},
        {"breve", apri + testa + righe(12) + QStringLiteral("</table>"), 0, 0},
        {"con didascalia", apri + QStringLiteral("<caption>Elenco</caption>") + righe(20) + QStringLiteral("</table>"), 0, 0},
        {"con piede", apri + righe(20) + QStringLiteral("<tfoot><tr><td>x</td></tr></tfoot></table>"), 0, 0},
        {"in un commento", QStringLiteral("<!-- <table> -->") + apri + righe(20) + QStringLiteral("</table>"), 1, 20},
        {"non chiusa", QStringLiteral("<p>prima</p>") + apri + righe(20), 0, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const CorpoAPezzi corpo(c.html, 12);
        int tabelle = 0;
        QString ricomposto;
        for (const CorpoAPezzi::Parte& parte : corpo.parti()) {
            if (parte.tabella < 0) {
                ricomposto += corpo.testo(parte.testo);
                continue;
            }
            const auto& t = corpo.tabella(parte.tabella);
            if (tabelle++ == 0) {
                EXPECT_EQ(t.righe.size(), c.righe);
                EXPECT_EQ(t.colonne, 2);
            }
            ricomposto += corpo.htmlRighe(parte.tabella, corpo.testo(t.intestazione), 0, static_cast<int>(t.righe.size()));
        }
        EXPECT_EQ(tabelle, c.tabelle);
        // Put back together, the pieces read as the body did.
        EXPECT_EQ(testoPiano(ricomposto), testoPiano(c.html));
    }
}

// Each case twice: the table drawn straight, and laid out as rich text.
class TabelleLunghe : public ::testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(, TabelleLunghe, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "TestoRicco" : "Disegnata"; });

TEST_P(TabelleLunghe, OgniRigaSuUnaSolaPaginaConLeIntestazioniSopra)
{
    const int n = 400;
    const DocumentoReport d(prospetto(n, GetParam()), QFont(QStringLiteral("DejaVu Sans"), 9), a4(), QString(), {}, {});
    EXPECT_EQ(d.misure().tabelleDisegnate, GetParam() ? 0 : 1);
    ASSERT_GT(d.numeroPagine(), 4);
    QVector<int> pagina(n, -1);
    int ultimaConRighe = -1;
    for (int p = 0; p < d.numeroPagine(); ++p) {
        const QStringList testo = d.testoPagina(p).split(u'\n');
        int righeQui = 0;
        for (const QString& riga : testo) {
            static const QRegularExpression voce(QStringLiteral("^Voce (\\d+)"));
            const auto m = voce.match(riga);
            if (!m.hasMatch())
                continue;
            const int i = m.captured(1).toInt() - 1;
            ASSERT_TRUE(i >= 0 && i < n) << riga.toStdString();
            EXPECT_EQ(pagina[i], -1) << "riga " << i + 1 << " anche a pagina " << p + 1;
            pagina[i] = p;
            ++righeQui;
        }
        if (righeQui > 0) {
            ultimaConRighe = p;
            // The column heads open every page the table runs on.
            EXPECT_EQ(testo.count(QStringLiteral("Descrizione")), 1) << "pagina " << p + 1;
        }
    }
    for (int i = 0; i < n; ++i)
        ASSERT_GE(pagina[i], 0) << "riga " << i + 1 << " mancante";
    EXPECT_TRUE(std::is_sorted(pagina.cbegin(), pagina.cend()));
    // The summary follows the last rows where it fits, kept whole with its heading.
    const QString ultima = d.testoPagina(d.numeroPagine() - 1);
    EXPECT_TRUE(ultima.contains(QStringLiteral("Situazione finale")) && ultima.contains(QStringLiteral("Totale dovuto")));
    EXPECT_GE(ultimaConRighe, d.numeroPagine() - 2);
}

TEST_P(TabelleLunghe, NelPdfOgniRigaUnaVolta)
{
    // What a reader copies from the PDF: every row once, those of two lines too, which go
    // whole to the next page where they would straddle a break.
    const int n = 400;
    const DocumentoReport d(prospetto(n, GetParam()), QFont(QStringLiteral("DejaVu Sans"), 9), a4(), QString(), {}, {});
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("righe.pdf"));
    ASSERT_TRUE(d.esportaPdf(pdf));
    ASSERT_EQ(paginePdf(pdf), d.numeroPagine());
    QVector<int> volte(n, 0);
    int note = 0;
    for (int p = 1; p <= d.numeroPagine(); ++p) {
        const QString testo = testoPdf(pdf, p);
        static const QRegularExpression voce(QStringLiteral("\\bVoce (\\d+)\\b"));
        for (auto it = voce.globalMatch(testo); it.hasNext();)
            ++volte[it.next().captured(1).toInt() - 1];
        note += static_cast<int>(testo.count(QStringLiteral("(nota)")));
    }
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(volte[i], 1) << "Voce " << i + 1;
    EXPECT_EQ(note, (n - 5 + 36) / 37);
}

TEST_P(TabelleLunghe, LeColonneStannoAlloStessoPostoSuOgniPagina)
{
    // The widest description is far down the table: the first page already makes room for it.
    const QString larga = QStringLiteral("Descrizione&nbsp;lunghissima&nbsp;di&nbsp;una&nbsp;sola&nbsp;voce&nbsp;senza&nbsp;spazi");
    const DocumentoReport d(prospetto(300, GetParam(), larga, 280), QFont(QStringLiteral("DejaVu Sans"), 9), a4(), QString(), {}, {});
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("colonne.pdf"));
    ASSERT_TRUE(d.esportaPdf(pdf));
    // Where "Importo" and the first amount of each page end, and where the amounts start.
    auto posizioni = [&](int pagina) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(pagina),
                                               QStringLiteral("-l"), QString::number(pagina), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        const QString xml = QString::fromUtf8(p.readAllStandardOutput());
        static const QRegularExpression parola(
            QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"));
        QVector<double> x;   // Importo's right edge, the euro sign's left edge
        for (auto it = parola.globalMatch(xml); it.hasNext() && x.size() < 2;) {
            const auto m = it.next();
            if (x.isEmpty() && m.captured(3) == QStringLiteral("Importo"))
                x.append(m.captured(2).toDouble());
            else if (x.size() == 1 && m.captured(3) == QStringLiteral("€"))
                x.append(m.captured(1).toDouble());
        }
        return x;
    };
    const QVector<double> prima = posizioni(1);
    ASSERT_EQ(prima.size(), 2);
    for (int pagina = 2; pagina <= d.numeroPagine() - 1; ++pagina) {
        SCOPED_TRACE(pagina);
        const QVector<double> qui = posizioni(pagina);
        ASSERT_EQ(qui.size(), 2);
        EXPECT_NEAR(qui[0], prima[0], 0.05);
        EXPECT_NEAR(qui[1], prima[1], 0.05);
    }
}

TEST_P(TabelleLunghe, IlCostoCresceConLeRigheNonPiuInFretta)
{
    // Four times the rows: no document holds more than about a page of them, and the time
    // (this thread's CPU, best of two, so that a busy machine does not decide) stays
    // within a generous margin of four times.
    struct Esito {
        double ms = 1e300;
        DocumentoReport::Misure misure;
        int pagine = 0;
    };
    auto misura = [](int n, bool ricca) {
        Esito e;
        for (int giro = 0; giro < 2; ++giro) {
            const double inizio = cpuMs();
            const DocumentoReport d(prospetto(n, ricca), QFont(QStringLiteral("DejaVu Sans"), 9), a4(), QString(), {}, {});
            e.ms = std::min(e.ms, cpuMs() - inizio);
            e.misure = d.misure();
            e.pagine = d.numeroPagine();
        }
        return e;
    };
    const Esito poche = misura(500, GetParam());
    const Esito molte = misura(2000, GetParam());
    ASSERT_GT(molte.pagine, 3 * poche.pagine);
    const int righePerPagina = 2000 / molte.pagine + 1;
    EXPECT_LE(molte.misure.righeMassime, 2 * righePerPagina);
    EXPECT_LE(molte.misure.documenti, 3 * molte.pagine);
    EXPECT_LT(molte.ms, 6 * poche.ms) << poche.ms << " ms per 500 righe, " << molte.ms << " per 2000";
}

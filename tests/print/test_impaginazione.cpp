// How a report's body falls on its pages: a short summary table is never split, so that its
// total never opens a page alone, while a long table breaks where it must.

#include "print/DocumentoReport.h"

#include <QAbstractTextDocumentLayout>
#include <QPageSize>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// The pages the first and the last row of each table of the body fall on.
QList<QPair<int, int>> pagineDelleTabelle(const DocumentoReport& d)
{
    const QTextDocument& corpo = d.corpo();
    const double pagina = corpo.pageSize().height();
    QList<QPair<int, int>> pagine;
    for (QTextFrame* cornice : corpo.rootFrame()->childFrames()) {
        const auto* tabella = qobject_cast<QTextTable*>(cornice);
        if (!tabella)
            continue;
        const QRectF area = corpo.documentLayout()->frameBoundingRect(cornice);
        pagine.append({static_cast<int>(area.top() / pagina), static_cast<int>((area.bottom() - 1) / pagina)});
    }
    return pagine;
}

// The page of the heading just above the table.
int paginaDelTitolo(const DocumentoReport& d)
{
    const QTextDocument& corpo = d.corpo();
    for (QTextBlock b = corpo.begin(); b.isValid(); b = b.next())
        if (b.text().startsWith(QStringLiteral("Situazione")))
            return static_cast<int>(corpo.documentLayout()->blockBoundingRect(b).top() / corpo.pageSize().height());
    return -1;
}

QString documento(int paragrafi, int righe)
{
    QString html;
    for (int i = 0; i < paragrafi; ++i)
        html += QStringLiteral("<p>Riga di testo numero %1 del prospetto.</p>").arg(i + 1);
    html += QStringLiteral("<p class=\"sezione\">Situazione al 31/12/2024</p><table width=\"100%\">");
    for (int i = 0; i < righe; ++i)
        html += QStringLiteral("<tr><td>Voce %1</td><td align=\"right\">€ 1.000,00</td></tr>").arg(i + 1);
    return html + QStringLiteral("<tr><td>Totale dovuto</td><td align=\"right\">€ 5.000,00</td></tr></table>");
}

}  // namespace

TEST(Impaginazione, UnProspettoBreveNonSiDivideTraDuePagine)
{
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(14, 14, 14, 12),
                             QPageLayout::Millimeter);
    // However much text comes before it, the five lines and their total stay on one page;
    // some of these lengths put the page's end inside the table.
    int spostati = 0;
    for (int paragrafi = 40; paragrafi <= 70; ++paragrafi) {
        SCOPED_TRACE(paragrafi);
        const DocumentoReport d(documento(paragrafi, 4), QFont(QStringLiteral("DejaVu Sans"), 9), layout, QString(), {}, {});
        const auto pagine = pagineDelleTabelle(d);
        ASSERT_EQ(pagine.size(), 1);
        EXPECT_EQ(pagine[0].first, pagine[0].second);
        EXPECT_EQ(paginaDelTitolo(d), pagine[0].first);
        spostati += pagine[0].first > 0 ? 1 : 0;
    }
    EXPECT_GT(spostati, 0);   // the lengths reached the second page
    // A long table breaks where the page ends.
    const DocumentoReport lungo(documento(10, 200), QFont(QStringLiteral("DejaVu Sans"), 9), layout, QString(), {}, {});
    const auto pagine = pagineDelleTabelle(lungo);
    ASSERT_EQ(pagine.size(), 1);
    EXPECT_LT(pagine[0].first, pagine[0].second);
}

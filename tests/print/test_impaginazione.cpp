// How a report's body falls on its pages: a short summary table is never split, so that its
// total never opens a page alone, while a long table breaks where it must.

#include "print/DocumentoReport.h"

#include <QPageSize>
#include <gtest/gtest.h>

namespace {

// The page (from 0) of the first paragraph or cell that reads `testo`; -1 when none does.
int paginaDi(const DocumentoReport& d, const QString& testo)
{
    for (int p = 0; p < d.numeroPagine(); ++p)
        if (d.testoPagina(p).split(u'\n').contains(testo))
            return p;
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
        const int prima = paginaDi(d, QStringLiteral("Voce 1"));
        ASSERT_GE(prima, 0);
        EXPECT_EQ(paginaDi(d, QStringLiteral("Totale dovuto")), prima);
        EXPECT_EQ(paginaDi(d, QStringLiteral("Situazione al 31/12/2024")), prima);
        spostati += prima > 0 ? 1 : 0;
    }
    EXPECT_GT(spostati, 0);   // the lengths reached the second page
    // A long table breaks where the page ends.
    const DocumentoReport lungo(documento(10, 200), QFont(QStringLiteral("DejaVu Sans"), 9), layout, QString(), {}, {});
    const int prima = paginaDi(lungo, QStringLiteral("Voce 1"));
    ASSERT_GE(prima, 0);
    EXPECT_LT(prima, paginaDi(lungo, QStringLiteral("Totale dovuto")));
}

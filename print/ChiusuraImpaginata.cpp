#include "print/ChiusuraImpaginata.h"

#include "print/CimaDelTesto.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

namespace {

// The closing block is a table of a line or two; what comes along is a few short paragraphs
// (the issue date, the sources), never more than a quarter of a page.
constexpr int kRigheChiusura = 3;
constexpr int kRigheDaPortare = 3;

int pagina(double y, double altezzaPagina)
{
    return static_cast<int>(y / altezzaPagina);
}
}  // namespace

void gfTieniChiusuraConLeUltimeRighe(QTextDocument& d)
{
    const double altezza = d.pageSize().height();
    if (altezza <= 0)
        return;
    const QList<QTextFrame*> cornici = d.rootFrame()->childFrames();
    auto* chiusura = cornici.isEmpty() ? nullptr : qobject_cast<QTextTable*>(cornici.last());
    if (!chiusura || chiusura->rows() > kRigheChiusura)
        return;
    // Nothing after it but empty blocks.
    for (QTextBlock b = d.findBlock(chiusura->lastPosition() + 1); b.isValid(); b = b.next())
        if (!b.text().trimmed().isEmpty())
            return;
    QAbstractTextDocumentLayout* layout = d.documentLayout();
    const QRectF area = layout->frameBoundingRect(chiusura);
    const int paginaChiusura = pagina(gfCimaDelTesto(chiusura->cellAt(0, 0).firstCursorPosition().block(), layout), altezza);
    if (paginaChiusura == 0)
        return;

    // The paragraphs just before it, up to the first table, while they fit a quarter page.
    QTextBlock primo;
    int portate = 0;
    double portato = area.height();
    for (QTextBlock b = d.findBlock(chiusura->firstPosition() - 1); b.isValid() && portate < kRigheDaPortare; b = b.previous()) {
        if (QTextCursor(b).currentTable())
            break;
        if (b.text().trimmed().isEmpty())
            continue;
        const QRectF riquadro = layout->blockBoundingRect(b);
        // Already on the closing block's page: it does not stand alone.
        if (pagina(gfCimaDelTesto(b, layout), altezza) >= paginaChiusura)
            return;
        portato += riquadro.height();
        if (portato > altezza / 4)
            break;
        primo = b;
        ++portate;
    }
    if (!primo.isValid())
        return;
    QTextBlockFormat formato = primo.blockFormat();
    formato.setPageBreakPolicy(formato.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(primo).setBlockFormat(formato);
}

// The help: every topic number the windows use opens its own page in the viewer, through
// the program's presenter as the menus, F1 and the Help buttons do; every link of every
// page leads to a page that is there.

#include "comune/Helpers.h"
#include "comune/Presentatore.h"
#include "help/ArgomentiGuida.h"
#include "help/FinestraGuida.h"
#include "ui/main/PresentatoreFinestre.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

// Skips help windows that are hidden, so one left over from an earlier test and closed isn't taken
// for the one just opened. Gives null when none is on screen.
FinestraGuida* finestraAperta()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FinestraGuida*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

TEST(Guida, OgniNumeroDiContestoApreLaSuaPagina)
{
    PresentatoreFinestre presentatore;
    gfInstallaPresentatore(&presentatore);
    const QList<int> usati{1, 100, 550, 600, 700, 800, 850, 1100, 1200, 1300, 1400};
    // Equal counts here and the membership check in the loop work together: a topic added to the
    // table or dropped from it fails the test until this list follows.
    ASSERT_EQ(gfArgomentiGuida().size(), static_cast<size_t>(usati.size()));
    for (const ArgomentoGuida& a : gfArgomentiGuida()) {
        // Adds the topic number to every failure message inside the loop, which otherwise wouldn't
        // tell which page was at fault.
        SCOPED_TRACE(a.contesto);
        EXPECT_TRUE(usati.contains(a.contesto));
        gfMostraGuida(a.contesto);
        FinestraGuida* f = finestraAperta();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(QFileInfo(f->pagina()->source().toLocalFile()).fileName(), QString::fromLatin1(a.file));
        EXPECT_EQ(f->pagina()->documentTitle(), QString::fromUtf8(a.titolo));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Guida di Corvatto - ") + QString::fromUtf8(a.titolo));
        EXPECT_GT(f->pagina()->toPlainText().size(), 400) << "pagina troppo breve";
    }
    // The presenter is a local object, so it is taken out before it is destroyed and later calls
    // can't reach it.
    gfInstallaPresentatore(nullptr);
}

TEST(Guida, UnNumeroSenzaPaginaApreIlSommarioEUnaSolaFinestraResta)
{
    // 4242 is in no table entry, so it must lead to the index. The way back being available shows
    // that the second call loaded its page in the same browser, after that of topic 800.
    FinestraGuida* prima = gfApriGuidaInLinea(800);
    FinestraGuida* seconda = gfApriGuidaInLinea(4242);
    EXPECT_EQ(prima, seconda);
    EXPECT_EQ(QFileInfo(seconda->pagina()->source().toLocalFile()).fileName(), QStringLiteral("indice.html"));
    EXPECT_TRUE(seconda->pagina()->isBackwardAvailable());
}

TEST(Guida, SopraUnaFinestraModaleLaGuidaLeAppartiene)
{
    // An application-modal dialog blocks input to every window but its own children, so the help
    // can be used over it only if the dialog is its parent. Events are processed first so that the
    // dialog is really the active modal one.
    QDialog modale;
    modale.setModal(true);
    modale.show();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), &modale);
    FinestraGuida* f = gfApriGuidaInLinea(850);
    EXPECT_EQ(f->parentWidget(), &modale);
    EXPECT_TRUE(f->isVisible());
    modale.close();
}

TEST(Guida, OgniCollegamentoPortaAUnaPaginaPresente)
{
    const QDir cartella(gfCartellaGuida());
    const QStringList pagine = cartella.entryList({QStringLiteral("*.html")});
    // An empty list would let the loop over the pages pass without checking anything.
    ASSERT_GE(pagine.size(), 8);
    for (const ArgomentoGuida& a : gfArgomentiGuida())
        EXPECT_TRUE(pagine.contains(QString::fromLatin1(a.file))) << a.file;
    // Captures the target up to a quote, a hash or a colon. "pratiche.html#acconto" gives
    // "pratiche.html", and a bare "#acconto" doesn't match. A link with a scheme gives only the
    // scheme, such as "https", which is no file of the folder, so the pages may hold local links
    // only.
    const QRegularExpression collegamento(QStringLiteral("(?:href|src)=\"([^\"#:]+)"));
    for (const QString& nome : pagine) {
        QFile f(cartella.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString testo = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(testo.contains(QStringLiteral("<meta charset=\"utf-8\">"))) << nome.toStdString();
        for (const auto& m : collegamento.globalMatch(testo))
            EXPECT_TRUE(cartella.exists(m.captured(1))) << nome.toStdString() << " -> " << m.captured(1).toStdString();
    }
}

}  // namespace

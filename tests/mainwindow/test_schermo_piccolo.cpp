// Every window on a 1024x768 screen: it opens inside the screen and each of its buttons can be
// reached (inside the window, or inside a scroll area that scrolls to it). Run by the
// "schermo_1024x768" test with the offscreen screen of that size; skipped on other screens.

#include "help/FinestraGuida.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"
#include "ui/main/FormCalcoliIstat.h"
#include "ui/main/frmAbout.h"
#include "ui/main/frmMain.h"
#include "ui/pratiche/FormPratiche.h"
#include "ui/tables/FormIndiceISTAT.h"
#include "ui/tables/FormIndiceRaccordo.h"
#include "ui/tables/FormTassoInteresse.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Finestra {
    const char* nome;
    std::function<std::unique_ptr<QWidget>()> crea;
};

// A button is reachable when it shows inside the window, or when a scroll area holds it
// and can bring it into view.
bool raggiungibile(QWidget* finestra, QAbstractButton* b)
{
    for (QWidget* p = b->parentWidget(); p && p != finestra; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p)) {
            if (area->widget() && area->widget()->isAncestorOf(b)) {
                area->ensureWidgetVisible(b, 0, 0);
                QApplication::processEvents();
            }
        }
    const QRect dentro(b->mapTo(finestra, QPoint(0, 0)), b->size());
    return finestra->rect().contains(dentro);
}

}  // namespace

TEST(SchermoPiccolo, OgniFinestraStaNelloSchermoConTuttiIPulsanti)
{
    const QRect schermo = QGuiApplication::primaryScreen()->geometry();
    if (schermo.size() != QSize(1024, 768))
        GTEST_SKIP() << "needs the 1024x768 offscreen screen (ctest schermo_1024x768)";
    ArchivioTemporaneo archivio(ArchivioTemporaneo::DatiReali);
    ASSERT_TRUE(archivio.valido());
    PresentatoreScript presentatore;
    Impostazioni impostazioni;
    impostazioni.paginaHome = QStringLiteral("https://www.corvatto.it/");
    const Finestra finestre[] = {
        {"frmMain", [&] { return std::make_unique<frmMain>(impostazioni); }},
        {"FormCalcoliIstat", [] { return std::make_unique<FormCalcoliIstat>(); }},
        {"FormPratiche", [] { return std::make_unique<FormPratiche>(); }},
        {"FormIndiceISTAT", [] { return std::make_unique<FormIndiceISTAT>(); }},
        {"FormIndiceRaccordo", [] { return std::make_unique<FormIndiceRaccordo>(); }},
        {"FormTassoInteresse", [] { return std::make_unique<FormTassoInteresse>(); }},
        {"FinestraGuida", [] { return std::make_unique<FinestraGuida>(); }},
        {"frmAbout", [] { return std::make_unique<frmAbout>(); }},
    };
    const QString cartella = qEnvironmentVariable("CORVATTO_SCHERMATE");
    for (const Finestra& f : finestre) {
        SCOPED_TRACE(f.nome);
        std::unique_ptr<QWidget> w = f.crea();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        QApplication::processEvents();
        const QRect cornice = w->frameGeometry();
        EXPECT_TRUE(schermo.contains(cornice)) << f.nome << " occupies " << cornice.width() << "x" << cornice.height()
                                               << " at " << cornice.x() << "," << cornice.y();
        if (!cartella.isEmpty())
            w->grab().save(QDir(cartella).filePath(QStringLiteral("1024_") + QLatin1String(f.nome) + QStringLiteral(".png")));
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(w.get()) || b->window() != w.get())
                continue;
            EXPECT_TRUE(raggiungibile(w.get(), b)) << f.nome << ": " << qPrintable(b->objectName()) << " \""
                                                   << qPrintable(b->text()) << "\" outside the window";
        }
    }
}

/*
 * Drives the main window as a user would, with real key and mouse events, on a temporary copy of
 * the archive and a presenter that records messages instead of showing them. SetUp builds archive,
 * presenter and window in that order, and each test then works on that window. The actions find
 * their widget by object name, assert that it exists, and mostly let pending events run, so that a
 * test can read the result straight after. The readers return plain text, empty when there is
 * nothing to give.
 */
#include "FinestraDiProva.h"

#include "comune/StatoProcesso.h"
#include "fieldctl/Qel_TextBox.h"
#include "ui/main/PannelloModi.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

void FinestraDiProva::SetUp()
{
    archivio = std::make_unique<ArchivioTemporaneo>(ArchivioTemporaneo::DatiReali);
    ASSERT_TRUE(archivio->valido());
    presentatore = std::make_unique<PresentatoreScript>();
    Impostazioni impostazioni;
    impostazioni.paginaHome = QStringLiteral("https://www.corvatto.it/");
    finestra = std::make_unique<frmMain>(impostazioni);
    finestra->show();
    // Keyboard focus goes only to the active window, and digita, esci and nomeFuoco all depend on
    // it.
    QApplication::setActiveWindow(finestra.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
}

// The reverse of SetUp: the window goes first, while the presenter and the archive it may still
// use are there.
void FinestraDiProva::TearDown()
{
    finestra.reset();
    presentatore.reset();
    archivio.reset();
}

Qel_TextBox* FinestraDiProva::campo(const QString& nome) const
{
    return figlio<Qel_TextBox>(nome);
}

QComboBox* FinestraDiProva::lista(const QString& nome) const
{
    return figlio<QComboBox>(nome);
}

QLabel* FinestraDiProva::etichetta(const QString& nome) const
{
    return figlio<QLabel>(nome);
}

// Selecting the contents first makes the typed text replace the old value. The field keeps the
// focus afterwards; esci is what leaves it.
void FinestraDiProva::digita(const QString& nomeCampo, const QString& testo)
{
    Qel_TextBox* c = campo(nomeCampo);
    ASSERT_NE(c, nullptr);
    c->SetFocusSeleziona();
    QApplication::processEvents();
    QTest::keyClicks(c->txtCampo(), testo);
}

void FinestraDiProva::esci(const QString& nomeCampo)
{
    Qel_TextBox* c = campo(nomeCampo);
    ASSERT_NE(c, nullptr);
    // The key goes down in the field and comes up wherever the focus went, as on a keyboard.
    QTest::keyPress(c->txtCampo(), Qt::Key_Tab);
    // By now the press has moved the focus, so the release goes to the widget that holds it.
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
}

void FinestraDiProva::premiIcona(const QString& tag)
{
    auto* icona = figlio<IconaCliccabile>(QStringLiteral("pctOpzione") + tag);
    ASSERT_NE(icona, nullptr);
    QTest::mouseClick(icona, Qt::LeftButton);
    QApplication::processEvents();
}

void FinestraDiProva::premiModo(int modo)
{
    // The button's name ends with the mode number: mode 3 looks for cmdScelta3.
    auto* b = figlio<QPushButton>(QStringLiteral("cmdScelta%1").arg(modo));
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

void FinestraDiProva::scegli(const QString& nomeLista, const QString& testo)
{
    QComboBox* l = lista(nomeLista);
    ASSERT_NE(l, nullptr);
    // The whole text must match, case included. A missing entry gives −1, which setCurrentIndex
    // would take as a request to clear the selection, hence the check.
    const int i = l->findText(testo);
    ASSERT_GE(i, 0) << qPrintable(testo);
    l->setCurrentIndex(i);
}

QString FinestraDiProva::testoCampo(const QString& nome) const
{
    const Qel_TextBox* c = campo(nome);
    return c ? c->txtCampo()->text() : QString();
}

// The focus sits on the line edit inside a Qel_TextBox, so the search climbs the parents and gives
// the name of the field a test knows. Outside such a field it gives the focused widget's own name.
QString FinestraDiProva::nomeFuoco() const
{
    QWidget* w = QApplication::focusWidget();
    for (QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<Qel_TextBox*>(p))
            return p->objectName();
    return w ? w->objectName() : QString();
}

QString FinestraDiProva::ultimoMessaggio() const
{
    return presentatore->messaggi.isEmpty() ? QString() : presentatore->messaggi.back().testo;
}

// Saves a picture only when CORVATTO_SCHERMATE names a folder, so ordinary runs write nothing.
void FinestraDiProva::schermata(const QString& nome) const
{
    const QString cartella = qEnvironmentVariable("CORVATTO_SCHERMATE");
    if (cartella.isEmpty())
        return;
    QApplication::processEvents();
    finestra->grab().save(QDir(cartella).filePath(nome + QStringLiteral(".png")), "PNG");
}

// One field per mask, to try the keystroke rules by hand. The log below the fields shows
// the events each field raises and the value it reads back.
//
//   qeltextbox-demo                    the window
//   qeltextbox-demo --giro FILE.png    types a short sequence in every field, saves a
//                                      picture of the window and quits

#include "fieldctl/Qel_TextBox.h"

#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

namespace {

// One row of the demo: the label, the settings handed to the field, and the keys the tour types.
// An empty valore means setTesto is not called, so the field keeps its own starting state.
struct Esempio
{
    QString etichetta;
    QelTextBox::Scelta maschera;
    int lunghezza;
    int decimali;
    QString valore;
    QString giro; // what the tour types, "<" being Backspace
};

// The order matters: the field built from row i is typed into with the giro of row i, and the lock
// button acts on the first row, so Valuta has to stay there. Several sequences include a key their
// mask refuses: the "9" in Alfabetici, the "-" in Percentuale, the "a" in NumeroConZeri, where
// "0a0123" leaves 00123, exactly its five places.
const std::vector<Esempio> esempi = {
    {QStringLiteral("Valuta (15 cifre, 2 decimali)"), QelTextBox::Valuta, 15, 2, QStringLiteral("0"), QStringLiteral("1234567,891")},
    {QStringLiteral("Data"), QelTextBox::Data, 10, 0, QString(), QStringLiteral("12052003")},
    {QStringLiteral("Numero (5 cifre, 2 decimali)"), QelTextBox::Numero, 5, 2, QStringLiteral("0"), QStringLiteral("42,5")},
    {QStringLiteral("Percentuale (5 cifre, 2 decimali)"), QelTextBox::Percentuale, 5, 2, QStringLiteral("0,125"), QStringLiteral("-")},
    {QStringLiteral("Alfabetici (20)"), QelTextBox::Alfabetici, 20, 0, QString(), QStringLiteral("Rossi 9 d'Amico")},
    {QStringLiteral("AlfaNumerici (20)"), QelTextBox::AlfaNumerici, 20, 0, QString(), QStringLiteral("Via Po 12/B 3°")},
    {QStringLiteral("NumeroConZeri (CAP, 5)"), QelTextBox::NumeroConZeri, 5, 0, QString(), QStringLiteral("0a0123")},
    {QStringLiteral("Codice fiscale"), QelTextBox::CodiceFiscale, 16, 0, QString(), QStringLiteral("rssmra80a01h501u")},
    {QStringLiteral("Partita IVA (11)"), QelTextBox::PartitaIVA, 11, 0, QString(), QStringLiteral("01234567890")},
    {QStringLiteral("Mese e anno"), QelTextBox::DataMeseAnno, 7, 0, QStringLiteral("01/03/2024"), QStringLiteral("<<<<<<052003")},
};

void digita(QWidget *destinazione, const QString &sequenza)
{
    for (const QChar c : sequenza) {
        const bool indietro = c == u'<';
        // Letters give the same key code in either case: "r" becomes Key_A + 17, that is Key_R.
        // Upper or lower case travels only in the event's text. Other characters use their Latin-1
        // code, which Qt's key codes share, so "," and "°" need no table.
        const int tasto = indietro ? int(Qt::Key_Backspace)
                          : c.isLetter() ? int(Qt::Key_A) + (c.toUpper().unicode() - 'A')
                          : c.isDigit()  ? int(Qt::Key_0) + (c.unicode() - '0')
                                         : int(c.unicode());
        const QString testo = indietro ? QString() : QString(c);
        QKeyEvent premuto(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
        QKeyEvent rilasciato(QEvent::KeyRelease, tasto, Qt::NoModifier, testo);
        // sendEvent delivers at once and does not take ownership, so the events can live on the
        // stack and each key is fully handled before the next.
        QApplication::sendEvent(destinazione, &premuto);
        QApplication::sendEvent(destinazione, &rilasciato);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList argomenti = app.arguments();
    const qsizetype posGiro = argomenti.indexOf(QStringLiteral("--giro"));
    // value() returns an empty string past the end, so "--giro" with no file name simply opens the
    // window.
    const QString fileGiro = posGiro >= 0 ? argomenti.value(posGiro + 1) : QString();

    QWidget finestra;
    finestra.setWindowTitle(QStringLiteral("Qel_TextBox - prova dei campi"));
    auto *colonna = new QVBoxLayout(&finestra);
    auto *modulo = new QFormLayout;
    colonna->addLayout(modulo);
    auto *registro = new QPlainTextEdit;
    registro->setReadOnly(true);
    // Clicking the log must not take the focus, or it would itself raise the LostFocus it is there
    // to show.
    registro->setFocusPolicy(Qt::NoFocus);
    registro->setMaximumBlockCount(200);

    std::vector<Qel_TextBox *> campi;
    for (const Esempio &esempio : esempi) {
        auto *campo = new Qel_TextBox;
        // Mask, decimals and length go in before the text, so the value arrives in a field already
        // set up for it.
        campo->setMascheraInput(esempio.maschera);
        campo->setMaxDecimale(esempio.decimali);
        campo->setMaxLunghezza(esempio.lunghezza);
        if (!esempio.valore.isEmpty())
            campo->setTesto(esempio.valore);
        campo->setMinimumWidth(220);
        modulo->addRow(esempio.etichetta, campo);
        campi.push_back(campo);

        // The first word of the label is enough for the log: "Valuta (15 cifre, 2 decimali)" gives
        // "Valuta".
        const QString nome = esempio.etichetta.section(u' ', 0, 0);
        // Captured by copy, because campo and nome end with this turn of the loop. Connecting
        // after setTesto keeps the starting values out of the log.
        QObject::connect(campo, &Qel_TextBox::Change, registro, [=] {
            registro->appendPlainText(QStringLiteral("%1: Change -> Testo \"%2\"").arg(nome, campo->Testo()));
        });
        QObject::connect(campo, &Qel_TextBox::LostFocus, registro, [=] {
            registro->appendPlainText(QStringLiteral("%1: LostFocus, Testo \"%2\"").arg(nome, campo->Testo()));
        });
        QObject::connect(campo, &Qel_TextBox::Beep, registro, [=] {
            registro->appendPlainText(QStringLiteral("%1: beep").arg(nome));
        });
    }
    auto *bloccato = new QPushButton(QStringLiteral("Blocca/sblocca la valuta"));
    bloccato->setFocusPolicy(Qt::NoFocus);
    QObject::connect(bloccato, &QPushButton::clicked, campi.front(),
                     [c = campi.front()] { c->setBloccato(!c->Bloccato()); });
    colonna->addWidget(bloccato);
    colonna->addWidget(new QLabel(QStringLiteral("Invio passa al campo seguente. Eventi:")));
    colonna->addWidget(registro);
    finestra.resize(560, 640);
    finestra.show();

    if (fileGiro.isEmpty())
        return app.exec();

    finestra.activateWindow();
    // Runs once exec() below is going, leaving the window time to appear and become active.
    // Capturing by reference works because main's locals outlive exec().
    QTimer::singleShot(300, &finestra, [&] {
        for (std::size_t i = 0; i < campi.size(); ++i) {
            campi[i]->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            // The keys go to the inner edit box, not to the Qel_TextBox around it.
            digita(campi[i]->txtCampo(), esempi[i].giro);
        }
        // Moving the focus back makes the last field lose it too, so its focus-lost rule has run
        // before the picture is taken.
        campi.front()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        finestra.grab().save(fileGiro);
        app.quit();
    });
    return app.exec();
}

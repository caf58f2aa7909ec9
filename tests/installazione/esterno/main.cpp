// Places a field on a window, types into it as a user would and reads the values back.
#include <QelTextBox/Qel_TextBox.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>

// Stops the build, rather than the run, when the header found is too old.
static_assert(QELTEXTBOX_VERSION >= 0x010000, "QelTextBox 1.0 or later");

// The exit code is the verdict, 0 only when every value read back is right; the printed line shows
// the values in either case.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget finestra;
    auto *colonna = new QVBoxLayout(&finestra);
    auto *importo = new Qel_TextBox;
    importo->setMascheraInput(QelTextBox::Valuta);
    importo->setMaxDecimale(2);
    importo->setMaxLunghezza(15);
    auto *data = new Qel_TextBox;
    data->setMascheraInput(QelTextBox::Data);
    colonna->addWidget(importo);
    colonna->addWidget(data);
    finestra.show();

    importo->SetFocusSeleziona();
    // Typed with the thousands point: Testo must give it back without, as 1500,75, and valore as
    // the number 1500.75.
    QTest::keyClicks(importo->txtCampo(), QStringLiteral("1.500,75"));
    const bool dataImpostata = data->setData(QDate(2024, 3, 15));
    // Comes after the valid date on purpose: the refused 31 February must also leave 15 March in
    // the field, which the last check reads.
    const bool rifiutata = !data->setTesto(QStringLiteral("31/02/2024"));

    std::printf("QelTextBox %s: importo %s (%s), data %s\n", QELTEXTBOX_VERSION_STR,
                qPrintable(importo->Testo()), qPrintable(importo->txtCampo()->text()),
                qPrintable(data->Testo()));
    const bool ok = importo->Testo() == QStringLiteral("1500,75") && importo->valore() == 1500.75
                    && dataImpostata && rifiutata && data->data() == QDate(2024, 3, 15);
    return ok ? 0 : 1;
}

// A form written as Qt Designer writes it: the settings arrive through uic, in the order
// the properties are declared.

#include "ui_ModuloProva.h"

#include <QLineEdit>

#include <gtest/gtest.h>

TEST(ModuloDesigner, LeImpostazioniArrivanoDalModulo)
{
    QWidget modulo;
    Ui::ModuloProva ui;
    ui.setupUi(&modulo);

    EXPECT_EQ(ui.txtCapitale->MascheraInput(), QelTextBox::Valuta);
    EXPECT_EQ(ui.txtCapitale->MaxLunghezza(), 15);
    EXPECT_EQ(ui.txtCapitale->MaxDecimale(), 2);
    EXPECT_EQ(ui.txtCapitale->txtCampo()->maxLength(), 20);
    EXPECT_EQ(ui.txtCapitale->txtCampo()->text(), "1.234,50");
    EXPECT_EQ(ui.txtCapitale->BackColor(), QColor(255, 255, 192));

    EXPECT_EQ(ui.txtDecorrenza->MascheraInput(), QelTextBox::Data);
    EXPECT_EQ(ui.txtDecorrenza->Testo(), "05/03/2003");

    EXPECT_EQ(ui.txtCap->Testo(), "00100");
    EXPECT_TRUE(ui.txtCap->TuttiObbligatori());
    EXPECT_TRUE(ui.txtCap->txtCampo()->isReadOnly());
    EXPECT_EQ(ui.txtCap->txtCampo()->maxLength(), 5);
}

TEST(ModuloDesigner, RitradurreIlModuloNonToccaIValori)
{
    QWidget modulo;
    Ui::ModuloProva ui;
    ui.setupUi(&modulo);
    ui.txtCapitale->setTesto("987,65");
    // A change of language runs retranslateUi again: the value typed stays.
    ui.retranslateUi(&modulo);
    EXPECT_EQ(ui.txtCapitale->Testo(), "987,65");
}

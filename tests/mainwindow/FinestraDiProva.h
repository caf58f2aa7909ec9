#pragma once
// The main window on a temporary copy of the real archive, with a scripted presenter, and
// the hands of a user: typing into fields, choosing list entries, pressing the icons.

#include "StampaTesti.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"
#include "ui/main/frmMain.h"

#include <QComboBox>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

class Qel_TextBox;
class QLabel;

class FinestraDiProva : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Qel_TextBox* campo(const QString& nome) const;
    QComboBox* lista(const QString& nome) const;
    QLabel* etichetta(const QString& nome) const;
    template <class T>
    T* figlio(const QString& nome) const
    {
        T* w = finestra->findChild<T*>(nome);
        EXPECT_NE(w, nullptr) << qPrintable(nome);
        return w;
    }

    // Selects the whole field and types `testo` key by key, as a user does.
    void digita(const QString& nomeCampo, const QString& testo);
    // Leaves a field with Tab.
    void esci(const QString& nomeCampo);
    void premiIcona(const QString& tag);
    void premiModo(int modo);
    // The entry whose text is `testo`.
    void scegli(const QString& nomeLista, const QString& testo);
    QString testoCampo(const QString& nome) const;
    // The widget that holds the keyboard focus: a field's name, or the widget's own name.
    QString nomeFuoco() const;
    // Last message shown, or empty.
    QString ultimoMessaggio() const;
    // With CORVATTO_SCHERMATE set to a folder, a picture of the window goes there.
    void schermata(const QString& nome) const;

    std::unique_ptr<ArchivioTemporaneo> archivio;
    std::unique_ptr<PresentatoreScript> presentatore;
    std::unique_ptr<frmMain> finestra;
};

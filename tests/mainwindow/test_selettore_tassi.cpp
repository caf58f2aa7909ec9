/*
 * Checks the choice of an interest rate type, first the completion function on a plain combo box
 * and then the selector that holds such a list. The selector is filled from a temporary archive by
 * RefreshView, and a choice reaches it either by writing an id or by typing in the list's line
 * edit. Both ways must leave the id, the description, the flags in gStato() and the
 * GetIDSelezionato signal in agreement. Signal counts matter throughout: a choice is announced
 * when it changes, not at every key.
 */
#include "StampaTesti.h"
#include "comune/StatoProcesso.h"
#include "archive/DatiRiferimento.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"
#include "ui/main/AutoCompletaCombo.h"
#include "ui/main/ctrlSelezionaTassoInteresse.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(gfAutoCompletaCombo, CompletaLaPrimaVoceCheIniziaColTestoSenzaBadareAlleMaiuscole)
{
    QComboBox lista;
    lista.setEditable(true);
    // An editable combo box comes with a completer of its own; without it, the completion seen
    // here can only come from the function.
    lista.setCompleter(nullptr);
    lista.addItems({QStringLiteral("Prime Rate"), QStringLiteral("Legale"), QStringLiteral("Legale bis")});
    // Both "Legale" and "Legale bis" begin with "leg"; the first in the list wins, and the added
    // "ale" is left selected so that the next key replaces it.
    lista.setEditText(QStringLiteral("leg"));
    EXPECT_TRUE(gfAutoCompletaCombo(&lista));
    EXPECT_EQ(lista.currentIndex(), 1);
    EXPECT_EQ(lista.currentText(), QStringLiteral("Legale"));
    EXPECT_EQ(lista.lineEdit()->selectedText(), QStringLiteral("ale"));

    lista.setEditText(QStringLiteral("   "));
    EXPECT_FALSE(gfAutoCompletaCombo(&lista));
    lista.setEditText(QStringLiteral("xyz"));
    EXPECT_FALSE(gfAutoCompletaCombo(&lista));
    // Neither the blank text nor the one without a match has moved the current entry from
    // "Legale".
    EXPECT_EQ(lista.currentIndex(), 1);
}

class SelettoreTassi : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on an
        // unusable archive.
        ASSERT_TRUE(archivio.valido());
        presentatore = std::make_unique<PresentatoreScript>();
        selettore.RefreshView(true);
    }
    // A description that is not in the list gives 0, because findText returns -1 and the data of
    // that index is empty. That is also the id of no choice.
    int32_t idDi(const QString& descrizione) const
    {
        QComboBox* l = selettore.cmbTassoInteresse();
        return l->itemData(l->findText(descrizione)).toInt();
    }

    // Members are destroyed in reverse order, so the archive is there before the selector is built
    // and outlives it.
    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
    std::unique_ptr<PresentatoreScript> presentatore;
    ctrlSelezionaTassoInteresse selettore;
};

TEST_F(SelettoreTassi, OffreSoloITipiSceglibiliInOrdineENessunaScelta)
{
    QComboBox* l = selettore.cmbTassoInteresse();
    QStringList voci;
    for (int i = 0; i < l->count(); ++i)
        voci << l->itemText(i);
    EXPECT_EQ(voci, (QStringList{DescrizioniTassi::kBce, DescrizioniTassi::kMoratori, DescrizioniTassi::kFisso}));
    // Filling a combo box can select its first entry by itself; after a refresh nothing may be
    // chosen, and the id is then 0.
    EXPECT_EQ(l->currentIndex(), -1);
    EXPECT_EQ(selettore.ID_TassoInteresse(), 0);
    EXPECT_NE(gStato().glIdTassoFisso, 0);
    EXPECT_NE(gStato().glIdTassoNascosto, 0);
}

TEST_F(SelettoreTassi, ScritturaDellIdSceglieLaVoceEPubblicaIFlag)
{
    // The spy is attached before the id is written, so it counts from the first choice.
    QSignalSpy scelte(&selettore, &ctrlSelezionaTassoInteresse::GetIDSelezionato);
    const auto fisso = static_cast<int32_t>(gStato().glIdTassoFisso);
    selettore.setID_TassoInteresse(fisso);
    EXPECT_EQ(selettore.ID_TassoInteresse(), fisso);
    EXPECT_EQ(selettore.TassoInteresse(), DescrizioniTassi::kFisso);
    EXPECT_TRUE(gStato().gbTassoFisso);
    ASSERT_EQ(scelte.size(), 1);
    EXPECT_EQ(scelte[0][0].toInt(), fisso);

    // The same ID again raises nothing; an ID not in the list changes nothing.
    selettore.setID_TassoInteresse(fisso);
    // After both calls the count is still 1, and id and description still name the earlier choice.
    selettore.setID_TassoInteresse(99999);
    EXPECT_EQ(scelte.size(), 1);
    EXPECT_EQ(selettore.ID_TassoInteresse(), fisso);
    EXPECT_EQ(selettore.TassoInteresse(), DescrizioniTassi::kFisso);
}

TEST_F(SelettoreTassi, DigitareLInizioCompletaESceglie)
{
    selettore.show();
    QLineEdit* riga = selettore.cmbTassoInteresse()->lineEdit();
    riga->setFocus();
    QSignalSpy scelte(&selettore, &ctrlSelezionaTassoInteresse::GetIDSelezionato);
    // Three keys give a single signal, since the later ones match the entry already chosen.
    QTest::keyClicks(riga, QStringLiteral("mor"));
    EXPECT_EQ(selettore.TassoInteresse(), DescrizioniTassi::kMoratori);
    // The selection starts after the three typed letters, whose case does not matter.
    EXPECT_EQ(riga->selectedText(), DescrizioniTassi::kMoratori.mid(3));
    EXPECT_EQ(selettore.ID_TassoInteresse(), idDi(DescrizioniTassi::kMoratori));
    EXPECT_TRUE(gStato().gbTassoMoratori);
    ASSERT_EQ(scelte.size(), 1);

    // Typing on replaces the completed part and keeps the choice while it matches.
    QTest::keyClicks(riga, QStringLiteral("atori"));
    EXPECT_EQ(selettore.TassoInteresse(), DescrizioniTassi::kMoratori);
    EXPECT_EQ(riga->selectedText(), DescrizioniTassi::kMoratori.mid(8));
    EXPECT_EQ(scelte.size(), 1);

    // Backspace removes the completion and does not bring it back.
    QTest::keyClick(riga, Qt::Key_Backspace);
    // Eight characters had been typed and the rest was selected, so Backspace deletes only that
    // rest; completing again here would make it impossible to shorten the text.
    EXPECT_EQ(riga->text(), DescrizioniTassi::kMoratori.left(8));
    EXPECT_TRUE(riga->selectedText().isEmpty());

    // A new beginning chooses another type.
    riga->selectAll();
    // With everything selected, the key replaces the whole text, and the one letter is enough to
    // match another entry and raise the second signal.
    QTest::keyClicks(riga, QStringLiteral("t"));
    EXPECT_EQ(selettore.TassoInteresse(), DescrizioniTassi::kFisso);
    EXPECT_EQ(selettore.ID_TassoInteresse(), idDi(DescrizioniTassi::kFisso));
    EXPECT_EQ(scelte.size(), 2);
}

// Blank text would otherwise count as a beginning to complete; it must leave the list without a
// current entry and the id at 0.
TEST_F(SelettoreTassi, SoloSpaziNonScelgonoNulla)
{
    selettore.show();
    QLineEdit* riga = selettore.cmbTassoInteresse()->lineEdit();
    riga->setFocus();
    QTest::keyClicks(riga, QStringLiteral("  "));
    EXPECT_EQ(selettore.ID_TassoInteresse(), 0);
    EXPECT_EQ(selettore.cmbTassoInteresse()->currentIndex(), -1);
}

TEST_F(SelettoreTassi, RefreshSenzaForzaNonRilegge)
{
    ASSERT_TRUE(archivio.esegui(QStringLiteral("INSERT INTO TassoInteresse (Descrizione, TassoFisso) VALUES ('Accordo tra le parti', 0)")));
    // Even with this flag set, a refresh without force keeps the three entries already loaded.
    gStato().gbRicaricaTassiInteresse = true;
    selettore.RefreshView(false);
    EXPECT_EQ(selettore.cmbTassoInteresse()->count(), 3);
    selettore.RefreshView(true);
    EXPECT_EQ(selettore.cmbTassoInteresse()->count(), 4);
    // The new type comes first although it was inserted last, so its place does not follow the
    // order of insertion.
    EXPECT_EQ(selettore.cmbTassoInteresse()->itemText(0), QStringLiteral("Accordo tra le parti"));
}

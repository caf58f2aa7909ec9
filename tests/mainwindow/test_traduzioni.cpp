// Qt's own dialogs in Italian: the catalogue of Debian's qt6-translations-l10n is loaded.

#include "ui/main/TraduzioniQt.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

TEST(TraduzioniQt, IDialoghiDiQtParlanoItaliano)
{
    ASSERT_TRUE(gfCaricaTraduzioniQt(*QCoreApplication::instance()))
        << "pacchetto qt6-translations-l10n mancante (scripts/dipendenze.sh lo installa)";
    // translate() hands back the source text when it finds no translation, so a missing entry
    // would give "Cancel" here.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Cerca in:"));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Stampa"));
    // Removed translators stop acting on the application, so later tests in the same program see
    // untranslated texts again. The objects themselves stay alive.
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>())
        QCoreApplication::removeTranslator(t);
}

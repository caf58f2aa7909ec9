// The Designer plugin as Designer loads it: by file, through its plugin interface.

#include "fieldctl/Qel_TextBox.h"

#include <QPluginLoader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <gtest/gtest.h>

TEST(PluginDesigner, DaCampiNuoviConLeImpostazioniDiUnCampoNuovo)
{
    QPluginLoader caricatore(QStringLiteral(QELTEXTBOX_PLUGIN));
    QObject *istanza = caricatore.instance();
    ASSERT_NE(istanza, nullptr) << qPrintable(caricatore.errorString());
    auto *plugin = qobject_cast<QDesignerCustomWidgetInterface *>(istanza);
    ASSERT_NE(plugin, nullptr);

    EXPECT_EQ(plugin->name(), "Qel_TextBox");
    EXPECT_EQ(plugin->includeFile(), "QelTextBox/Qel_TextBox.h");
    EXPECT_FALSE(plugin->isContainer());

    QWidget genitore;
    QWidget *creato = plugin->createWidget(&genitore);
    auto *campo = qobject_cast<Qel_TextBox *>(creato);
    ASSERT_NE(campo, nullptr);
    EXPECT_EQ(campo->parentWidget(), &genitore);
    EXPECT_EQ(campo->MascheraInput(), QelTextBox::Valuta);

    // Every property the form will carry must exist on the widget, written in their
    // declaration order.
    const QString xml = plugin->domXml();
    EXPECT_TRUE(xml.contains(QStringLiteral("class=\"Qel_TextBox\"")));
    // The value is data, never text to translate: retranslateUi() would put the design-time
    // value back over the user's. A new field is a usable amount field.
    EXPECT_TRUE(xml.contains(QStringLiteral("<property name=\"Testo\"><string notr=\"true\">")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<property name=\"MaxLunghezza\"><number>13</number>")));
    const QStringList ordine = {"MascheraInput", "MaxDecimale", "MaxLunghezza", "SoloMaiuscole",
                                "TuttiObbligatori", "Bloccato", "Abilitato", "Testo"};
    qsizetype dove = 0;
    for (const QString &nome : ordine) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_GE(campo->metaObject()->indexOfProperty(nome.toLatin1()), 0);
        const qsizetype qui = xml.indexOf(QStringLiteral("name=\"%1\"").arg(nome));
        EXPECT_GT(qui, dove);
        dove = qui;
    }
}

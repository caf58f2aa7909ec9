/*
 * Presents Qel_TextBox to Qt Designer as a widget that can be dropped on a form. Designer calls
 * initialize once, builds live fields through createWidget, and takes the starting properties of a
 * new one from domXml. The class name in that XML has to match name(), and includeFile is the
 * header that code generated from a form will include.
 */
#include "QelTextBoxPlugin.h"

#include "fieldctl/Qel_TextBox.h"

#include <QIcon>

QelTextBoxPlugin::QelTextBoxPlugin(QObject *parent)
    : QObject(parent)
{
}

QString QelTextBoxPlugin::name() const
{
    return QStringLiteral("Qel_TextBox");
}

QString QelTextBoxPlugin::group() const
{
    return QStringLiteral("QelTextBox");
}

QString QelTextBoxPlugin::toolTip() const
{
    return QStringLiteral("Campo con maschera di input");
}

QString QelTextBoxPlugin::whatsThis() const
{
    return QStringLiteral("Campo di una riga per importi, date, numeri, percentuali e codici, "
                          "con la maschera scelta in MascheraInput.");
}

QString QelTextBoxPlugin::includeFile() const
{
    return QStringLiteral("QelTextBox/Qel_TextBox.h");
}

QIcon QelTextBoxPlugin::icon() const
{
    return {};
}

bool QelTextBoxPlugin::isContainer() const
{
    return false;
}

QWidget *QelTextBoxPlugin::createWidget(QWidget *parent)
{
    // The parent passed in owns the field; the plugin keeps no pointer to it.
    return new Qel_TextBox(parent);
}

bool QelTextBoxPlugin::isInitialized() const
{
    return m_inizializzato;
}

void QelTextBoxPlugin::initialize(QDesignerFormEditorInterface *)
{
    // Nothing is registered with the form editor, so the flag is all there is to set.
    m_inizializzato = true;
}

// Every setting of a new field is written into the form, so that a saved form always sets
// them all, in the order the properties are declared.
QString QelTextBoxPlugin::domXml() const
{
    // Testo comes last, after the mask and limits it depends on; notr keeps its "0" out of the
    // translation files.
    return QStringLiteral(R"(<ui language="c++">
 <widget class="Qel_TextBox" name="qelTextBox">
  <property name="MascheraInput"><enum>QelTextBox::Valuta</enum></property>
  <property name="MaxDecimale"><number>2</number></property>
  <property name="MaxLunghezza"><number>13</number></property>
  <property name="SoloMaiuscole"><bool>false</bool></property>
  <property name="TuttiObbligatori"><bool>false</bool></property>
  <property name="Bloccato"><bool>false</bool></property>
  <property name="Abilitato"><bool>true</bool></property>
  <property name="Testo"><string notr="true">0</string></property>
 </widget>
</ui>
)");
}

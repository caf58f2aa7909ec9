#pragma once

#include "QelTextBoxExport.h"
#include "QelTextBoxVersione.h"
#include "Scelta.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QString>
#include <QWidget>

#include <memory>

class QKeyEvent;
class QLineEdit;
class clsContrTastoDigit;

namespace QelTextBox {
class CampoTesto;
class LineEditBox;
} // namespace QelTextBox

// The formatted input field: a single-line edit box with an input mask. The mask decides
// the empty form, how a value is shown, the alignment, how many characters fit and which
// keystroke rules apply (see clsContrTastoDigit).
//
// The settings are Qt properties, declared in the order a saved form applies them: mask,
// decimals, then length (which applies the mask), the switches, and the value last.
class QELTEXTBOX_EXPORT Qel_TextBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QColor ForeColor READ ForeColor WRITE setForeColor)
    // The standard "font" property of a form does the same; this one is for code.
    Q_PROPERTY(QFont Font READ Font WRITE setFont DESIGNABLE false)
    Q_PROPERTY(int SelLength READ SelLength WRITE setSelLength DESIGNABLE false STORED false)
    Q_PROPERTY(QString SelText READ SelText WRITE setSelText DESIGNABLE false STORED false)
    Q_PROPERTY(int SelStart READ SelStart WRITE setSelStart DESIGNABLE false STORED false)
    Q_PROPERTY(QelTextBox::Scelta MascheraInput READ MascheraInput WRITE setMascheraInput)
    Q_PROPERTY(int MaxDecimale READ MaxDecimale WRITE setMaxDecimale)
    Q_PROPERTY(int MaxLunghezza READ MaxLunghezza WRITE setMaxLunghezza)
    Q_PROPERTY(bool SoloMaiuscole READ SoloMaiuscole WRITE setSoloMaiuscole)
    Q_PROPERTY(bool TuttiObbligatori READ TuttiObbligatori WRITE setTuttiObbligatori)
    Q_PROPERTY(bool Bloccato READ Bloccato WRITE setBloccato)
    Q_PROPERTY(bool Abilitato READ Abilitato WRITE setAbilitato)
    // The value; the USER property, so that QDataWidgetMapper and item delegates use it.
    Q_PROPERTY(QString Testo READ Testo WRITE setTesto NOTIFY valueChanged USER true)

public:
    explicit Qel_TextBox(QWidget *parent = nullptr);
    ~Qel_TextBox() override;

    QColor BackColor() const;
    void setBackColor(const QColor &colore);
    QColor ForeColor() const;
    void setForeColor(const QColor &colore);
    QFont Font() const;

    int SelLength() const;
    void setSelLength(int lunghezza);
    QString SelText() const;
    // Replaces the selected text, as typing would, but without the keystroke rules.
    void setSelText(const QString &testo);
    int SelStart() const;
    void setSelStart(int posizione);

    QelTextBox::Scelta MascheraInput() const { return QelTextBox::Scelta(m_maschera); }
    // Puts the field in its empty form. Set MaxDecimale and then MaxLunghezza after it:
    // the mask takes effect when MaxLunghezza is set (Data and DataMeseAnno set it themselves).
    void setMascheraInput(QelTextBox::Scelta maschera);

    int MaxDecimale() const { return m_maxDecimale; }
    // 0 to 9; always 0 for dates and text masks. Takes effect at the next MaxLunghezza or Testo.
    void setMaxDecimale(int decimali);

    int MaxLunghezza() const { return m_maxLunghezza; }
    // Digits including decimals for numbers, characters for text. Applies the mask and
    // empties the field.
    void setMaxLunghezza(int lunghezza);

    bool SoloMaiuscole() const { return m_soloMaiuscole; }
    void setSoloMaiuscole(bool attivo);
    bool TuttiObbligatori() const { return m_tuttiObbligatori; }
    void setTuttiObbligatori(bool attivo);
    bool Bloccato() const { return m_bloccato; }
    void setBloccato(bool attivo);
    bool Abilitato() const { return m_abilitato; }
    void setAbilitato(bool attivo);

    // The value: numbers as plain decimal text with "," (1234,5; percentages as fractions,
    // 0,125 for 12,50 shown), exactly the digits shown; dates and text as shown
    // ("  /  /    " for an empty date).
    QString Testo() const;
    // False, leaving the field as it was, when the field cannot keep the value: not a number
    // for a number field, not a real date (empty text empties a date), characters the mask
    // refuses or more than MaxLunghezza of them, a fiscal code of the wrong form. Never
    // raises Change.
    bool setTesto(const QString &valore);

    // Typed access, for programs that want values rather than texts.
    // The number shown (percentages as fractions); 0 for an empty or non-number field.
    double valore() const;
    // False, leaving the field as it was, on a field that is not a number field.
    bool setValore(double numero);
    // The date shown; invalid when the field is empty or not a date field.
    QDate data() const;
    // An invalid date empties the field. False on a field that is not a date field.
    bool setData(const QDate &giorno);
    // Nothing entered: a number of value 0, a date with no digit (or 00/00/0000), no text.
    bool isEmpty() const;
    // The field could be left as it is: a complete real date or an empty one, a text that
    // fills the field when it must, a fiscal code of the right form.
    bool isValid() const;

    void Refresh();
    // Selects the whole text and gives the field the focus, keeping the selection.
    void SetFocusSeleziona();

    // The inner edit box, for hosts and tests that need to reach it.
    QLineEdit *txtCampo() const;

    // Why the field last kept the user from leaving it ("Il giorno 31 non esiste: ..."),
    // in Italian; empty once it is left with a valid value.
    QString MotivoRifiuto() const { return m_motivoRifiuto; }

signals:
    // Typing changed the text; raised when the key is released, never by code.
    void Change();
    void KeyDown(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void KeyUp(int KeyCode, int Shift);
    void GotFocus();
    // The user left the field (not raised when an invalid field keeps the focus).
    void LostFocus();
    // A key was refused or the field could not be left.
    void Beep();
    // The field could not be left, and why; the field also shows the reason beside itself.
    void Rifiuto(const QString &motivo);
    // The user left the field with an acceptable value.
    void editingFinished();
    // The value (Testo) changed, by typing or by code.
    void valueChanged(const QString &testo);

protected:
    void showEvent(QShowEvent *evento) override;

private:
    friend class QelTextBox::CampoTesto;

    void ApplicaMaschera();
    void SvuotaCampo();
    void ApplicaStato();

    // Entry points of the inner box.
    void tastoPremuto(QKeyEvent *evento);
    void gestisciTasto(QKeyEvent *evento);
    void adattaSpazioSegno();
    void tastoRilasciato(QKeyEvent *evento);
    void fuocoPreso(Qt::FocusReason motivo);
    void fuocoPerso(Qt::FocusReason motivo);
    bool regoleAttive() const;

    int chiediAlValidatore(int tasto, int evento);
    void passaAllaCasella(QKeyEvent *evento);
    void riprendiFuoco();
    void beep();

    QelTextBox::CampoTesto *m_campo;
    std::unique_ptr<QelTextBox::LineEditBox> m_casella;
    std::unique_ptr<clsContrTastoDigit> m_validatore;

    int m_maschera = 0;
    int m_maxLunghezza = 0;
    int m_maxDecimale = 0;
    bool m_soloMaiuscole = false;
    bool m_tuttiObbligatori = false;
    bool m_bloccato = false;
    bool m_abilitato = true;
    int m_lunghezzaVisibile = 0;

    bool m_cambiatoDaTasto = false;
    QString m_testoAlTastoGiu;
    bool m_selezioneInAttesa = false;
    bool m_haIlFuoco = false;
    bool m_mostrato = false;
    QString m_motivoRifiuto;
    QString m_ultimoValore;
};

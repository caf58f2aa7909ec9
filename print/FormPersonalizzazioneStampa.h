#pragma once
// "Personalizzazione stampa": the short description of one print and the holder's data for
// the foot of the report, kept in the archive for the next time. Used by the calculation
// print: create, exec(), read OperazioneAnnullata, VisualizzaDatiPieDiPagina and GetNote.

#include "print/clsIntestatario.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Qel_TextBox;

class FormPersonalizzazioneStampa : public QDialog {
    Q_OBJECT
public:
    explicit FormPersonalizzazioneStampa(QWidget* parent = nullptr);
    ~FormPersonalizzazioneStampa() override;

    // True unless the user confirmed.
    bool OperazioneAnnullata() const { return annullata_; }
    // True when the holder's data go to the foot of the page.
    bool VisualizzaDatiPieDiPagina() const { return visualizza_; }
    // The trimmed texts; a single blank when empty, when cancelled, and (all but the note)
    // when the foot-of-page data are not wanted.
    QString GetNote() const;
    // The closing block (place, date, signature) under the calculation; on by default.
    bool StampaBloccoFirma() const { return bloccoFirma_; }
    QString GetNominativo() const { return datoPiede(nominativo_); }
    QString GetIndirizzo() const { return datoPiede(indirizzo_); }
    QString GetCap() const { return datoPiede(cap_); }
    QString GetLocalita() const { return datoPiede(localita_); }
    QString GetProvincia() const { return datoPiede(provincia_); }
    QString GetTelefono() const { return datoPiede(telefono_); }
    QString GetFax() const { return datoPiede(fax_); }

    // The controls, for tests.
    QPlainTextEdit* campoNote() const { return txtNote_; }
    QPlainTextEdit* campoNominativo() const { return txtNominativo_; }
    QPlainTextEdit* campoIndirizzo() const { return txtIndirizzo_; }
    Qel_TextBox* campoCap() const { return txtCap_; }
    QLineEdit* campoLocalita() const { return txtLocalita_; }
    QLineEdit* campoProvincia() const { return txtProvincia_; }
    QPlainTextEdit* campoTelefono() const { return txtTelefono_; }
    QPlainTextEdit* campoFax() const { return txtFax_; }
    QCheckBox* sceltaNonVisualizzare() const { return chkNonVisualizzare_; }
    QCheckBox* sceltaBloccoFirma() const { return chkBloccoFirma_; }
    QPushButton* pulsanteConferma() const { return cmdConferma_; }
    QPushButton* pulsanteAnnulla() const { return cmdAnnulla_; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QString datoPiede(const QString& valore) const;
    void abilitaDatiPiede();
    void conferma();
    void annulla();

    clsIntestatario intestatario_;
    bool annullata_ = true;
    bool visualizza_ = false;
    bool bloccoFirma_ = true;
    QString note_, nominativo_, indirizzo_, cap_, localita_, provincia_, telefono_, fax_;

    QPlainTextEdit* txtNote_;
    QPlainTextEdit* txtNominativo_;
    QPlainTextEdit* txtIndirizzo_;
    Qel_TextBox* txtCap_;
    QLineEdit* txtLocalita_;
    QLineEdit* txtProvincia_;
    QPlainTextEdit* txtTelefono_;
    QPlainTextEdit* txtFax_;
    QCheckBox* chkNonVisualizzare_;
    QCheckBox* chkBloccoFirma_;
    QPushButton* cmdConferma_;
    QPushButton* cmdAnnulla_;
    QList<QWidget*> datiPiede_;   // the seven fields and their labels
};

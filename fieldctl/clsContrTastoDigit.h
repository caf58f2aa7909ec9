#pragma once

#include "EditBox.h"
#include "QelTextBoxExport.h"

#include <QString>

#include <optional>

// The keystroke rules behind every Qel_TextBox. The field hands over each focus change and
// each key with the kind of field; the rules edit the box themselves (overtyping digits,
// keeping the decimal comma and the date slashes in place, reformatting amounts) and hand
// the key back unchanged, or as 0 when the box must not apply it.
class QELTEXTBOX_EXPORT clsContrTastoDigit
{
public:
    enum Evento { FuocoPreso = 0, TastoGiu = 1, TastoPremuto = 2, FuocoPerso = 3 };

    QelTextBox::EditBox *TxtTextBox() const { return m_box; }
    void setTxtTextBox(QelTextBox::EditBox *box) { m_box = box; }

    int TipoEvento() const { return m_tipoEvento; }
    void setTipoEvento(int tipo) { m_tipoEvento = tipo; }

    int TastoDigitato() const { return m_tasto; }
    void setTastoDigitato(int tasto) { m_tasto = tasto; }

    int TipoCampo() const { return m_tipoCampo; }
    void setTipoCampo(int tipo);

    int Decimali() const { return m_decimali; }
    void setDecimali(int decimali) { m_decimali = decimali; }

    bool SoloMaiuscole() const { return m_soloMaiuscole; }
    void setSoloMaiuscole(bool attivo) { m_soloMaiuscole = attivo; }

    bool Obbligatori() const { return m_obbligatori; }
    void setObbligatori(bool attivo) { m_obbligatori = attivo; }

    // Applies the rule of TipoCampo and TipoEvento to the box. False when the box holds
    // something the rule cannot work on (a number that cannot be read): the field then
    // resets itself.
    bool ControlloCampi();

    // Display form of the number in a text, for this kind of field and Decimali.
    QString FrmDigit(const QString &testo) const;
    // The number shown in a text; unreadable text counts as 0.
    double ValF(const QString &testo) const;

    bool ValidaData(const QString &testo) const;
    // Why the last focus-lost check kept the user in the field, in Italian; empty when the
    // field was accepted.
    QString MotivoRifiuto() const { return m_motivoRifiuto; }
    bool ValidaCodiceFiscale(const QString &testo) const;
    // Whether a text field of this kind takes the character (after the capitals rule).
    bool CarattereAmmesso(int codice) const;

private:
    bool numeroFuocoPreso();
    bool numeroTastoGiu();
    bool numeroTastoPremuto();
    bool numeroFuocoPerso();
    void numeroCanc();
    void numeroBackspace();
    void numeroVirgola();
    bool numeroMeno();
    void numeroCifra(QChar cifra);
    void numeroPunto();
    void rileggiMigliaia(QChar cifra);

    void dataFuocoPreso();
    void dataTastoGiu();
    void dataTastoPremuto();
    void dataFuocoPerso();
    void dataFreccia(int direzione);
    void dataCanc();
    void dataBackspace();
    void dataCifra(QChar cifra);
    void dataBarra();

    void testoTastoPremuto();
    void testoFuocoPerso();

    void annulla() { m_tasto = 0; }
    bool eMeseAnno() const;

    QelTextBox::EditBox *m_box = nullptr;
    int m_tipoEvento = 0;
    int m_tasto = 0;
    int m_tipoCampo = 0;
    int m_decimali = 0;
    bool m_soloMaiuscole = false;
    bool m_obbligatori = false;
    QString m_dataVuota;
    QString m_motivoRifiuto;

    // A "." typed where the decimals were still empty: it opened the decimals, and three
    // digits straight after it show it was a thousands point after all.
    struct PuntoAperto
    {
        QString intero;   // the integer part shown when the point was typed
        QString cifre;    // digits typed since
        QString testo;    // the box as the last step left it
        int cursore = 0;
    };
    std::optional<PuntoAperto> m_punto;
};

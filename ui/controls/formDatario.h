#pragma once
// The "Calendario" window: picks a date for a date field. Cancelling or closing the window
// leaves no date.

#include <QDate>
#include <QDialog>

class ctrlDatario;

class formDatario : public QDialog {
    Q_OBJECT
public:
    explicit formDatario(QWidget* parent = nullptr);

    void LetData(const QDate& data);
    void Refresh_View();
    QDate GetData() const { return data_; }
    bool OperazioneAnnullata() const { return annullata_; }

    ctrlDatario* datario() const { return ctrlDatario_; }

    // The whole exchange with a date field's text: opens the window modally on the text's
    // date (today when it is no date) and returns the picked date, or a null date when the
    // user cancelled.
    static QDate scegliData(const QString& testoCampo, QWidget* parent);

protected:
    void reject() override;

private:
    ctrlDatario* ctrlDatario_ = nullptr;
    QDate data_;
    bool annullata_ = true;
};

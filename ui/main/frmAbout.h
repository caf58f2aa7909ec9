#pragma once
// The information window of the "?" menu: title, version, description, publisher, and a
// button that starts the desktop's own system-information tool, when the desktop has one.

#include <QDialog>
#include <QStringList>

class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // The system monitors looked for on the PATH, in order of preference.
    static QStringList strumentiPredefiniti();
    // The button is shown only when one of them is on the PATH.
    void impostaStrumenti(const QStringList& nomi);

    // Starts the first tool found; without one, tells the user. True when a tool started.
    bool avviaInformazioniSistema();

    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdSysInfo() const { return cmdSysInfo_; }

private:
    QString strumentoTrovato() const;

    QStringList strumenti_;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdSysInfo_ = nullptr;
};

#pragma once
// A month calendar with "&Conferma" and "&Annulla" below it. A day counts as selected only
// while the month that holds it is the one shown: after paging to another month the user
// must click a day before confirming.

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QPushButton;

class ctrlDatario : public QWidget {
    Q_OBJECT
public:
    explicit ctrlDatario(QWidget* parent = nullptr);

    // The date to show and select; a null date shows and selects today.
    void LetData(const QDate& data);
    // Fonts of days and title, then a redraw.
    void Refresh();

    // The day of the month selected in the shown month; 0 when none.
    int giornoSelezionato() const;
    QDate valore() const;

    QCalendarWidget* clnCalendario() const { return clnCalendario_; }
    QPushButton* cmdConferma() const { return cmdConferma_; }
    QPushButton* cmdAnnulla() const { return cmdAnnulla_; }

signals:
    void Conferma(const QDate& data);
    void Annulla();

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void premutoConferma();
    void aggiornaEvidenza();

    QCalendarWidget* clnCalendario_ = nullptr;
    QPushButton* cmdConferma_ = nullptr;
    QPushButton* cmdAnnulla_ = nullptr;
};

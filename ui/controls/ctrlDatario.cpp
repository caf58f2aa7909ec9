/*
 * Builds a month calendar above a confirm and a cancel button and turns the user's choice into the
 * Conferma or Annulla signal. The selected day counts only while its month is on screen:
 * giornoSelezionato makes that test, and both the highlight and the confirmation depend on it.
 * Paging and selecting each re-run aggiornaEvidenza, so the highlight follows the calendar without
 * help from the host. There is no layout manager; resizeEvent places the three children by hand.
 */
#include "ui/controls/ctrlDatario.h"

#include "comune/Messaggi.h"
#include "comune/Presentatore.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>

namespace {
// Below this height the buttons would cover the calendar: the layout is left alone.
constexpr int kAltezzaMinimaCalendario = 67;
constexpr int kAltezzaPulsanti = 28;
}  // namespace

ctrlDatario::ctrlDatario(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctrlDatario"));
    clnCalendario_ = new QCalendarWidget(this);
    clnCalendario_->setObjectName(QStringLiteral("clnCalendario"));
    clnCalendario_->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    clnCalendario_->setFirstDayOfWeek(Qt::Monday);
    clnCalendario_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    clnCalendario_->setMinimumDate(QDate(1900, 1, 1));
    clnCalendario_->setMaximumDate(QDate(2099, 12, 31));
    cmdConferma_ = new QPushButton(QStringLiteral("&Conferma"), this);
    cmdConferma_->setObjectName(QStringLiteral("cmdConferma"));
    cmdAnnulla_ = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdAnnulla_->setObjectName(QStringLiteral("cmdAnnulla"));
    // Confirming goes through premutoConferma, which may refuse. Cancelling needs no check, so its
    // click is chained straight to the Annulla signal.
    connect(cmdConferma_, &QPushButton::clicked, this, &ctrlDatario::premutoConferma);
    connect(cmdAnnulla_, &QPushButton::clicked, this, &ctrlDatario::Annulla);
    // A double click on a day confirms it, as the calendar's own activation does.
    connect(clnCalendario_, &QCalendarWidget::activated, this, [this] { premutoConferma(); });
    // Paging to another month leaves no day highlighted there.
    connect(clnCalendario_, &QCalendarWidget::currentPageChanged, this, &ctrlDatario::aggiornaEvidenza);
    // A click on a day must bring back the highlight that paging took away.
    connect(clnCalendario_, &QCalendarWidget::selectionChanged, this, &ctrlDatario::aggiornaEvidenza);
    resize(300, 230);
}

void ctrlDatario::LetData(const QDate& data)
{
    const QDate d = data.isValid() ? data : QDate::currentDate();
    // The page is set as well as the date, so that a month the user had paged to does not stay on
    // screen and make giornoSelezionato return 0.
    clnCalendario_->setSelectedDate(d);
    clnCalendario_->setCurrentPage(d.year(), d.month());
}

void ctrlDatario::Refresh()
{
    QFont giorni(QStringLiteral("MS Sans Serif"));
    giorni.setPointSize(8);
    giorni.setBold(false);
    clnCalendario_->setFont(giorni);
    QFont titolo(QStringLiteral("MS Sans Serif"));
    titolo.setPointSize(12);
    titolo.setBold(true);
    // The title buttons are internal children of QCalendarWidget, reachable only by object name.
    // If the bar is not found, the title just keeps its font.
    if (auto* barra = clnCalendario_->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"))) {
        for (auto* pulsante : barra->findChildren<QToolButton*>())
            if (pulsante->objectName() == QLatin1String("qt_calendar_monthbutton") ||
                pulsante->objectName() == QLatin1String("qt_calendar_yearbutton"))
                pulsante->setFont(titolo);
    }
    clnCalendario_->setGridVisible(true);
    aggiornaEvidenza();
    clnCalendario_->update();
}

void ctrlDatario::aggiornaEvidenza()
{
    // The selected day is highlighted only in its own month; elsewhere no day looks chosen.
    clnCalendario_->setStyleSheet(giornoSelezionato() == 0
                                      ? QStringLiteral("QCalendarWidget QAbstractItemView { selection-background-color: transparent;"
                                                       " selection-color: palette(text); }")
                                      : QString());
}

// With 15 March selected and April on screen this gives 0, and 15 again once March is shown. Days
// start at 1, so 0 is free to mean none.
int ctrlDatario::giornoSelezionato() const
{
    const QDate d = clnCalendario_->selectedDate();
    if (!d.isValid() || d.year() != clnCalendario_->yearShown() || d.month() != clnCalendario_->monthShown())
        return 0;
    return d.day();
}

QDate ctrlDatario::valore() const
{
    return clnCalendario_->selectedDate();
}

void ctrlDatario::premutoConferma()
{
    if (giornoSelezionato() == 0) {
        gfDisplayMessage(1002, 1058, vbCritical);
        clnCalendario_->setFocus();
        return;
    }
    emit Conferma(valore());
}

void ctrlDatario::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    const int larghezza = width();
    // Rounded up so the two buttons fill an odd width: 301 gives 151 and 150.
    const int meta = (larghezza + 1) / 2;
    clnCalendario_->setGeometry(0, clnCalendario_->y(), larghezza, clnCalendario_->height());
    cmdConferma_->setGeometry(0, cmdConferma_->y(), meta, kAltezzaPulsanti);
    cmdAnnulla_->setGeometry(meta, cmdAnnulla_->y(), larghezza - meta, kAltezzaPulsanti);
    // At a height of 230 this is 202: the calendar gets 200, two pixels stay free and the buttons
    // start at 202.
    const int altezzaCalendario = height() - kAltezzaPulsanti;
    if (altezzaCalendario < kAltezzaMinimaCalendario)
        return;
    // The buttons sit under the calendar rather than over its lower edge.
    clnCalendario_->setGeometry(0, 0, larghezza, altezzaCalendario - 2);
    cmdConferma_->move(0, altezzaCalendario);
    cmdAnnulla_->move(meta, altezzaCalendario);
}

/*
 * Replaces the entries of a combo box with years or months, chosen by its "Tag" property without
 * regard to case; another tag leaves it empty.
 */
#include "ui/tables/clsAnnoMese.h"

#include "comune/StatoProcesso.h"

#include <QComboBox>
#include <QDate>

void clsAnnoMese::CaricoCombo()
{
    if (!combo_)
        return;
    combo_->clear();
    const QString tag = combo_->property("Tag").toString();
    if (tag.compare(QLatin1String("ANNO"), Qt::CaseInsensitive) == 0) {
        const int oggi = QDate::currentDate().year();
        for (int anno = oggi - 4; anno <= oggi + 5; ++anno)
            combo_->addItem(QString::number(anno));
    } else if (tag.compare(QLatin1String("MESE"), Qt::CaseInsensitive) == 0) {
        for (int mese = 1; mese <= 12; ++mese)
            combo_->addItem(gStato().gsNomiMesi[static_cast<size_t>(mese)]);
    }
    // Qt selects the first entry added to an empty combo box, so the choice is cleared after
    // filling.
    combo_->setCurrentIndex(-1);
}

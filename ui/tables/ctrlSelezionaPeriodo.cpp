/*
 * Lets the user pick a month and a year from two lists and keeps the result in mese_ and anno_. A
 * change in either list runs scelta(), which reads both lists again and emits CambioPeriodo once
 * the pair is complete. Code that moves a list without meaning a choice raises silenzio_ around
 * the change, which makes scelta() return at once. The setters do not raise it when they select a
 * listed value, so they can emit the signal too.
 */
#include "ui/tables/ctrlSelezionaPeriodo.h"

#include "ui/controls/UnitaTwip.h"
#include "ui/tables/clsAnnoMese.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

ctrlSelezionaPeriodo::ctrlSelezionaPeriodo(QWidget* parent) : QWidget(parent)
{
    setProperty("Tag", QStringLiteral("X"));   // a nested composite: takes the host's help topic
    cboMese_ = new QComboBox(this);
    cboMese_->setObjectName(QStringLiteral("cboMese"));
    cboMese_->setProperty("Tag", QStringLiteral("MESE"));
    cboAnno_ = new QComboBox(this);
    cboAnno_->setObjectName(QStringLiteral("cboAnno"));
    cboAnno_->setProperty("Tag", QStringLiteral("ANNO"));
    lblMese_ = new QLabel(QStringLiteral("Mese:"), this);
    lblAnno_ = new QLabel(QStringLiteral("Anno:"), this);
    cboMese_->setMinimumWidth(gfTwipInPixel(1800));
    cboAnno_->setMinimumWidth(gfTwipInPixel(1100));

    // The lists are filled before the signals are connected, so filling them does not run scelta()
    // and the period stays 0.
    clsAnnoMese riempi;
    riempi.setCCombo(cboMese_);
    riempi.CaricoCombo();
    riempi.setCCombo(cboAnno_);
    riempi.CaricoCombo();

    griglia_ = new QGridLayout(this);
    griglia_->setContentsMargins(0, 0, 0, 0);
    setImpostaCombo(0);
    connect(cboMese_, &QComboBox::currentIndexChanged, this, &ctrlSelezionaPeriodo::scelta);
    connect(cboAnno_, &QComboBox::currentIndexChanged, this, &ctrlSelezionaPeriodo::scelta);
}

void ctrlSelezionaPeriodo::scelta()
{
    if (silenzio_)
        return;
    bool ok = false;
    const int anno = cboAnno_->currentText().toInt(&ok);
    anno_ = ok ? anno : 0;
    // The list index counts from 0 and the month from 1: index 2 gives 3. With nothing selected
    // the index is -1, which gives 0 and holds back the signal.
    mese_ = static_cast<uint8_t>(cboMese_->currentIndex() + 1);
    if (mese_ != 0 && anno_ >= 1900)
        emit CambioPeriodo();
}

void ctrlSelezionaPeriodo::aggiungiAnno(int32_t anno)
{
    const QString testo = QString::number(anno);
    if (cboAnno_->findText(testo) >= 0)
        return;
    // Finds the first entry not below the new year, which keeps an ascending list ascending: 2022
    // put into 2020, 2021, 2023 goes to position 2.
    int posizione = 0;
    while (posizione < cboAnno_->count() && cboAnno_->itemText(posizione).toInt() < anno)
        ++posizione;
    // Inserting above the selected year shifts the current index, which Qt reports as a change
    // although the user chose nothing.
    silenzio_ = true;
    cboAnno_->insertItem(posizione, testo);
    silenzio_ = false;
}

void ctrlSelezionaPeriodo::setAnno(int32_t anno)
{
    anno_ = anno;
    const int indice = cboAnno_->findText(QString::number(anno));
    if (indice >= 0) {
        cboAnno_->setCurrentIndex(indice);
        return;
    }
    // Without the silence, scelta() would read the emptied list and replace the year just stored
    // in anno_ with 0.
    silenzio_ = true;
    cboAnno_->setCurrentIndex(-1);
    silenzio_ = false;
}

void ctrlSelezionaPeriodo::setMese(uint8_t mese)
{
    mese_ = mese;
    if (mese >= 1 && mese <= 12)
        cboMese_->setCurrentIndex(mese - 1);
}

void ctrlSelezionaPeriodo::setPeriodo(int32_t periodo)
{
    if (periodo == 0 || QString::number(periodo).size() != 6)
        return;
    // Splits year and month: 202403 gives 202403 / 100 = 2024 and 202403 % 100 = 3.
    setAnno(periodo / 100);
    setMese(static_cast<uint8_t>(periodo % 100));
}

QString ctrlSelezionaPeriodo::MeseDESCRIZIONE() const
{
    return cboMese_->currentText();
}

bool ctrlSelezionaPeriodo::Abilitato() const
{
    return cboMese_->isEnabled();
}

void ctrlSelezionaPeriodo::setAbilitato(bool valore)
{
    cboMese_->setEnabled(valore);
    cboAnno_->setEnabled(valore);
}

void ctrlSelezionaPeriodo::setImpostaCombo(int layout)
{
    impostaCombo_ = layout;
    // The widgets are taken out of the grid first, so the layout can be switched again later
    // without leaving them in their old cells.
    for (QWidget* w : {static_cast<QWidget*>(lblMese_), static_cast<QWidget*>(cboMese_),
                       static_cast<QWidget*>(lblAnno_), static_cast<QWidget*>(cboAnno_)})
        griglia_->removeWidget(w);
    // Clears the gap that layout 1 puts between the month list and the year label.
    griglia_->setColumnMinimumWidth(2, 0);
    griglia_->addWidget(lblMese_, 0, 0);
    griglia_->addWidget(cboMese_, 0, 1, Qt::AlignLeft);
    if (layout == 1) {
        griglia_->setColumnMinimumWidth(2, gfTwipInPixel(250));
        griglia_->addWidget(lblAnno_, 0, 3);
        griglia_->addWidget(cboAnno_, 0, 4, Qt::AlignLeft);
    } else {
        griglia_->addWidget(lblAnno_, 1, 0);
        griglia_->addWidget(cboAnno_, 1, 1, Qt::AlignLeft);
    }
}

void ctrlSelezionaPeriodo::Puliscicampi()
{
    silenzio_ = true;
    cboMese_->setCurrentIndex(-1);
    cboAnno_->setCurrentIndex(-1);
    silenzio_ = false;
    // Set by hand because scelta() was silenced; Periodo() then returns 0.
    anno_ = 0;
    mese_ = 0;
}

void ctrlSelezionaPeriodo::setHelp_Context(int32_t contesto)
{
    cboMese_->setProperty("HelpContextID", contesto);
    cboAnno_->setProperty("HelpContextID", contesto);
}

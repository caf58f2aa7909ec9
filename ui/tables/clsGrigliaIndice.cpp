/*
 * Turns the stored index values into a table, with the year in column 0 and each month in the
 * column of its own number, and decides whether a chosen value may be deleted. Carica needs the
 * grid and the kind set beforehand. For a delete, row and column are set first; ControlloElimina
 * then compares the month of that cell with the latest one in the archive, both expressed as a
 * running month number.
 */
#include "ui/tables/clsGrigliaIndice.h"

#include "comune/Helpers.h"
#include "comune/StatoProcesso.h"
#include "archive/CampiDB.h"
#include "records/ValoriPlausibili.h"
#include "ui/controls/UnitaTwip.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

QString clsGrigliaIndice::testoValore(double percentuale)
{
    // An index is a number, not a percentage.
    return gfFormattaNumero(percentuale, 2, false);
}

void clsGrigliaIndice::Carica()
{
    if (!griglia_)
        return;
    // Painting stays off while the table is rebuilt; both ways out below have to turn it on again.
    griglia_->setUpdatesEnabled(false);
    griglia_->clear();
    griglia_->setRowCount(0);
    griglia_->setColumnCount(13);
    // The empty heading stands over the year column and makes the list index equal to the month
    // number.
    QStringList intestazioni{QString()};
    for (int mese = 1; mese <= 12; ++mese)
        intestazioni << gStato().gsNomiMesi[static_cast<size_t>(mese)];
    griglia_->setHorizontalHeaderLabels(intestazioni);
    // 850 twips was wide enough for "102,78" in the small font the table was drawn for;
    // with the screen's font a month column is as wide as its widest value or heading.
    const QFontMetrics metrica = griglia_->fontMetrics();
    const int margine = 2 * griglia_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, griglia_) + 8;
    // The sample 888.88 reserves room for three digits before the decimal separator.
    int larghezzaMese = qMax(gfTwipInPixel(850), metrica.horizontalAdvance(testoValore(888.88)) + margine);
    for (int mese = 1; mese <= 12; ++mese)
        larghezzaMese = qMax(larghezzaMese, metrica.horizontalAdvance(intestazioni.at(mese)) + margine);
    for (int c = 1; c <= 12; ++c)
        griglia_->setColumnWidth(c, larghezzaMese);

    // Kind 1 reads the rows flagged CostoVita and kind 2 those flagged ScalaMobile; another kind
    // leaves the headings without rows.
    if (tipologia_ != 1 && tipologia_ != 2) {
        noRecord_ = true;
        griglia_->setUpdatesEnabled(true);
        return;
    }
    // The loop below depends on this order: it opens a table row whenever the year changes, so
    // unsorted records could give one year several rows.
    auto rs = db_.OpenRecordset(QStringLiteral("SELECT ID_IndicePercentuale, Anno, Mese, Percentuale FROM IndicePercentuale WHERE ") +
                                (tipologia_ == 1 ? QStringLiteral("CostoVita") : QStringLiteral("ScalaMobile")) +
                                QStringLiteral(" ORDER BY Anno, Mese"));
    if (rs && rs->aperto()) {
        if (rs->RecordCount() > 0)
            noRecord_ = false;
        // Starts before the first row, so that the first year opens row 0.
        int riga = -1;
        int32_t annoCorrente = 0;
        for (rs->MoveFirst(); rs->RecordCount() > 0 && !rs->EOF_(); rs->MoveNext()) {
            const int32_t anno = gfCampoLong(rs->Fields(QStringLiteral("Anno")));
            const int mese = gfCampoByte(rs->Fields(QStringLiteral("Mese")));
            if (anno != annoCorrente) {
                ++riga;
                griglia_->setRowCount(riga + 1);
                auto* cellaAnno = new QTableWidgetItem(QString::number(anno));
                cellaAnno->setTextAlignment(Qt::AlignCenter);
                griglia_->setItem(riga, 0, cellaAnno);
                annoCorrente = anno;
            }
            // Such a month has no column, and column 0 would overwrite the year. The row for the
            // year has already been added by now.
            if (mese < 1 || mese > 12)
                continue;
            auto* cella = new QTableWidgetItem(testoValore(gfCampoDouble(rs->Fields(QStringLiteral("Percentuale")))));
            cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The record id travels with the cell, where ctrlGrigliaIndice::IdCorrente reads it.
            cella->setData(Qt::UserRole, gfCampoLong(rs->Fields(QStringLiteral("ID_IndicePercentuale"))));
            griglia_->setItem(riga, mese, cella);
        }
    }
    griglia_->setUpdatesEnabled(true);
}

int clsGrigliaIndice::MeseScelto() const
{
    // Column 0 holds the year, so it never counts as a month.
    if (!griglia_ || colonna_ < 1 || colonna_ > 12)
        return -1;
    const QTableWidgetItem* cella = griglia_->item(riga_, colonna_);
    const QTableWidgetItem* cellaAnno = griglia_->item(riga_, 0);
    if (!cella || cella->text().isEmpty() || !cellaAnno)
        return -1;
    // March 2024 sits in column 3 and gives 2024 * 12 + 3 - 1 = 24290. Consecutive months differ
    // by 1, also across a change of year.
    return cellaAnno->text().toInt() * 12 + colonna_ - 1;
}

bool clsGrigliaIndice::ControlloElimina()
{
    // Cleared first, so that an id or reason from an earlier check cannot outlive this one. With
    // no grid or another series the answer is false and the reason stays empty.
    idIndicePercentuale_ = 0;
    motivoRifiuto_.clear();
    if (!griglia_ || tipologia_ != 1)
        return false;
    const int scelto = MeseScelto();
    if (scelto < 0) {
        motivoRifiuto_ = QStringLiteral("Selezionare nella tabella il mese da eliminare.");
        return false;
    }
    // The latest month is asked of the archive rather than taken from the table, which shows the
    // data as of its last load.
    auto rs = db_.OpenRecordset(QStringLiteral("SELECT ID_IndicePercentuale, Anno, Mese, Percentuale, Automatico "
                                               "FROM IndicePercentuale WHERE CostoVita "
                                               "ORDER BY Anno DESC, Mese DESC LIMIT 1"));
    if (!rs || !rs->aperto() || rs->RecordCount() == 0) {
        motivoRifiuto_ = QStringLiteral("Impossibile leggere dall'archivio l'ultimo mese degli indici.");
        return false;
    }
    rs->MoveFirst();
    // Same numbering as MeseScelto, so the two can be compared directly: December 2023 is 24287
    // and January 2024 is 24288.
    const int ultimo = gfCampoLong(rs->Fields(QStringLiteral("Anno"))) * 12 + gfCampoByte(rs->Fields(QStringLiteral("Mese"))) - 1;
    // A month in the middle would leave a gap that stops every calculation across it.
    if (ultimo != scelto) {
        motivoRifiuto_ = QStringLiteral("Impossibile eliminare l'indice di %1: si elimina solo l'ultimo mese (%2), perché "
                                        "togliere un mese in mezzo lascerebbe una lacuna che ferma ogni calcolo a cavallo "
                                        "di esso. Per cambiarne il valore usare Modifica.")
                             .arg(gfTestoMese(scelto), gfTestoMese(ultimo));
        return false;
    }
    // From here on the chosen month is the latest one, so the flag read belongs to the chosen
    // value.
    if (gfCampoBooleano(rs->Fields(QStringLiteral("Automatico")))) {
        motivoRifiuto_ = QStringLiteral("Impossibile eliminare l'indice di %1: è stato scritto dall'aggiornamento "
                                        "automatico con il valore pubblicato dall'ISTAT, e si elimina solo un mese inserito "
                                        "a mano. Per cambiarne il valore usare Modifica.")
                             .arg(gfTestoMese(scelto));
        return false;
    }
    idIndicePercentuale_ = gfCampoLong(rs->Fields(QStringLiteral("ID_IndicePercentuale")));
    return true;
}

/*
 * Loads the monthly values and then the base changes of one series over a single connection, both
 * filtered by the same flag column. The result is emptied first and filled as the rows come, so
 * when the second selection fails the function answers false with the months already in place.
 * Callers should use the series only after a true.
 */
#include "records/SerieIndici.h"

#include "archive/CampiDB.h"
#include "archive/DBConnectionMaster.h"

bool gfLeggiSerieIndici(int32_t tipologia, SerieIndici& serie)
{
    serie = SerieIndici();
    if (tipologia != 1 && tipologia != 2)
        return true;
    // Column names cannot be bound: the flag is picked from two fixed names.
    const QString filtro = tipologia == 1 ? QStringLiteral("CostoVita") : QStringLiteral("ScalaMobile");
    DBConnectionMaster db;
    auto mesi = db.OpenRecordset(QStringLiteral("SELECT Anno, Mese, Percentuale FROM IndicePercentuale WHERE ") + filtro +
                                 QStringLiteral(" ORDER BY Anno, Mese"));
    if (!mesi || !mesi->aperto())
        return false;
    for (mesi->MoveFirst(); mesi->RecordCount() > 0 && !mesi->EOF_(); mesi->MoveNext()) {
        const QDate mese(gfCampoLong(mesi->Fields(QStringLiteral("Anno"))), gfCampoByte(mesi->Fields(QStringLiteral("Mese"))), 1);
        // A row whose year and month make no date, such as month 13, is passed over without
        // failing the reading.
        if (mese.isValid())
            serie.mesi.push_back({mese, gfCampoDouble(mesi->Fields(QStringLiteral("Percentuale")))});
    }
    auto basi = db.OpenRecordset(QStringLiteral("SELECT Decorrenza, Coefficiente FROM IndiceRaccordo WHERE ") + filtro +
                                 QStringLiteral(" ORDER BY Decorrenza"));
    if (!basi || !basi->aperto())
        return false;
    for (basi->MoveFirst(); basi->RecordCount() > 0 && !basi->EOF_(); basi->MoveNext()) {
        const QDate decorrenza = gfCampoData(basi->Fields(QStringLiteral("Decorrenza")));
        // Brought back to the first of the month, so that 15/03/2011 becomes 01/03/2011 and
        // matches the dates in `mesi`.
        if (decorrenza.isValid())
            serie.cambiBase.push_back({QDate(decorrenza.year(), decorrenza.month(), 1),
                                       gfCampoDouble(basi->Fields(QStringLiteral("Coefficiente")))});
    }
    return true;
}

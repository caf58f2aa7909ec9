/*
 * Writes fixed sample rows into the print tables, so that reports can be composed without running
 * a calculation. Each function opens its own DBConnectionMaster on those tables and passes the
 * outcome back as a bool. The detail row and the monthly rows carry the same ID_StampaDettaglio,
 * 1. Nothing is deleted first: a call adds to whatever the tables already hold.
 */
#include "DatiStampaDiProva.h"

#include "archive/DBConnectionMaster.h"

#include <QDate>

bool gfRiempiDettaglioRivalutazioneDiProva(int decimali, const QString& note)
{
    DBConnectionMaster db{DBConnectionMaster::TabelleDiStampa{}};
    return db.ExecuteSqlText(
        QStringLiteral("INSERT INTO Stampa_Dettaglio (ID_StampaDettaglio, Note, Decorrenza, Scadenza, Capitale, Decimali,"
                       " Interessi, CapitaleRivalutato, DescrizioneIndice, DescrizioneRivalutazione, Rivalutazione,"
                       " DescrizioneIndiceDecorrenza, DescrizioneIndiceScadenza, IndiceDecorrenza, IndiceScadenza,"
                       " CoefficienteDiRaccordo, CoefficienteDiRivalutazione, MessaggioIndiceMinimo, MessaggioIndiceMassimo)"
                       " VALUES (1, ?, ?, ?, 12345.67, ?, 2345.5, 39876.54, 'Costo vita', 'Sul capitale rivalutato mensilmente',"
                       " 25185.37, '(*) Gennaio 1947:', 'Marzo 1998:', 76.48, 107.3, 1.274, 3.041,"
                       " '(*) calcolo con l''Indice ISTAT Costo Vita di Gennaio 1947', NULL)"),
        {note, QDate(1946, 11, 15), QDate(1998, 3, 31), decimali});
}

bool gfRiempiPeriodiMensiliDiProva(int mesi)
{
    DBConnectionMaster db{DBConnectionMaster::TabelleDiStampa{}};
    // conferma() is reached only after every insert succeeded; a refused row returns false before
    // it. With mesi at zero or below no row is written and conferma() alone decides the result.
    TransazioneGuard g(db);
    QDate inizio(1947, 1, 1);
    QDate riferimento = inizio;   // a day inside the period being built
    double capitale = 1000.0, totale = 1000.0;
    for (int i = 0; i < mesi; ++i) {
        // The month end comes from riferimento, not inizio: in the second pass inizio is still 31
        // January 1947, which would give January again and a period of zero days.
        const QDate fine = QDate(riferimento.year(), riferimento.month(), 1).addMonths(1).addDays(-1);
        // daysTo leaves out the starting day: 30 for January 1947, then 28 from 31 January to 28
        // February.
        const int giorni = static_cast<int>(inizio.daysTo(fine));
        const double rivalutazione = capitale * 0.004;
        const double interesse = capitale * 0.05 * giorni / 365.0;
        // Interest enters the total but not the capital. After January: 1000 + 4 + 4.11 = 1008.11,
        // while the next period starts from a capital of 1004.
        totale += rivalutazione + interesse;
        if (!db.ExecuteSqlText(
                QStringLiteral("INSERT INTO Stampa_Interessi (ID_StampaDettaglio, Decorrenza, Scadenza, Tasso, DiffGGDate,"
                               " Capitale, Interesse, DescrizioneDecorrenza, IndiceDecorrenza, IndiceScadenza,"
                               " CoefficienteDiRivalutazione, Rivalutazione, Totali, DiffGGAnno)"
                               " VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 365)"),
                {inizio, fine, 5.0, giorni, capitale, interesse,
                 QStringLiteral("%1/%2").arg(riferimento.month()).arg(riferimento.year()), 100.0 + i * 0.1, 100.1 + i * 0.1,
                 1.004, rivalutazione, totale}))
            return false;
        capitale += rivalutazione;
        // Periods share their boundary day, as the revaluation writes them.
        inizio = fine;
        riferimento = fine.addDays(1);
    }
    return g.conferma();
}

bool gfRiempiIntestatarioDiProva()
{
    DBConnectionMaster db{DBConnectionMaster::TabelleDiStampa{}};
    return db.ExecuteSqlText(
        QStringLiteral("INSERT INTO Stampa_Intestatario (ID_Intestatario, Nominativo, Indirizzo, Cap, Localita,"
                       " Provincia, Telefono, Fax) VALUES (1, 'Studio Legale Ferri', 'Via Roma 12', '00187', 'Roma',"
                       " 'RM', '06 1234567', '06 7654321')"));
}

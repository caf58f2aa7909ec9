/*
 * Turns the body of an SDMX CSV answer into observations, and sorts its problems into two kinds. A
 * fault in the structure, such as missing columns or a wrong field count, fails the whole reading.
 * A fault in one row, such as another series, a provisional status or an unusable value, puts that
 * row in `scartate` with its reason and the reading goes on. The header is checked against the key
 * before the rows, because the dimension columns are matched to the parts of the key by position.
 */
#include "update/OsservazioniSdmx.h"

#include "update/TestoCsv.h"

namespace {

ErroreAggiornamento csvNonValido(const QString& testo)
{
    return {ErroreAggiornamento::kCsvNonValido, testo};
}

}  // namespace

bool gfLeggiSdmxCsv(const QByteArray& corpo, const QString& chiave, const QStringList& statiDefinitivi, LetturaSdmx& lettura,
                    ErroreAggiornamento& errore)
{
    lettura = {};
    QVector<QStringList> righe;
    QString problema;
    if (!gfLeggiCsv(corpo, righe, problema)) {
        errore = csvNonValido(QStringLiteral("La risposta del servizio non è un CSV leggibile: %1.").arg(problema));
        return false;
    }
    if (righe.isEmpty()) {
        errore = csvNonValido(QStringLiteral("La risposta del servizio è vuota: nessun dato ricevuto."));
        return false;
    }
    const QStringList& intestazione = righe.first();
    const int colPeriodo = static_cast<int>(intestazione.indexOf(QStringLiteral("TIME_PERIOD")));
    const int colValore = static_cast<int>(intestazione.indexOf(QStringLiteral("OBS_VALUE")));
    const int colStato = static_cast<int>(intestazione.indexOf(QStringLiteral("OBS_STATUS")));
    // TIME_PERIOD must also not be the first column: at position 0 the length passed to mid()
    // below would be -1, which means "to the end" and would take every later column as a
    // dimension.
    if (colPeriodo < 1 || colValore < 0) {
        errore = csvNonValido(QStringLiteral("La risposta del servizio non è un CSV SDMX: mancano le colonne TIME_PERIOD e "
                                             "OBS_VALUE (inizia con \"%1\").")
                                  .arg(QString::fromUtf8(corpo.left(60)).simplified()));
        return false;
    }
    const QStringList parti = chiave.split(QLatin1Char('.'));
    // Column 0 is skipped, and the dimensions are those between it and TIME_PERIOD. A key "M.IT"
    // has two parts, so TIME_PERIOD has to be at position 3.
    const QStringList dimensioni = intestazione.mid(1, colPeriodo - 1);
    if (dimensioni.size() != parti.size()) {
        errore = csvNonValido(QStringLiteral("Le colonne del CSV (%1) non corrispondono alla chiave della serie \"%2\": "
                                             "controllare la chiave nelle impostazioni.")
                                  .arg(dimensioni.join(QStringLiteral(", ")), chiave));
        return false;
    }
    // An answer with a header alone skips the loop and can succeed with no observations, so the
    // caller has to allow for an empty result.
    for (int r = 1; r < righe.size(); ++r) {
        const QStringList& campi = righe[r];
        // Numbered as the user counts, with the header as row 1.
        const int linea = r + 1;
        // Equal counts also make the column positions found in the header valid for this row, so
        // the accesses below need no range test.
        if (campi.size() != intestazione.size()) {
            errore = csvNonValido(QStringLiteral("La riga %1 del CSV ha %2 campi invece di %3: la risposta è incompleta o "
                                                 "danneggiata.")
                                      .arg(linea)
                                      .arg(campi.size())
                                      .arg(intestazione.size()));
            return false;
        }
        const QString periodo = campi[colPeriodo].trimmed();
        const auto scarta = [&](const QString& motivo) { lettura.scartate.push_back({linea, periodo, motivo}); };
        QString diversa;
        // Stops at the first dimension that differs. An empty part of the key accepts any value,
        // and "+" separates alternatives: "A+B" accepts "A" or "B". The d + 1 skips column 0,
        // which is not a dimension.
        for (int d = 0; d < parti.size() && diversa.isEmpty(); ++d) {
            const QString& atteso = parti[d];
            const QString valore = campi[d + 1].trimmed();
            if (!atteso.isEmpty() && !atteso.split(QLatin1Char('+')).contains(valore))
                diversa = QStringLiteral("serie diversa da quella richiesta (%1 vale \"%2\", la chiave chiede \"%3\")")
                              .arg(dimensioni[d], valore, atteso);
        }
        if (!diversa.isEmpty()) {
            scarta(diversa);
            continue;
        }
        // A missing OBS_STATUS column and a blank status both count as definitive; any other
        // status must be in the caller's list.
        const QString stato = colStato >= 0 ? campi[colStato].trimmed() : QString();
        if (!stato.isEmpty() && !statiDefinitivi.contains(stato)) {
            scarta(QStringLiteral("dato non definitivo (OBS_STATUS \"%1\")").arg(stato));
            continue;
        }
        const QString testo = campi[colValore].trimmed();
        Esatto valore;
        if (testo.isEmpty()) {
            scarta(QStringLiteral("valore mancante"));
            continue;
        }
        if (!gfLeggiDecimale(testo, valore)) {
            scarta(QStringLiteral("valore non numerico \"%1\"").arg(testo));
            continue;
        }
        // Repeated periods are not looked for here: two valid rows for one period give two
        // observations.
        lettura.osservazioni.push_back({linea, periodo, valore, testo});
    }
    // A complete answer ends its last row with a line end: without one, the last value may be
    // a part of the true one ("10" of "104.4"), and the answer can have been cut anywhere.
    if (!corpo.endsWith('\n')) {
        // Reached after the rows, so a cut that leaves the last row short of fields has already
        // been reported by the field count. This catches a cut inside the last field, where the
        // count is still right.
        errore = {ErroreAggiornamento::kRispostaTroncata,
                  QStringLiteral("La risposta del servizio non finisce con un a capo: è stata troncata durante la "
                                 "trasmissione (l'ultima riga è \"%1\"), e nulla è stato scritto.")
                      .arg(QString::fromUtf8(corpo.mid(corpo.lastIndexOf('\n') + 1).right(80)))};
        // Discards even the complete rows, so that a caller cannot use part of a truncated answer.
        lettura = {};
        return false;
    }
    return true;
}

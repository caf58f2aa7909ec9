#pragma once
// The observations of one series in an SDMX-CSV answer (ISTAT's and the ECB's data
// services). The columns between the first one (DATAFLOW or KEY) and TIME_PERIOD are the
// series' dimensions, in the order of its key: a row is taken only when each of them has the
// value the key asks for ("" any, "A+B" either), its OBS_STATUS is a final one and its
// OBS_VALUE is a number. Every other row is set aside with the reason, for the user to read;
// an answer that is not such a CSV is refused whole.

#include "comune/Esatto.h"
#include "update/ErroreAggiornamento.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

struct OsservazioneSdmx {
    int riga = 0;       // line of the CSV (the header is line 1)
    QString periodo;    // TIME_PERIOD as sent
    Esatto valore;
    QString testo;      // OBS_VALUE as sent
};

struct RigaScartata {
    int riga = 0;
    QString periodo;
    QString motivo;
};

struct LetturaSdmx {
    QVector<OsservazioneSdmx> osservazioni;
    QVector<RigaScartata> scartate;
};

// `chiave`: the series key, dot separated. `statiDefinitivi`: the OBS_STATUS values of final
// data (an empty status is always final). False with the reason when the answer is empty,
// unreadable, not SDMX-CSV, has rows of the wrong width, does not end with a line end (cut
// off on the way), or has dimensions that do not match the key.
bool gfLeggiSdmxCsv(const QByteArray& corpo, const QString& chiave, const QStringList& statiDefinitivi, LetturaSdmx& lettura,
                    ErroreAggiornamento& errore);

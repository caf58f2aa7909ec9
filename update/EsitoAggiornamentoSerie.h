#pragma once
// What an update from a data service did: the values added, those already in the archive,
// those the service revised (and whether the user let them be replaced), and every row of
// the answer that was not used, with its reason. The report is written for the user.

#include "comune/Esatto.h"
#include "update/ErroreAggiornamento.h"
#include "update/OsservazioniSdmx.h"

#include <QString>
#include <QVector>

struct ValoreSerie {
    QString periodo;     // as the user reads it: "10/2026", "12/06/2024"
    Esatto valore;
};

struct ValoreRivisto {
    QString periodo;
    Esatto inArchivio;
    Esatto nuovo;
};

struct EsitoAggiornamentoSerie {
    bool riuscito = false;
    ErroreAggiornamento errore;          // when not riuscito
    QVector<ValoreSerie> aggiunti;
    int invariati = 0;
    QVector<ValoreRivisto> rivisti;
    bool revisioniApplicate = false;
    QVector<RigaScartata> scartate;

    // The report: counts, then each value added, each revision, each row not used.
    // `cosa` names the data ("Indici ISTAT"); `decimali` those shown for values.
    QString rapporto(const QString& cosa, int decimali) const;
};

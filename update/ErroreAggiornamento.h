#pragma once
// Why a step of the automatic update failed: the number and the text the user is shown.

#include <QString>

struct ErroreAggiornamento {
    // Numbers of the update's own errors. Network failures carry the number of the
    // network layer's error (below 1000), unsuccessful HTTP answers their status code.
    enum Codice {
        kIndirizzoNonValido = 9001,
        kRispostaTroppoGrande = 9002,
        kReindirizzamentoNonConsentito = 9003,
        kDocumentoNonValido = 9010,
        kTroppiCampi = 9011,
        kTestoTroppoLungo = 9012,
        kValoreNonValido = 9020,
        kNessunIndice = 9021,
        kMeseDuplicato = 9022,
        kValoreMancante = 9023,
        kValoreFuoriLimite = 9024,
        kDataDuplicata = 9025,
        kTipoTassoSconosciuto = 9026,
        kDatiNonRiportati = 9027,
        kArchivioInUso = 9030,
        kArchivioDanneggiato = 9031,
        kCsvNonValido = 9040,
        kBaseSconosciuta = 9041,
        kSerieSconosciuta = 9042,
        kPeriodoDuplicato = 9043,
        kArchivioCambiato = 9044,
        kValoreImplausibile = 9045,
        kSaltoNonConfermato = 9046,
        kRispostaTroncata = 9047,
        kScritturaNonConsentita = 9050,
    };

    int numero = 0;
    QString testo;

    bool presente() const { return numero != 0; }
};

#pragma once
// The case files the user saved in the archive (tables Pratica and PraticaMovimento): the
// list, reading one, saving one (in one transaction: the heading and all its movements, or
// nothing), duplicating and deleting. Every failure says why in Italian and leaves the
// archive as it was.

#include "engine/Pratica.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <cstdint>

struct VocePratica {
    int32_t id = 0;
    QString nome;
    QDate calcoloAl;
    int movimenti = 0;
};

// A case file as saved: the file and the options of its calculation.
struct PraticaSalvata {
    Pratica pratica;
    bool anniBisestili366 = false;
};

class ArchivioPratiche {
public:
    // By name.
    bool elenco(QVector<VocePratica>& voci, QString& errore);
    bool leggi(int32_t id, PraticaSalvata& letta, QString& errore);
    // Inserts a new one (id 0, then set) or replaces the saved one with the same id.
    bool salva(PraticaSalvata& pratica, QString& errore);
    // A copy under a new name; its id in `nuovoId`.
    bool duplica(int32_t id, const QString& nuovoNome, int32_t& nuovoId, QString& errore);
    bool elimina(int32_t id, QString& errore);
};

#pragma once
// A holding table of the automatic update: the records of one list of the rates file, kept
// in memory as texts until the archive is written. A column that no child of its record
// filled stays empty (not filled), which the readers below tell apart from an empty text.

#include "update/FormatoFileTassi.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

class TabellaAppoggio {
public:
    using Riga = QVector<std::optional<QString>>;

    explicit TabellaAppoggio(const FormatoFileTassi::Tabella& definizione) : definizione_(definizione) {}

    const FormatoFileTassi::Tabella& definizione() const { return definizione_; }
    int numeroColonne() const { return static_cast<int>(definizione_.colonne.size()); }
    int numeroRighe() const { return static_cast<int>(righe_.size()); }
    const Riga& riga(int i) const { return righe_[i]; }

    void aggiungi(Riga riga) { righe_.push_back(std::move(riga)); }
    void svuota() { righe_.clear(); }

    // The readers of a cell, by the archive's field conventions. `ok` turns false (and stays
    // so) when a filled cell cannot be read as the asked type.
    static QString testo(const Riga& r, int colonna);
    // Integer text; 0 when not filled or not numeric.
    static int intero(const Riga& r, int colonna);
    // One digit: "0" false, any other digit true; not filled or empty: false.
    static bool flag(const Riga& r, int colonna, bool& ok);
    // Decimal comma, optional grouping points; not filled: 0.
    static double numero(const Riga& r, int colonna, bool& ok);
    // dd/mm/yyyy with a year from 1900 to 2099, otherwise no date (a null QDate).
    static QDate data(const Riga& r, int colonna);

private:
    FormatoFileTassi::Tabella definizione_;
    QVector<Riga> righe_;
};

#pragma once
// A record set: the rows of one query held as a keyset, readable by field name, walked
// both ways, and (for a select over one table with its key) added to and updated in
// place. Values are typed by the columns' declared types: dates come back as QDate,
// flags as bool, counters and integers as qlonglong, numbers as double, texts as QString.

#include <QSqlDatabase>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

enum class TipoCampo { Testo, Data, Intero, Numero, Flag, Altro };

class Recordset;

// One field of the current row.
class Campo {
public:
    Campo(Recordset* rs, int colonna) : rs_(rs), colonna_(colonna) {}
    QString nome() const;
    TipoCampo tipo() const;
    QVariant valore() const;
    bool isNull() const;
    void impostaValore(const QVariant& v);
    bool valido() const { return rs_ && colonna_ >= 0; }

private:
    Recordset* rs_;
    int colonna_;
};

class Recordset {
public:
    Recordset() = default;
    // Runs the query with its bound values. On failure the set is not open.
    Recordset(const QSqlDatabase& db, const QString& sql, const QVariantList& parametri);

    bool aperto() const { return aperto_; }
    QString errore() const { return errore_; }

    bool BOF() const { return pos_ < 0 || righe_.isEmpty(); }
    bool EOF_() const { return pos_ >= righe_.size() || righe_.isEmpty(); }
    void MoveFirst() { pos_ = 0; }
    void MoveLast() { pos_ = righe_.isEmpty() ? 0 : static_cast<int>(righe_.size()) - 1; }
    void MoveNext() { if (pos_ < righe_.size()) ++pos_; }
    void MovePrevious() { if (pos_ >= 0) --pos_; }
    int RecordCount() const { return static_cast<int>(righe_.size()); }
    int AbsolutePosition() const { return pos_; }

    int numeroCampi() const { return static_cast<int>(colonne_.size()); }
    QString nomeCampo(int i) const { return colonne_.value(i).nome; }
    // The field of the current row by name (ignoring letter case); invalid when unknown.
    Campo Fields(const QString& nome);
    Campo Fields(int indice) { return Campo(this, indice < numeroCampi() ? indice : -1); }
    // Shorthand for Fields(nome).valore(); an invalid QVariant when off the rows.
    QVariant valore(const QString& nome);

    // Adds an empty row at the end and makes it current; Update stores it.
    void AddNew();
    // Stores the changed fields of the current row (insert or update by key). An inserted
    // row gets the archive-assigned counter back in its key field.
    bool Update();
    void CancelUpdate();
    // Deletes the current row from its table.
    bool Delete();
    bool modificato() const { return !sporche_.isEmpty(); }
    // Whether the last Update or Delete lost against another desk's change to the same row.
    bool inConflitto() const { return conflitto_; }

private:
    friend class Campo;
    struct Colonna {
        QString nome;
        TipoCampo tipo = TipoCampo::Altro;
    };
    QVariant convertiLetto(const QVariant& v, TipoCampo t) const;
    QVariant convertiScritto(const QVariant& v, TipoCampo t) const;

    QSqlDatabase db_;
    QString tabella_;       // the one table of the select; empty when not updatable
    int colonnaChiave_ = -1;
    QVector<Colonna> colonne_;
    QVector<QVector<QVariant>> righe_;
    int pos_ = 0;
    bool aperto_ = false;
    bool nuova_ = false;    // current row added by AddNew and not yet stored
    QVector<int> sporche_;  // columns changed in the current row
    QHash<int, QVariant> letti_;  // their values as read, before the change
    bool conflitto_ = false;
    QString errore_;
};

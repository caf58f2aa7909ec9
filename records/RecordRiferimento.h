#pragma once
// What the reference-data record classes share: the read-only error state, the access
// object created at first use, the trace of each operation, and the opening of the
// one-row updatable selection that their inserts and updates write through.

#include "archive/DBConnectionMaster.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>

class RecordRiferimento {
public:
    // Values of NumeroErrore. A failed statement carries the connection layer's code, which
    // the screens tell apart from the others (message 1015 instead of 1016).
    static constexpr int32_t kErroreEsecuzione = DBConnectionMaster::kCodiceErroreSql;  // 1000
    static constexpr int32_t kErroreArchivio = 3000;      // the archive refused a read or a write
    static constexpr int32_t kErroreNessunRecord = 3021;  // the row to update does not exist
    static constexpr int32_t kErroreStampa = 11;          // the print table could not be filled

    virtual ~RecordRiferimento();
    RecordRiferimento(const RecordRiferimento&) = delete;
    RecordRiferimento& operator=(const RecordRiferimento&) = delete;

    bool Errore() const { return errore_; }
    QString DescrizioneErrore() const { return descrizioneErrore_; }
    int32_t NumeroErrore() const { return numeroErrore_; }

protected:
    explicit RecordRiferimento(QString modulo);

    DBConnectionMaster& db();
    const QString& modulo() const { return modulo_; }

    // Trace of the entry into an operation.
    void entra(const QString& operazione) const;
    void azzeraErrore();
    // Error state of a failed statement: the connection layer's code, no description.
    void erroreEsecuzione(const QString& testoTraccia);
    // Error state of any other failure; the trace gets the fixed text and the description.
    void erroreTrappato(int32_t numero, const QString& descrizione, const QString& testoTraccia);
    // Error state with a fixed description (the print fills).
    void impostaErrore(int32_t numero, const QString& descrizione);

    // The updatable selection `sql` (one row by the bound key `id`) positioned on the row to
    // write: a new empty row when `nuovo`, else the stored row. Null, with the error state
    // set, when the selection fails or the row to update does not exist.
    std::unique_ptr<Recordset> apriRigaDaScrivere(const QString& sql, const QVariant& id, bool nuovo,
                                                  const QString& testoTraccia);
    // Stores the row when a field was written; on failure cancels it and sets the error state.
    bool memorizzaRiga(Recordset& rs, bool scritto, const QString& testoTraccia);

    // Empties the print table `tabella` and runs the copy `copia` into it. True when the copy
    // wrote at least one row; a failed statement sets the error state 11 with `testoErrore`.
    bool riempiTabellaStampa(const QString& tabella, const QString& copia, const QVariantList& parametri,
                             const QString& testoErrore);
    // A date as the archive takes it: null when there is no date.
    static QVariant valoreData(const QDate& data) { return data.isValid() ? QVariant(data) : QVariant(); }
    // The flag column of an index series: 1 CostoVita, 2 ScalaMobile, otherwise empty.
    static QString colonnaSerie(int32_t idIndiceTipologia);

private:
    QString modulo_;
    std::unique_ptr<DBConnectionMaster> db_;
    bool errore_ = false;
    QString descrizioneErrore_;
    int32_t numeroErrore_ = 0;
};

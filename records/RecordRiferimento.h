#pragma once
// What the reference-data record classes share: the read-only error state, the access
// object created at first use, the trace of each operation, and the opening of the
// one-row updatable selection that their inserts and updates write through.

#include "archive/DBConnectionMaster.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <cstdint>
#include <memory>
#include <optional>

class RecordRiferimento {
public:
    // Values of NumeroErrore. A failed statement carries the connection layer's code, which
    // the screens tell apart from the others (message 1015 instead of 1016).
    static constexpr int32_t kErroreEsecuzione = DBConnectionMaster::kCodiceErroreSql;  // 1000
    static constexpr int32_t kErroreArchivio = 3000;      // the archive refused a read or a write
    static constexpr int32_t kErroreNessunRecord = 3021;  // the row to update does not exist
    static constexpr int32_t kErroreStampa = 11;          // the print table could not be filled
    static constexpr int32_t kErroreConflitto = 1251;     // another desk changed the same data at the same time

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

    // Runs a statement; on failure the error state of a failed statement, traced with `testoTraccia`.
    bool esegui(const QString& sql, const QVariantList& parametri, const QString& testoTraccia);

    // The rows of `sql`, or null when there is none or the selection fails (then with the
    // error state set).
    std::unique_ptr<Recordset> leggiRighe(const QString& sql, const QVariantList& parametri, const QString& testoTraccia);

    // The row `id` through `sql` (a selection by its key), as an edit window loads it. What
    // it holds is remembered: a later update of that row through scriviRiga is refused
    // (kErroreConflitto) when the archive no longer holds it, another desk having changed or
    // deleted the row since. Null as leggiRighe.
    std::unique_ptr<Recordset> leggiRigaDaModificare(const QString& sql, const QVariant& id, const QString& testoTraccia);

    // What the user is told when a value that must be unique is already taken.
    struct AvvisoDuplicato {
        int primo;
        int secondo;
        QString testo;
    };
    // True when `sql` (a selection by the bound `parametri`) finds a row: the user has then
    // been told `avviso`. With `escludiRiga` the row whose key `colonnaChiave` is `id` does
    // not count. A failing selection also answers true, with the error state set, so that
    // the caller writes nothing.
    bool valoreGiaUsato(QString sql, QVariantList parametri, bool escludiRiga, const QString& colonnaChiave,
                        const QVariant& id, const AvvisoDuplicato& avviso, const QString& testoTraccia);

    // A column to write and its value.
    struct CampoDaScrivere {
        QString nome;
        QVariant valore;
    };
    // Opens the row to write through the updatable selection `sql` (one row by the bound key
    // `id`): a new empty row when `nuovo`, else the stored row. Writes the fields whose value
    // changed, in the given order, and stores the row when `scritto` (a field changed). The
    // row, once stored with its key read back; null, with the error state set, when the
    // selection fails, the row to update does not exist or the store is refused. The update
    // of a row read by leggiRigaDaModificare is refused when any of `campi` changed since.
    std::unique_ptr<Recordset> scriviRiga(const QString& sql, const QVariant& id, bool nuovo,
                                          const QVector<CampoDaScrivere>& campi, const QString& testoTraccia,
                                          bool& scritto);

    // Empties the print table `tabella` (this process's own, TabelleDiStampa.h) and copies
    // into its `colonne` the rows the archive gives for `select` (nothing when it is empty).
    // True when at least one row was copied; a failure sets the error state 11 with `testoErrore`.
    bool riempiTabellaStampa(const QString& tabella, const QString& colonne, const QString& select,
                             const QVariantList& parametri, const QString& testoErrore);
    // Fills Stampa_<tabella> with `colonne` of the rows of `tabella` in the series
    // idIndiceTipologia (1 CostoVita, 2 ScalaMobile), ordered by `ordine`. Another series
    // only empties the print table.
    bool riempiTabellaStampaSerie(const QString& tabella, const QString& colonne, const QString& ordine,
                                  int32_t idIndiceTipologia, const QString& testoErrore);
    // A date as the archive takes it: null when there is no date.
    static QVariant valoreData(const QDate& data) { return data.isValid() ? QVariant(data) : QVariant(); }

private:
    std::unique_ptr<Recordset> apriRigaDaScrivere(const QString& sql, const QVariant& id, bool nuovo,
                                                  bool controllaLettura, const QString& testoTraccia);
    std::unique_ptr<Recordset> scriviRigaAperta(std::unique_ptr<Recordset> rs, const QVector<CampoDaScrivere>& campi,
                                                bool controllaLettura, const QString& testoTraccia, bool& scritto);
    // Whether one of `campi` of the current row differs from the row as it was read.
    bool cambiataDopoLaLettura(Recordset& rs, const QVector<CampoDaScrivere>& campi) const;
    void ricordaRigaLetta(Recordset& rs, const QVariant& id);
    void rileggiRigaScritta(const QString& sql, const QVariant& id);
    void conflittoConAltraPostazione(const QString& testoTraccia);
    bool memorizzaRiga(Recordset& rs, bool scritto, const QString& testoTraccia);
    // The flag column of an index series: 1 CostoVita, 2 ScalaMobile, otherwise empty.
    static QString colonnaSerie(int32_t idIndiceTipologia);

    // The row as leggiRigaDaModificare last read it, by column name in capitals.
    struct RigaLetta {
        QVariant id;
        QHash<QString, QVariant> valori;
    };
    std::optional<RigaLetta> rigaLetta_;

    QString modulo_;
    std::unique_ptr<DBConnectionMaster> db_;
    bool errore_ = false;
    QString descrizioneErrore_;
    int32_t numeroErrore_ = 0;
};

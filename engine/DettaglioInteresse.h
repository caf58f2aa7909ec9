#pragma once
// The period rows a calculation leaves behind (rstInteresse): one row per month or year of
// a revaluation with interest, one per rate period of an interest calculation. The print
// copies them into Stampa_Interessi; the calculator prints them.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <cstdint>

// One row. Holds the fields of every layout; the list says which of them the run wrote.
struct RigaDettaglio {
    int32_t ID_StampaDettaglio = 1;
    QString DescrizioneDecorrenza;      // revaluation only: "1/2001" or "2001"
    QDate Decorrenza;
    QDate Scadenza;
    double IndiceDecorrenza = 0;        // revaluation only
    double IndiceScadenza = 0;          // revaluation only
    double CoefficienteDiRivalutazione = 0;  // revaluation only
    double CoefficienteDiRaccordo = 0;  // revaluation only: the chain from the start date to the row's end
    double Tasso = 0;
    double Capitale = 0;
    double Rivalutazione = 0;           // revaluation only
    double Interesse = 0;
    double Totali = 0;                  // revaluation only
    int32_t DiffGGDate = 0;
    int32_t DiffGGAnno = 0;             // revaluation only
};

class DettaglioInteresse {
public:
    // Which fields the rows carry: none before the first run, the revaluation layout
    // (mode 0) or the interest layout (modes 1 and 2).
    enum class Tracciato { Nessuno, Rivalutazione, Interessi };

    DettaglioInteresse() = default;
    explicit DettaglioInteresse(Tracciato t) : tracciato_(t) {}

    Tracciato tracciato() const { return tracciato_; }
    // Field names of the layout, in their order.
    const QStringList& campi() const;
    static const QStringList& campi(Tracciato t);

    int RecordCount() const { return static_cast<int>(righe_.size()); }
    bool vuoto() const { return righe_.isEmpty(); }
    const RigaDettaglio& operator[](int i) const { return righe_[i]; }
    RigaDettaglio& operator[](int i) { return righe_[i]; }
    QVector<RigaDettaglio>::const_iterator begin() const { return righe_.cbegin(); }
    QVector<RigaDettaglio>::const_iterator end() const { return righe_.cend(); }

    void aggiungi(const RigaDettaglio& r) { righe_.push_back(r); }
    void riserva(int n) { righe_.reserve(n); }

    // A field of a row by its name (QDate, QString, double or int); invalid when the
    // layout has no such field.
    QVariant valore(int riga, const QString& campo) const;

private:
    Tracciato tracciato_ = Tracciato::Nessuno;
    QVector<RigaDettaglio> righe_;
};

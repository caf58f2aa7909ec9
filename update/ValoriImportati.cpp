/*
 * Converts the text rows of three lists into typed values and refuses a list at its first bad
 * record. Each reader makes one LetturaRecord per row, which reads the cells, then checks
 * plausibility, and leaves the first failure in the shared errore; a hash of the keys already seen
 * then catches duplicates. Because errore also serves as the failure state, it must be empty when
 * a reader is called. gfSaltiImportati works on values already read and only lists large moves,
 * refusing nothing.
 */
#include "update/ValoriImportati.h"

#include "comune/Helpers.h"
#include "records/ValoriPlausibili.h"
#include "update/AggiornamentoIstat.h"

#include <QHash>
#include <QMap>
#include <QPair>
#include <QSet>
#include <iterator>

namespace {

namespace F = FormatoFileTassi;
using T = TabellaAppoggio;

// Reads the cells of one record; the first cell that fails gives the reason.
class LetturaRecord {
public:
    // Keeps references to the definition, the row and the error, so the table must outlive the
    // reader and not change meanwhile.
    LetturaRecord(const TabellaAppoggio& tabella, int riga, ErroreAggiornamento& errore)
        : def_(tabella.definizione()), r_(tabella.riga(riga)), riga_(riga), errore_(errore)
    {
    }

    bool flag(int colonna)
    {
        bool ok = true;
        const bool v = T::flag(r_, colonna, ok);
        if (!ok)
            nonValido(colonna);
        return v;
    }

    // A number that must be there: a missing or empty cell is refused, not read as 0.
    double numero(int colonna)
    {
        if (T::testo(r_, colonna).trimmed().isEmpty()) {
            mancante(colonna);
            return 0;
        }
        bool ok = true;
        const double v = T::numero(r_, colonna, ok);
        if (!ok)
            nonValido(colonna);
        return v;
    }

    QDate data(int colonna)
    {
        // T::data gives a null date both for an empty cell and for a wrong one; testing for blank
        // text first lets the two be reported differently.
        if (T::testo(r_, colonna).trimmed().isEmpty()) {
            mancante(colonna);
            return {};
        }
        const QDate d = T::data(r_, colonna);
        if (!d.isValid())
            nonValido(colonna);
        return d;
    }

    // The cell as the exact value it spells, for the checks of plausibility.
    Esatto esatto(int colonna) const
    {
        Esatto v;
        gfLeggiEsatto(T::testo(r_, colonna), v);
        return v;
    }

    // `motivo`: why the value cannot be stored (ValoriPlausibili), empty when it can.
    void plausibile(int colonna, const QString& motivo)
    {
        if (!fallita() && !motivo.isEmpty())
            fuoriLimite(colonna, motivo);
    }

    void nonValido(int colonna)
    {
        // Both values go in with one arg call, so a cell text that contains %1 or %2 is not taken
        // for a placeholder.
        imposta(ErroreAggiornamento::kValoreNonValido,
                QStringLiteral("il campo %1 (\"%2\") non è valido.").arg(nome(colonna), T::testo(r_, colonna)));
    }

    bool fallita() const { return errore_.presente(); }

private:
    QString nome(int colonna) const { return QString::fromLatin1(def_.colonne[colonna].nome); }

    void mancante(int colonna)
    {
        imposta(ErroreAggiornamento::kValoreMancante, QStringLiteral("manca il campo %1.").arg(nome(colonna)));
    }

    void fuoriLimite(int colonna, const QString& regola)
    {
        imposta(ErroreAggiornamento::kValoreFuoriLimite,
                QStringLiteral("il campo %1 vale \"%2\": %3.").arg(nome(colonna), T::testo(r_, colonna), regola));
    }

    void imposta(int numero, const QString& motivo)
    {
        // The first reason stays: later cells of the record are still read, but their failures
        // cannot overwrite it.
        if (fallita())
            return;
        // Rows count from 0, the records told to the user from 1. motivo goes in last, so a
        // percent sign quoted from the cell is not replaced by a later arg.
        errore_ = {numero, QStringLiteral("Nel record %1 n. %2 %3").arg(QString::fromLatin1(def_.elemento)).arg(riga_ + 1).arg(motivo)};
    }

    const F::Tabella& def_;
    const T::Riga& r_;
    int riga_;
    ErroreAggiornamento& errore_;
};

// The record number (from 1) of the first record of a list that carried a key.
template <typename Chiave>
int primaVolta(QHash<Chiave, int>& viste, const Chiave& chiave, int riga)
{
    // Adding 1 leaves 0 free to mean a new key: a key first seen in row 0 returns 1, which the
    // callers' if takes as a duplicate.
    const auto it = viste.constFind(chiave);
    if (it != viste.constEnd())
        return it.value() + 1;
    viste.insert(chiave, riga);
    return 0;
}

QString duePosizioni(const F::Tabella& def, int prima, int riga)
{
    return QStringLiteral("(record %1 n. %2 e n. %3)").arg(QString::fromLatin1(def.elemento)).arg(prima).arg(riga + 1);
}

}  // namespace

bool gfLeggiMesiImportati(const TabellaAppoggio& tabella, QVector<MeseImportato>& valori, ErroreAggiornamento& errore)
{
    valori.clear();
    QHash<QPair<int, int>, int> viste;
    for (int i = 0; i < tabella.numeroRighe(); ++i) {
        LetturaRecord l(tabella, i, errore);
        MeseImportato m;
        m.anno = T::intero(tabella.riga(i), F::Indice::Anno);
        m.mese = T::intero(tabella.riga(i), F::Indice::Mese);
        // intero gives 0 for a missing or non-numeric cell. That falls outside both ranges, so
        // such a year or month is refused here as not valid.
        if (m.anno < 1900 || m.anno > 2099)
            l.nonValido(F::Indice::Anno);
        else if (m.mese < 1 || m.mese > 12)
            l.nonValido(F::Indice::Mese);
        m.percentuale = l.numero(F::Indice::Percentuale);
        m.costoVita = l.flag(F::Indice::CostoVita);
        m.scalaMobile = l.flag(F::Indice::ScalaMobile);
        if (!l.fallita())
            l.plausibile(F::Indice::Percentuale, gfIndiceImplausibile(m.anno, m.mese, l.esatto(F::Indice::Percentuale)));
        if (l.fallita())
            return false;
        // The key is year and month together, entered only after the record passed its checks.
        // With rows 2 and 5 both for 03/2024, row 5 finds 2 stored and the message names records 3
        // and 6.
        if (const int prima = primaVolta(viste, qMakePair(m.anno, m.mese), i)) {
            errore = {ErroreAggiornamento::kMeseDuplicato,
                      QStringLiteral("Il file dei tassi porta due volte l'indice ISTAT di %1/%2 %3: due valori per lo "
                                     "stesso mese renderebbero incerta la rivalutazione.")
                          .arg(m.mese, 2, 10, QLatin1Char('0'))
                          .arg(m.anno)
                          .arg(duePosizioni(tabella.definizione(), prima, i))};
            return false;
        }
        valori.push_back(m);
    }
    return true;
}

bool gfLeggiRaccordiImportati(const TabellaAppoggio& tabella, QVector<RaccordoImportato>& valori, ErroreAggiornamento& errore)
{
    valori.clear();
    QHash<QDate, int> viste;
    for (int i = 0; i < tabella.numeroRighe(); ++i) {
        LetturaRecord l(tabella, i, errore);
        RaccordoImportato c;
        c.decorrenza = l.data(F::Raccordo::Decorrenza);
        c.coefficiente = l.numero(F::Raccordo::Coefficiente);
        c.costoVita = l.flag(F::Raccordo::CostoVita);
        c.scalaMobile = l.flag(F::Raccordo::ScalaMobile);
        if (!l.fallita())
            l.plausibile(F::Raccordo::Coefficiente, gfCoefficienteImplausibile(l.esatto(F::Raccordo::Coefficiente)));
        // Leaving here keeps the null date of an unreadable cell out of the hash, and keeps the
        // reason already set from being replaced.
        if (l.fallita())
            return false;
        // Two coefficients on one date would both be applied to a revaluation across it.
        if (const int prima = primaVolta(viste, c.decorrenza, i)) {
            errore = {ErroreAggiornamento::kDataDuplicata,
                      QStringLiteral("Il file dei tassi porta due coefficienti di raccordo con decorrenza %1 %2: ne è "
                                     "ammesso uno per data.")
                          .arg(gfFormattaData(c.decorrenza), duePosizioni(tabella.definizione(), prima, i))};
            return false;
        }
        valori.push_back(c);
    }
    return true;
}

bool gfLeggiPeriodiImportati(const TabellaAppoggio& tabella, QVector<PeriodoImportato>& valori, ErroreAggiornamento& errore)
{
    valori.clear();
    QHash<QPair<QString, QDate>, int> viste;
    for (int i = 0; i < tabella.numeroRighe(); ++i) {
        LetturaRecord l(tabella, i, errore);
        PeriodoImportato p;
        // The description is used exactly as written, spaces included, so two spellings count as
        // two rate types, here and in gfSaltiImportati.
        p.descrizione = T::testo(tabella.riga(i), F::Tasso::Descrizione);
        p.decorrenza = l.data(F::Tasso::Decorrenza);
        p.tasso = l.numero(F::Tasso::Tasso);
        if (!l.fallita())
            l.plausibile(F::Tasso::Tasso, gfTassoImplausibile(p.decorrenza, l.esatto(F::Tasso::Tasso)));
        if (l.fallita())
            return false;
        if (const int prima = primaVolta(viste, qMakePair(p.descrizione, p.decorrenza), i)) {
            errore = {ErroreAggiornamento::kDataDuplicata,
                      QStringLiteral("Il file dei tassi porta due tassi \"%1\" con decorrenza %2 %3: ne è ammesso uno "
                                     "per data.")
                          .arg(p.descrizione, gfFormattaData(p.decorrenza), duePosizioni(tabella.definizione(), prima, i))};
            return false;
        }
        valori.push_back(p);
    }
    return true;
}

QStringList gfSaltiImportati(const QVector<MeseImportato>& mesi, const QVector<RaccordoImportato>& raccordi,
                             const QVector<PeriodoImportato>& periodi)
{
    QStringList salti;
    // A base begins in the month of a cost-of-living linking coefficient: its first month is
    // not compared with the last one of the base before.
    QSet<int> inizioBase;
    // Months become one running number, year * 12 + month - 1, so that neighbours differ by 1
    // across a year end too: December 2023 is 24287, January 2024 is 24288.
    for (const RaccordoImportato& c : raccordi)
        if (c.costoVita)
            inizioBase.insert(c.decorrenza.year() * 12 + c.decorrenza.month() - 1);
    QMap<int, Esatto> serie;
    for (const MeseImportato& m : mesi)
        serie.insert(m.anno * 12 + m.mese - 1, gfEsattoDaDouble(m.percentuale));
    for (auto m = serie.cbegin(); m != serie.cend(); ++m) {
        const auto prima = serie.constFind(m.key() - 1);
        // A month whose predecessor is not in the list is skipped, not compared across the gap; so
        // is the first month of a new base.
        if (prima == serie.cend() || inizioBase.contains(m.key()))
            continue;
        // Dividing the key by 12 gives back the year: 24287 / 12 is 2023.
        const QString salto = gfSaltoIndice(gfTestoMese(prima.key()), prima.value(), gfTestoMese(m.key()), m.value(),
                                            gfDecimaliIndice(m.key() / 12));
        if (!salto.isEmpty())
            salti << salto;
    }
    // The inner map sorts the periods of a type by date, whatever their order in the list. The
    // neighbours compared below are adjacent dates, however far apart.
    QMap<QString, QMap<QDate, double>> tipi;
    for (const PeriodoImportato& p : periodi)
        tipi[p.descrizione].insert(p.decorrenza, p.tasso);
    for (const auto& tipo : tipi) {
        for (auto p = tipo.cbegin(); p != tipo.cend(); ++p) {
            // The first period has nothing before it, and std::prev on the first iterator would be
            // undefined.
            if (p == tipo.cbegin())
                continue;
            const auto prima = std::prev(p);
            const QString salto = gfSaltoTasso(gfFormattaData(prima.key()), gfEsattoDaDouble(prima.value()),
                                               gfFormattaData(p.key()), gfEsattoDaDouble(p.value()));
            if (!salto.isEmpty())
                salti << salto;
        }
    }
    return salti;
}

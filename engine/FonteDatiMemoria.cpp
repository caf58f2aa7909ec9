/*
 * Rows are stored raw as they are added, and the reads work on them. Linking chains and legal
 * rates are built at the first read and kept until a new row clears their flag; the periods of a
 * rate type are built again at each read. A month with no index is not a failed read: leggiIndici
 * still returns true, and the caller must look at presente.
 */
#include "engine/FonteDatiMemoria.h"

namespace {
int posto(int32_t serie)
{
    // Any other series number shares slot 0, which keeps the index inside the three-element
    // arrays.
    return serie == 1 || serie == 2 ? serie : 0;
}
}  // namespace

void FonteDatiMemoria::aggiungiIndice(int32_t serie, int anno, int mese, const Esatto& valore, bool costoVita)
{
    // March 2001 gets key 2001 * 12 + 3 - 1 = 24014. Adding the same month again replaces its row.
    indici_[posto(serie)][anno * 12 + mese - 1] = IndiceMese{true, valore, costoVita};
}

void FonteDatiMemoria::aggiungiRaccordo(int32_t serie, const QDate& decorrenza, const Esatto& coefficiente)
{
    raccordi_[posto(serie)].push_back({decorrenza, coefficiente});
    // The chain is rebuilt in place at the next raccordi call, so a pointer handed out earlier
    // will then see the new rows.
    catenePronte_[posto(serie)] = false;
}

void FonteDatiMemoria::aggiungiTassoLegale(const QDate& decorrenza, const Esatto& tasso)
{
    legali_.push_back({decorrenza, tasso});
    legaliPronti_ = false;
}

void FonteDatiMemoria::aggiungiTassoDelTipo(int32_t idTassoInteresse, const QDate& decorrenza, const Esatto& tasso)
{
    tipi_[idTassoInteresse].push_back({decorrenza, tasso});
}

bool FonteDatiMemoria::limitiIndice(int32_t serie, LimitiIndice& limiti, QString&)
{
    const QMap<int, IndiceMese>& mesi = indici_[posto(serie)];
    limiti = LimitiIndice{};
    // No rows is a success with invalid months, which is how the caller recognises an empty
    // series.
    if (mesi.isEmpty())
        return true;
    // Keys sort by time, so the minimum is the oldest month and not the lowest index. Key 24014
    // goes back to 24014 / 12 = 2001 and 24014 % 12 + 1 = 3.
    limiti.meseMinimo = QDate(mesi.firstKey() / 12, mesi.firstKey() % 12 + 1, 1);
    limiti.valoreMinimo = mesi.first().valore;
    limiti.meseMassimo = QDate(mesi.lastKey() / 12, mesi.lastKey() % 12 + 1, 1);
    limiti.valoreMassimo = mesi.last().valore;
    return true;
}

bool FonteDatiMemoria::leggiIndici(int32_t serie, const QDate& inizio, const QDate& fine, IndiceMese& indiceInizio,
                                   IndiceMese& indiceFine, QString&)
{
    const QMap<int, IndiceMese>& mesi = indici_[posto(serie)];
    indiceInizio = mesi.value(numeroMese(inizio));
    indiceFine = mesi.value(numeroMese(fine));
    return true;
}

const CatenaRaccordi* FonteDatiMemoria::raccordi(int32_t serie, QString& errore)
{
    const int p = posto(serie);
    if (!catenePronte_[p]) {
        // On failure the flag stays false, so the next call tries again.
        if (!catene_[p].imposta(raccordi_[p], errore)) {
            errore = QStringLiteral("IndiceRaccordo: ") + errore;
            return nullptr;
        }
        catenePronte_[p] = true;
    }
    return &catene_[p];
}

const PeriodiTasso* FonteDatiMemoria::tassiLegali(QString& errore)
{
    if (!legaliPronti_) {
        if (!tassiLegali_.imposta(legali_, errore)) {
            errore = QStringLiteral("V_TassoLegale: ") + errore;
            return nullptr;
        }
        legaliPronti_ = true;
    }
    return &tassiLegali_;
}

bool FonteDatiMemoria::tassiDelTipo(int32_t idTassoInteresse, PeriodiTasso& periodi, QString& errore)
{
    // A type with no rows hands over an empty list.
    if (!periodi.imposta(tipi_.value(idTassoInteresse), errore)) {
        errore = QStringLiteral("TassoDettaglio: ") + errore;
        return false;
    }
    return true;
}

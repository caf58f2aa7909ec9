/*
 * Keeps one function pointer for the whole process and calls it each time a default source is
 * wanted. With none installed, the caller gets a source that refuses every read. Either way the
 * caller owns the new object.
 */
#include "engine/FontePredefinita.h"

#include <atomic>

namespace {

// Atomic, so that installing and opening may happen on different threads. Sources already opened
// are not affected by a later change.
std::atomic<CreaFonteDati> gCrea{nullptr};

// Each read fails through manca and writes nothing but the reason.
class FonteAssente : public FonteDati {
public:
    bool limitiIndice(int32_t, LimitiIndice&, QString& errore) override { return manca(kIndici, errore); }
    bool caricaIntervallo(int32_t, const QDate&, const QDate&, QString& errore) override { return manca(kIndici, errore); }
    bool leggiIndici(int32_t, const QDate&, const QDate&, IndiceMese&, IndiceMese&, QString& errore) override
    {
        return manca(kIndici, errore);
    }
    const CatenaRaccordi* raccordi(int32_t, QString& errore) override
    {
        manca("IndiceRaccordo", errore);
        return nullptr;
    }
    const PeriodiTasso* tassiLegali(QString& errore) override
    {
        manca("V_TassoLegale", errore);
        return nullptr;
    }
    bool tassiDelTipo(int32_t, PeriodiTasso&, QString& errore) override { return manca("TassoDettaglio", errore); }
    bool rendimentiTitoliStato(QMap<int, Esatto>&, QString& errore) override { return manca("TassoDettaglio", errore); }

private:
    static constexpr const char* kIndici = "IndicePercentuale";
    // "table: reason", as every source reports a read that failed.
    static bool manca(const char* tabella, QString& errore)
    {
        errore = QLatin1String(tabella) + QStringLiteral(": nessuna fonte dei dati predisposta");
        return false;
    }
};

}  // namespace

void gfInstallaFontePredefinita(CreaFonteDati crea)
{
    gCrea.store(crea);
}

std::unique_ptr<FonteDati> gfNuovaFontePredefinita()
{
    // Loaded once, so the pointer tested is the one called even if another thread removes it in
    // between.
    if (const CreaFonteDati crea = gCrea.load())
        return crea();
    return std::make_unique<FonteAssente>();
}

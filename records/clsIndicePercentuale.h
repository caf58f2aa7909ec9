#pragma once
// One monthly ISTAT index row (table IndicePercentuale): read, insert by the user, delete,
// the automatic update's delete and insert, and the fill of the series' print table.
// Every operation returns its success and leaves the reason of a failure in the error state.

#include "records/RecordRiferimento.h"

#include <QPair>
#include <QStringList>
#include <QVector>
#include <cstdint>

class clsIndicePercentuale : public RecordRiferimento {
public:
    clsIndicePercentuale();

    int32_t ID_IndicePercentuale() const { return id_; }
    void setID_IndicePercentuale(int32_t v) { id_ = v; }
    int32_t Anno() const { return anno_; }
    void setAnno(int32_t v) { anno_ = v; }
    uint8_t Mese() const { return mese_; }
    void setMese(uint8_t v) { mese_ = v; }
    double Percentuale() const { return percentuale_; }
    void setPercentuale(double v) { percentuale_ = v; }
    bool CostoVita() const { return costoVita_; }
    void setCostoVita(bool v) { costoVita_ = v; }
    bool ScalaMobile() const { return scalaMobile_; }
    void setScalaMobile(bool v) { scalaMobile_ = v; }
    bool Automatico() const { return automatico_; }
    void setAutomatico(bool v) { automatico_ = v; }

    // Deletes the row ID_IndicePercentuale whatever its flags (the screen decides); true
    // also when no such row existed.
    bool DeleteIndicePercentuale();
    // Deletes every row from varMese/varAnno on, typed ones included. Only for months after
    // 2002 (varAnno > 2002, varMese != 0); otherwise false at once, archive untouched.
    bool DeleteDBDaImport(int32_t varAnno, uint8_t varMese);
    // The months (year, month) that DeleteDBDaImport(varAnno, varMese) would delete, in order.
    bool MesiSostituitiDaImport(int32_t varAnno, uint8_t varMese, QVector<QPair<int, int>>& mesi);
    // True when another row already holds Anno/Mese (either series): the user has then
    // been told (1002/1150). With DaUpdate the row ID_IndicePercentuale itself does not
    // count. A failing check also answers true, so that nothing is inserted.
    bool EsistenzaAnnoMese(bool DaUpdate);
    bool LetturaPerID_IndicePercentuale();
    // Year and month of the latest Costo Vita row; false and 0/0 when there is none.
    bool LetturaUltimoPeriodo(int32_t& varAnno, uint8_t& varMese);
    // A month typed by the user: refused when the month exists; always stored as belonging
    // to both series and not automatic, whatever the flags hold.
    bool NuovoDB();
    // A month of the automatic update, with every column from the properties.
    bool NuovoDBDaImport();
    // A month the user corrects: writes Percentuale into the row ID_IndicePercentuale, read
    // before with LetturaPerID_IndicePercentuale, which becomes typed (not automatic). Refused
    // (kErroreConflitto) when another desk changed or deleted the row since.
    bool Correggi();
    // The moves beyond the plausible that Percentuale would make for Anno/Mese against the
    // cost-of-living months before and after it, each of the same base; false when the
    // archive cannot be read.
    bool SaltiConMesiVicini(QStringList& salti);
    // A month the source has revised: writes Percentuale into the row ID_IndicePercentuale,
    // which becomes automatic. False when the row is gone.
    bool CorreggiDaImport();
    // Fills Stampa_IndicePercentuale with the series 1 (Costo Vita) or 2 (Scala Mobile), and
    // Stampa_IndiceRaccordo with its linking coefficients (the base changes); true when the
    // indices received at least one row.
    bool InserisciPerStampa(int32_t varIDIndiceTipologia);

private:
    bool ControlloNuovo();
    // Inserts the row with the given series and origin flags; the rest from the properties.
    bool inserisci(bool costoVita, bool scalaMobile, bool automatico, const QString& testoTraccia);

    int32_t id_ = 0;
    int32_t anno_ = 0;
    uint8_t mese_ = 0;
    double percentuale_ = 0;
    bool costoVita_ = false;
    bool scalaMobile_ = false;
    bool automatico_ = false;
};

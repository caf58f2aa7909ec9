#include "print/DatiGrafico.h"

#include "comune/Esatto.h"
#include "engine/CodiciCalcolo.h"
#include "engine/RichiestaCalcolo.h"
#include "engine/RisultatoCalcolo.h"
#include "records/SerieIndici.h"

bool DatiGrafico::vuoto() const
{
    for (const LineaGrafico& l : linee)
        if (!l.punti.isEmpty())
            return false;
    return true;
}

DatiGrafico gfGraficoCalcolo(const RichiestaCalcolo& richiesta, const RisultatoCalcolo& risultato, bool lire)
{
    DatiGrafico g;
    const DettaglioInteresse& righe = risultato.dettaglio;
    if (!risultato.esito || righe.vuoto() || richiesta.scheda == kSchedaCalcoloInverso)
        return g;
    g.titoloValori = lire ? QStringLiteral("Lire") : QStringLiteral("Euro");
    const bool rivalutazione = righe.tracciato() == DettaglioInteresse::Tracciato::Rivalutazione;
    g.titolo = rivalutazione ? QStringLiteral("Capitale, capitale rivalutato e interessi maturati")
                             : QStringLiteral("Capitale e interessi maturati");

    LineaGrafico capitale{QStringLiteral("Capitale"), {}, 0, true};
    LineaGrafico rivalutato{QStringLiteral("Capitale rivalutato"), {}, 1, true};
    LineaGrafico interessi{QStringLiteral("Interessi maturati"), {}, 2, true};
    const double capitaleIniziale = gfEsattoInDouble(richiesta.capitale);
    // Each line starts where the first period does: nothing accrued, nothing revalued.
    const QDate inizio = righe[0].Decorrenza;
    capitale.punti.push_back({inizio, rivalutazione ? capitaleIniziale : righe[0].Capitale});
    rivalutato.punti.push_back({inizio, capitaleIniziale});
    interessi.punti.push_back({inizio, 0});
    double maturati = 0;
    for (const RigaDettaglio& r : righe) {
        maturati += r.Interesse;
        capitale.punti.push_back({r.Scadenza, rivalutazione ? capitaleIniziale : r.Capitale});
        rivalutato.punti.push_back({r.Scadenza, r.Capitale + r.Rivalutazione});
        interessi.punti.push_back({r.Scadenza, maturati});
    }
    g.linee.push_back(capitale);
    if (rivalutazione)
        g.linee.push_back(rivalutato);
    g.linee.push_back(interessi);
    return g;
}

DatiGrafico gfGraficoIndici(const SerieIndici& serie, const QString& titolo)
{
    DatiGrafico g;
    g.titolo = titolo;
    g.titoloValori = QStringLiteral("Indice (base in vigore nel mese)");
    g.nomeSegni = QStringLiteral("Cambio di base");
    int base = 0;
    LineaGrafico linea{QStringLiteral("Indice"), {}, 0, true};
    for (const MeseIndice& m : serie.mesi) {
        // The months before a base's first month belong to the earlier bases.
        int baseMese = 0;
        for (const CambioBase& c : serie.cambiBase)
            if (c.decorrenza <= m.mese)
                ++baseMese;
        if (baseMese != base && !linea.punti.isEmpty()) {
            g.linee.push_back(linea);
            linea = LineaGrafico{linea.nome, {}, 0, false};
        }
        base = baseMese;
        linea.punti.push_back({m.mese, m.valore});
    }
    if (!linea.punti.isEmpty())
        g.linee.push_back(linea);
    for (const CambioBase& c : serie.cambiBase)
        if (!serie.mesi.isEmpty() && c.decorrenza > serie.mesi.first().mese && c.decorrenza <= serie.mesi.last().mese)
            g.segni.push_back(c.decorrenza);
    return g;
}

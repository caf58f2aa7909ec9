/*
 * Turns a field name into the value of a row, provided the layout of the rows has that field. The
 * layout picks one of three fixed name lists, and valore checks the row number and the name
 * against it before comparing names one by one to find the member. The list is the gate: a row has
 * members for both layouts, so without it a field the run never wrote would read as zero. A new
 * field needs its name in a list and its own branch in valore.
 */
#include "engine/DettaglioInteresse.h"

const QStringList& DettaglioInteresse::campi(Tracciato t)
{
    // Built once: every field read of every row asks for them.
    static const QStringList rivalutazione{
        QStringLiteral("ID_StampaDettaglio"), QStringLiteral("DescrizioneDecorrenza"), QStringLiteral("Decorrenza"),
        QStringLiteral("Scadenza"), QStringLiteral("IndiceDecorrenza"), QStringLiteral("IndiceScadenza"),
        QStringLiteral("CoefficienteDiRaccordo"), QStringLiteral("CoefficienteDiRivalutazione"), QStringLiteral("Tasso"),
        QStringLiteral("Capitale"),
        QStringLiteral("Rivalutazione"), QStringLiteral("Interesse"), QStringLiteral("Totali"),
        QStringLiteral("DiffGGDate"), QStringLiteral("DiffGGAnno")};
    // DiffGGDate comes before Capitale here but near the end of the other list, so a position in
    // one list means nothing in the other.
    static const QStringList interessi{QStringLiteral("ID_StampaDettaglio"), QStringLiteral("Decorrenza"),
                                       QStringLiteral("Scadenza"), QStringLiteral("Tasso"), QStringLiteral("DiffGGDate"),
                                       QStringLiteral("Capitale"), QStringLiteral("Interesse")};
    // With no layout the empty list makes valore refuse every name, even if rows were added.
    static const QStringList nessuno;
    switch (t) {
    case Tracciato::Rivalutazione:
        return rivalutazione;
    case Tracciato::Interessi:
        return interessi;
    case Tracciato::Nessuno:
        break;
    }
    return nessuno;
}

const QStringList& DettaglioInteresse::campi() const
{
    return campi(tracciato_);
}

QVariant DettaglioInteresse::valore(int riga, const QString& campo) const
{
    // The row number is checked before righe_ is indexed. Names match by exact case: "tasso" gives
    // an invalid QVariant, not 0.
    if (riga < 0 || riga >= righe_.size() || !campi().contains(campo))
        return QVariant();
    const RigaDettaglio& r = righe_[riga];
    if (campo == QLatin1String("ID_StampaDettaglio"))
        return r.ID_StampaDettaglio;
    if (campo == QLatin1String("DescrizioneDecorrenza"))
        return r.DescrizioneDecorrenza;
    if (campo == QLatin1String("Decorrenza"))
        return r.Decorrenza;
    if (campo == QLatin1String("Scadenza"))
        return r.Scadenza;
    if (campo == QLatin1String("IndiceDecorrenza"))
        return r.IndiceDecorrenza;
    if (campo == QLatin1String("IndiceScadenza"))
        return r.IndiceScadenza;
    if (campo == QLatin1String("CoefficienteDiRivalutazione"))
        return r.CoefficienteDiRivalutazione;
    if (campo == QLatin1String("CoefficienteDiRaccordo"))
        return r.CoefficienteDiRaccordo;
    if (campo == QLatin1String("Tasso"))
        return r.Tasso;
    if (campo == QLatin1String("Capitale"))
        return r.Capitale;
    if (campo == QLatin1String("Rivalutazione"))
        return r.Rivalutazione;
    if (campo == QLatin1String("Interesse"))
        return r.Interesse;
    if (campo == QLatin1String("Totali"))
        return r.Totali;
    if (campo == QLatin1String("DiffGGDate"))
        return r.DiffGGDate;
    if (campo == QLatin1String("DiffGGAnno"))
        return r.DiffGGAnno;
    // Reached only by a name that is in a list but has no branch above.
    return QVariant();
}

// The data commands at work: the update downloads need Qt Network, which corvatto-calc does
// not load; they run in corvatto-calc-report (ProgrammaReport.h).
#include "cli/ComandiDati.h"

#include "comune/Helpers.h"
#include "update/AggiornamentoBce.h"
#include "update/AggiornamentoIstat.h"
#include "update/StatoDati.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

// True only when all the bytes have gone out. The count is in UTF-8 bytes, not characters ("è" is
// one character and two bytes), and the flush matters because a full disk may show up only when
// the buffer is emptied.
bool scriviUscita(const QString& testo)
{
    const QByteArray dati = testo.toUtf8();
    return std::fwrite(dati.constData(), 1, static_cast<size_t>(dati.size()), stdout) == static_cast<size_t>(dati.size())
           && std::fflush(stdout) == 0;
}

// Turns the outcome of an update into the exit code. A failure goes to stderr, leaving standard
// output empty, and gives 1; a success prints its report and gives 0, or 1 when the report itself
// cannot be written.
int esitoAggiornamento(const EsitoAggiornamentoSerie& esito, const QString& cosa, int decimali)
{
    if (!esito.riuscito) {
        std::fprintf(stderr, "corvatto-calc: %d: %s\nL'archivio è rimasto com'era.\n", esito.errore.numero,
                     esito.errore.testo.toUtf8().constData());
        return 1;
    }
    return scriviUscita(esito.rapporto(cosa, decimali) + QLatin1Char('\n')) ? 0 : 1;
}

// An invalid date becomes a JSON null, so the key stays in the object and readers can rely on it.
QJsonValue data(const QDate& d)
{
    return d.isValid() ? QJsonValue(gfFormattaData(d)) : QJsonValue();
}

// Reads the state once and prints it as JSON or as text. A reading problem goes to stderr, so that
// whoever parses the output does not find a message mixed into it.
int statoDati(bool json)
{
    StatoDati stato;
    QString problema;
    if (!StatoDati::leggi(stato, problema)) {
        std::fprintf(stderr, "corvatto-calc: %s\n", problema.toUtf8().constData());
        return 1;
    }
    const bool vecchi = stato.indiciVecchi(QDate::currentDate());
    if (json) {
        QJsonArray tassi;
        for (const StatoDati::UltimoTasso& t : stato.tassi)
            tassi.append(QJsonObject{{QStringLiteral("Descrizione"), t.descrizione},
                                     {QStringLiteral("UltimaDecorrenza"), data(t.decorrenza)},
                                     {QStringLiteral("Tasso"), t.decorrenza.isValid() ? QJsonValue(t.tasso) : QJsonValue()}});
        // A figure is written only if the date it goes with is valid; otherwise it is null, since
        // a 0 would look like a real index or coefficient.
        const QJsonObject o{
            {QStringLiteral("UltimoMeseIndice"),
             stato.ultimoMeseIndice.isValid() ? QJsonValue(stato.ultimoMeseIndice.toString(QStringLiteral("yyyy-MM"))) : QJsonValue()},
            {QStringLiteral("DescrizioneUltimoMeseIndice"), stato.meseIndice()},
            {QStringLiteral("UltimoIndice"), stato.ultimoMeseIndice.isValid() ? QJsonValue(stato.ultimoIndice) : QJsonValue()},
            {QStringLiteral("IndiciVecchi"), vecchi},
            {QStringLiteral("UltimoRaccordo"), data(stato.ultimoRaccordo)},
            {QStringLiteral("CoefficienteUltimoRaccordo"),
             stato.ultimoRaccordo.isValid() ? QJsonValue(stato.coefficienteUltimoRaccordo) : QJsonValue()},
            {QStringLiteral("Tassi"), tassi}};
        return scriviUscita(QString::fromUtf8(QJsonDocument(o).toJson())) ? 0 : 1;
    }
    QStringList righe{gfTestoStatoIndici(stato) + (vecchi ? QStringLiteral("  (più di %1 mesi fa: aggiornare con aggiorna-istat)")
                                                                .arg(StatoDati::kMesiDiRitardoAmmessi)
                                                          : QString())};
    // The pattern cuts the trailing zeros, and the comma when nothing is left after it: 1,10000000
    // becomes 1,1 and 1,00000000 becomes 1.
    righe << (stato.ultimoRaccordo.isValid() ? QStringLiteral("Ultimo coefficiente di raccordo: %1 dal %2")
                                                   .arg(gfFormattaEsatto(gfEsattoDaDouble(stato.coefficienteUltimoRaccordo), 8, false).remove(QRegularExpression(QStringLiteral(",?0+$"))),
                                                        gfFormattaData(stato.ultimoRaccordo))
                                             : QStringLiteral("Ultimo coefficiente di raccordo: nessuno"));
    righe << QStringLiteral("Ultimo periodo di ogni tipologia di tasso:");
    // The longest description sets the column: with a longest of 12 characters, one of 6 gets 6
    // spaces before the two that separate the columns.
    int larghezza = 0;
    for (const StatoDati::UltimoTasso& t : stato.tassi)
        larghezza = std::max(larghezza, static_cast<int>(t.descrizione.size()));
    for (const StatoDati::UltimoTasso& t : stato.tassi)
        righe << QStringLiteral("  %1  %2").arg(t.descrizione.leftJustified(larghezza),
                                                t.decorrenza.isValid()
                                                    ? QStringLiteral("dal %1  %2").arg(gfFormattaData(t.decorrenza),
                                                                                        gfFormattaNumero(t.tasso, 2))
                                                    : QStringLiteral("nessun periodo"));
    return scriviUscita(righe.join(QLatin1Char('\n')) + QLatin1Char('\n')) ? 0 : 1;
}

}  // namespace

int gfEseguiComandoDati(const OpzioniDati& o, const Impostazioni& impostazioni)
{
    if (o.comando == kComandoStatoDati)
        return statoDati(o.json);
    if (o.comando == kComandoAggiornaIstat) {
        RichiestaIstat r = RichiestaIstat::daImpostazioni(impostazioni);
        // An address given on the command line replaces the one from the settings, for this
        // request alone.
        if (!o.url.isEmpty())
            r.indirizzo = o.url;
        r.fino = o.fino;
        return esitoAggiornamento(AggiornamentoIstat(r).esegui(), QStringLiteral("Indici ISTAT"), 2);
    }
    // Whatever is neither the state nor the ISTAT update ends here, so a new command needs its own
    // branch above.
    RichiestaBce r = RichiestaBce::daImpostazioni(impostazioni);
    if (!o.url.isEmpty())
        r.indirizzo = o.url;
    return esitoAggiornamento(AggiornamentoBce(r).esegui(), QStringLiteral("Tasso BCE"), 2);
}

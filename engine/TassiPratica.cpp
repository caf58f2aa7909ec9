/*
 * Picks the interest rates for a file and records in words their source and the rule that led to
 * them. gfCaricaTassiPratica first has caricaScelta load the chosen series, then looks at the date
 * of the judicial claim to decide whether a second series takes over from that day. The reading
 * helpers put the reason for a refusal in `rifiuto` and return false, which each caller passes up.
 * `tassi` is filled along the way, so it is to be used only when the result is true.
 */
#include "engine/TassiPratica.h"

#include "comune/Helpers.h"
#include "comune/Messaggi.h"
#include "engine/FonteDati.h"

QString gfTestoTassoPratica(const Esatto& v)
{
    return gfFormattaEsatto(v, 2) + QStringLiteral(" %");
}

namespace {

bool rifiuta(EsitoElabora& rifiuto, int numero, const QString& testo)
{
    rifiuto = EsitoElabora{false, numero, testo};
    return false;
}

// A table that could not be read stops the calculation, naming it.
bool rifiutaDati(EsitoElabora& rifiuto, const QString& errore)
{
    // The error is cut at its first colon: "Tassi: lettura: fallita" gives "Tassi" and "lettura:
    // fallita". Without a colon the whole text is the first part and the second is empty.
    return rifiuta(rifiuto, 1230,
                   gfTestoRisorsa(1230).arg(errore.section(QLatin1Char(':'), 0, 0), errore.section(QLatin1Char(':'), 1).trimmed()));
}

// An id of 0 means that the archive lacks the type and is refused before any reading; a type that
// exists but has no periods gets its own refusal. `cosa` serves only the messages.
bool leggiTipo(FonteDati& fonte, int32_t id, const QString& cosa, SerieTasso& serie, EsitoElabora& rifiuto)
{
    if (id == 0)
        return rifiuta(rifiuto, kPraticaTasso, QStringLiteral("Tipologia di tasso non presente in archivio: ") + cosa + QLatin1Char('.'));
    QString errore;
    if (!fonte.tassiDelTipo(id, serie.periodi, errore))
        return rifiutaDati(rifiuto, errore);
    if (serie.periodi.vuoto())
        return rifiuta(rifiuto, 1223, QStringLiteral("Non sono stati inseriti tassi per la tipologia ") + cosa + QLatin1Char('.'));
    return true;
}

bool leggiLegali(FonteDati& fonte, SerieTasso& serie, EsitoElabora& rifiuto)
{
    QString errore;
    const PeriodiTasso* legali = fonte.tassiLegali(errore);
    // A null pointer is the sign of a failed reading, with the reason in `errore`.
    if (!legali)
        return rifiutaDati(rifiuto, errore);
    serie.periodi = *legali;
    serie.legale = true;
    return true;
}

// The series chosen for the file; `convenzionale` when the parties agreed the rate.
bool caricaScelta(const RichiestaPratica& r, FonteDati& fonte, SerieTasso& s, bool& convenzionale, EsitoElabora& rifiuto)
{
    const Pratica& p = r.pratica;
    convenzionale = false;
    // A late-payment type picked from the archive's list is the late-payment rate.
    SceltaTassoPratica scelta = p.tasso;
    // The test on 0 is needed because `idMoratori` is 0 too when the archive lacks that type: an
    // unset id would match it and pass for the late-payment rate. A match also keeps
    // `convenzionale` false, so the rule on judicial claims can still apply to a type picked from
    // the list.
    if (scelta == SceltaTassoPratica::TipoArchivio && p.idTassoInteresse != 0) {
        if (p.idTassoInteresse == r.idMoratori)
            scelta = SceltaTassoPratica::Moratori;
        else if (p.idTassoInteresse == r.idMoratoriFino2012)
            scelta = SceltaTassoPratica::MoratoriFino2012;
    }
    switch (scelta) {
    case SceltaTassoPratica::Legale:
        s.descrizione = QStringLiteral("Interesse legale");
        s.fonte = QStringLiteral("tassi legali dell'archivio (art. 1284 c.1 c.c., decreti del Ministero dell'economia)");
        return leggiLegali(fonte, s, rifiuto);
    case SceltaTassoPratica::Moratori:
        s.descrizione = QStringLiteral("Moratori D.Lgs. 231/2002");
        s.fonte = QStringLiteral("tassi moratori dell'archivio per le transazioni dopo il 31/12/2012 "
                                 "(tasso di riferimento BCE + 8 punti, art. 5 D.Lgs. 231/2002)");
        s.moratori = true;
        return leggiTipo(fonte, r.idMoratori, QStringLiteral("moratori D.Lgs. 231/2002 dopo il 31/12/2012"), s, rifiuto);
    case SceltaTassoPratica::MoratoriFino2012:
        s.descrizione = QStringLiteral("Moratori D.Lgs. 231/2002 fino al 2012");
        s.fonte = QStringLiteral("tassi moratori dell'archivio per le transazioni fino al 31/12/2012 "
                                 "(tasso di riferimento BCE + 7 punti, art. 5 D.Lgs. 231/2002)");
        s.moratori = true;
        return leggiTipo(fonte, r.idMoratoriFino2012, QStringLiteral("moratori D.Lgs. 231/2002 fino al 31/12/2012"), s, rifiuto);
    case SceltaTassoPratica::TipoArchivio:
        // The description falls back to a generic one first, because the source text and any
        // refusal quote it.
        s.descrizione = p.descrizioneTipo.isEmpty() ? QStringLiteral("Tasso convenzionale") : p.descrizioneTipo;
        s.fonte = QStringLiteral("periodi della tipologia \"%1\" dell'archivio").arg(s.descrizione);
        convenzionale = true;
        return leggiTipo(fonte, p.idTassoInteresse, QLatin1Char('"') + s.descrizione + QLatin1Char('"'), s, rifiuto);
    case SceltaTassoPratica::Fisso:
        // Both ends are accepted: 0 is a valid agreed rate, and so is 100.
        if (sgn(p.tassoFisso) < 0 || p.tassoFisso > 100)
            return rifiuta(rifiuto, kPraticaTasso, QStringLiteral("Tasso fisso non valido (da 0 a 100)."));
        // No periods are loaded for a fixed rate: who reads the series must look at `fisso` before
        // `periodi`.
        s.fisso = true;
        s.tassoFisso = p.tassoFisso;
        s.descrizione = QStringLiteral("Tasso fisso");
        s.fonte = QStringLiteral("tasso fisso convenuto dalle parti: ") + gfTestoTassoPratica(p.tassoFisso);
        convenzionale = true;
        return true;
    }
    return true;
}

}  // namespace

bool gfCaricaTassiPratica(const RichiestaPratica& r, FonteDati& fonte, TassiPratica& tassi, EsitoElabora& rifiuto)
{
    bool convenzionale = false;
    if (!caricaScelta(r, fonte, tassi.scelta, convenzionale, rifiuto))
        return false;

    // Art. 1284 c.4 c.c.: from the judicial claim the late-payment rate, unless the parties
    // agreed the rate; a claim before the rule came into force changes nothing.
    const QDate domanda = r.pratica.domandaGiudiziale;
    // No valid claim date means no claim: the chosen series holds for the whole span and no rule
    // is noted.
    if (!domanda.isValid())
        return true;
    const QString data = gfFormattaData(domanda);
    // The comparison is strict, so a claim made on the very day the rule starts falls under it.
    // This test precedes the one on agreed rates: an early claim gets this explanation whatever
    // the rate.
    if (domanda < gfInizioArt1284Comma4()) {
        tassi.regole << QStringLiteral("Domanda giudiziale del %1, anteriore all'11/12/2014: l'art. 1284 c.4 c.c. non "
                                       "si applica e il tasso resta quello scelto.")
                            .arg(data);
        return true;
    }
    // True for a fixed rate and for an archive type not recognised as a late-payment one; the
    // claim is noted but no second series is created.
    if (convenzionale) {
        tassi.regole << QStringLiteral("Domanda giudiziale del %1: il tasso convenuto dalle parti resta in vigore "
                                       "(l'art. 1284 c.4 c.c. vale quando le parti non ne hanno determinato la misura).")
                            .arg(data);
        return true;
    }
    // The second series is created only here, so on success its presence means that the rate
    // changes with the claim. A file already on late-payment rates comes through here as well,
    // including one on the rates up to 2012, which moves to the later type from the claim on.
    SerieTasso& g = tassi.giudiziale.emplace();
    g.descrizione = QStringLiteral("Art. 1284 c.4 c.c.: moratori D.Lgs. 231/2002");
    g.fonte = QStringLiteral("tassi moratori dell'archivio per le transazioni dopo il 31/12/2012 "
                             "(tasso di riferimento BCE + 8 punti), dal giorno della domanda giudiziale");
    g.moratori = true;
    if (!leggiTipo(fonte, r.idMoratori, QStringLiteral("moratori D.Lgs. 231/2002 dopo il 31/12/2012"), g, rifiuto))
        return false;
    // The date and the note are set after the reading, so neither announces a series that could
    // not be loaded.
    tassi.domanda = domanda;
    tassi.regole << QStringLiteral("Domanda giudiziale del %1: da quel giorno si applica il tasso moratorio del "
                                   "D.Lgs. 231/2002 per le transazioni dopo il 31/12/2012 (art. 1284 c.4 c.c.).")
                        .arg(data);
    return true;
}

/*
 * Revalues a severance fund by splitting it into shares: the fund less the year's advances,
 * carried to the reference date, and one share per advance, carried to its payment date.
 * gfRivalutaTfr checks the request, builds the shares, has rivalutaQuota fill each of them in,
 * then taxes the sum. The result grows in a local object and is handed over only at the end, so a
 * refusal leaves the caller's result as it was and the reason in `errore`.
 */
#include "engine/RivalutazioneTfr.h"

#include "comune/Helpers.h"

int gfMesiTfr(const QDate& data)
{
    // 14 January gives 0, 15 January gives 1, 31 December gives 11 + 1 = 12.
    return data.month() - 1 + (data.day() >= 15 ? 1 : 0);
}

Esatto gfAliquotaImpostaTfr()
{
    return gfFrazione(17, 100);
}

namespace {

bool rivalutaQuota(IndiciFoi& indici, QuotaTfr& quota, int decimali, QString& errore)
{
    quota.mesi = gfMesiTfr(quota.al);
    quota.rivalutazione = 0;
    // Before the 15th of January no month has passed: nothing to revalue yet.
    if (quota.mesi == 0)
        return true;
    // The count of months is also the number of the last month counted: a share to 10 April has 3
    // months and asks for the coefficient of March.
    if (!gfCoefficienteTfr(indici, QDate(quota.al.year(), quota.mesi, 1), quota.coefficiente, errore))
        return false;
    // The coefficient is a percentage: 1,000 at 1.5 gives 15. Each share is rounded by itself, so
    // the printed shares add up to the total.
    quota.rivalutazione = gfArrotondaEsatto(quota.importo * quota.coefficiente.coefficiente / 100, decimali);
    return true;
}

}  // namespace

bool gfRivalutaTfr(IndiciFoi& indici, const RichiestaTfr& richiesta, RisultatoTfr& risultato, QString& errore)
{
    if (!richiesta.al.isValid()) {
        errore = QStringLiteral("Data di riferimento non valida.");
        return false;
    }
    if (sgn(richiesta.fondo) <= 0) {
        errore = QStringLiteral("Il fondo al 31/12 deve essere maggiore di zero.");
        return false;
    }
    const QDate inizioAnno(richiesta.al.year(), 1, 1);
    RisultatoTfr r;
    for (const AnticipoTfr& a : richiesta.anticipi) {
        if (!a.data.isValid() || a.data < inizioAnno || a.data > richiesta.al) {
            errore = QStringLiteral("L'anticipo del %1 non cade tra il %2 e il %3: ogni anticipo va pagato nell'anno della "
                                    "rivalutazione, non dopo la data di riferimento.")
                         .arg(gfFormattaData(a.data), gfFormattaData(inizioAnno), gfFormattaData(richiesta.al));
            return false;
        }
        if (sgn(a.importo) <= 0) {
            errore = QStringLiteral("L'anticipo del %1 deve essere maggiore di zero.").arg(gfFormattaData(a.data));
            return false;
        }
        r.anticipi += a.importo;
    }
    // Advances equal to the fund are accepted: the residual share is then 0 and still listed.
    if (r.anticipi > richiesta.fondo) {
        errore = QStringLiteral("Gli anticipi (%1) superano il fondo al 31/12 (%2).")
                     .arg(gfFormattaEsatto(r.anticipi, richiesta.decimali), gfFormattaEsatto(richiesta.fondo, richiesta.decimali));
        return false;
    }

    QuotaTfr residuo;
    residuo.descrizione = r.anticipi == 0 ? QStringLiteral("Fondo al 31/12/%1").arg(richiesta.al.year() - 1)
                                          : QStringLiteral("Fondo al 31/12/%1 al netto degli anticipi").arg(richiesta.al.year() - 1);
    residuo.al = richiesta.al;
    residuo.importo = richiesta.fondo - r.anticipi;
    r.quote.push_back(residuo);
    for (const AnticipoTfr& a : richiesta.anticipi) {
        QuotaTfr q;
        q.descrizione = QStringLiteral("Anticipo del %1").arg(gfFormattaData(a.data));
        q.al = a.data;
        q.importo = a.importo;
        r.quote.push_back(q);
    }
    for (QuotaTfr& q : r.quote) {
        if (!rivalutaQuota(indici, q, richiesta.decimali, errore))
            return false;
        r.rivalutazione += q.rivalutazione;
        // With no month counted the coefficient was not computed, so its flag is not looked at.
        r.indiceInCalo = r.indiceInCalo || (q.mesi > 0 && q.coefficiente.indiceInCalo);
    }
    // Taxed once on the sum, not share by share: 100.01 gives 17.0017, rounded to 17.00 with two
    // decimals, and a net of 83.01.
    r.imposta = gfArrotondaEsatto(r.rivalutazione * gfAliquotaImpostaTfr(), richiesta.decimali);
    r.rivalutazioneNetta = r.rivalutazione - r.imposta;
    // The advances leave the fund, but what they earned until they were paid stays in it: 10,000
    // less 2,000 plus a net 83 gives 8,083.
    r.fondoRivalutato = richiesta.fondo - r.anticipi + r.rivalutazioneNetta;
    risultato = std::move(r);
    return true;
}

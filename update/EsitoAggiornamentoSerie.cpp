/*
 * Builds the report as a list of lines joined at the end: a summary sentence first, then a section
 * for each list that is not empty. The counts come from the lists themselves, except `invariati`,
 * for which no values are kept. revisioniApplicate changes the wording of both the summary and the
 * revisions section, so it has to be set before the call.
 */
#include "update/EsitoAggiornamentoSerie.h"

#include <QStringList>
#include <algorithm>

QString EsitoAggiornamentoSerie::rapporto(const QString& cosa, int decimali) const
{
    QStringList righe;
    const auto numero = [decimali](const Esatto& v) { return gfFormattaEsatto(v, decimali); };
    const auto quanti = [](qsizetype n, const char* uno, const char* molti) {
        return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? uno : molti));
    };
    // With one value added and 12 unchanged this reads "Indici ISTAT: 1 aggiunto, 12 già in
    // archivio"; zero takes the plural form.
    QString esito = QStringLiteral("%1: %2, %3 già in archivio").arg(cosa, quanti(aggiunti.size(), "aggiunto", "aggiunti")).arg(invariati);
    // Two refused revisions give ", 2 rivisti dalla fonte (non sostituiti)"; one accepted gives ",
    // 1 rivisto dalla fonte (sostituito)".
    if (!rivisti.isEmpty())
        esito += QStringLiteral(", %1 dalla fonte (%2%3)")
                     .arg(quanti(rivisti.size(), "rivisto", "rivisti"))
                     .arg(revisioniApplicate ? QString() : QStringLiteral("non "))
                     .arg(rivisti.size() == 1 ? QStringLiteral("sostituito") : QStringLiteral("sostituiti"));
    if (!scartate.isEmpty())
        esito += QStringLiteral(", ") + quanti(scartate.size(), "riga non usata", "righe non usate");
    righe << esito + QLatin1Char('.');
    if (!aggiunti.isEmpty()) {
        righe << QStringLiteral("Aggiunti:");
        for (const ValoreSerie& v : aggiunti)
            righe << QStringLiteral("  %1  %2").arg(v.periodo, numero(v.valore));
    }
    if (!rivisti.isEmpty()) {
        righe << (revisioniApplicate ? QStringLiteral("Rivisti dalla fonte e sostituiti:")
                                     : QStringLiteral("Rivisti dalla fonte, lasciati come erano in archivio:"));
        for (const ValoreRivisto& v : rivisti)
            righe << QStringLiteral("  %1  in archivio %2, dalla fonte %3").arg(v.periodo, numero(v.inArchivio), numero(v.nuovo));
    }
    if (!scartate.isEmpty()) {
        righe << QStringLiteral("Righe della risposta non usate:");
        // Sorted on a copy because the method is const. The stable sort keeps the recorded order
        // when several entries share a row number.
        QVector<RigaScartata> inOrdine = scartate;
        std::stable_sort(inOrdine.begin(), inOrdine.end(), [](const RigaScartata& a, const RigaScartata& b) { return a.riga < b.riga; });
        for (const RigaScartata& s : inOrdine)
            righe << QStringLiteral("  riga %1 (%2): %3")
                         .arg(s.riga)
                         .arg(s.periodo.isEmpty() ? QStringLiteral("senza periodo") : s.periodo, s.motivo);
    }
    return righe.join(QLatin1Char('\n'));
}

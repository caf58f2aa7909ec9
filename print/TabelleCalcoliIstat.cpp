/*
 * Turns the results of the ISTAT calculations into tables of typed cells, and any such table into
 * aligned text. Each table function passes its headers and a row-making lambda to tabellaConRighe,
 * then adds the notes: summary figures, method, warnings and, last, the bases of the indices. To
 * name the bases it gathers the months whose indices the rows print and gives them to notaBasi,
 * which asks the archive. The results arrive already calculated; the archive is read only for the
 * bases and for the index behind the historical coefficients. A lambda must return its cells in
 * the order of the headers, since nothing here checks that they match.
 */
#include "print/TabelleCalcoliIstat.h"

#include "comune/Helpers.h"
#include "engine/CodiciCalcolo.h"
#include "print/BasiIndice.h"

#include <algorithm>

namespace {

using Riga = QList<CellaEsportazione>;

CellaEsportazione testo(const QString& t)
{
    return CellaEsportazione::daTesto(t);
}

CellaEsportazione numero(const Esatto& v, int decimali)
{
    return CellaEsportazione::daNumero(v, decimali);
}

// The decimals come from the value of the index, so callers need not know how its base is
// published.
CellaEsportazione indice(const Esatto& v)
{
    return CellaEsportazione::daNumero(v, IndiciFoi::decimaliIndice(v));
}

// A linking coefficient with the decimals it has (1,214; 1,0009; 1,78516636), at least three.
CellaEsportazione raccordo(const Esatto& v)
{
    return CellaEsportazione::daNumero(v, gfDecimaliNecessari(v, 3, 8));
}

CellaEsportazione importo(const Esatto& v, int decimali)
{
    return CellaEsportazione::daImporto(v, decimali);
}

CellaEsportazione percento(const Esatto& v, int decimali)
{
    return CellaEsportazione::daPercento(v, decimali);
}

CellaEsportazione cellaMese(const QDate& m)
{
    return CellaEsportazione::daMese(m);
}

QString mese(const QDate& m)
{
    return gfMeseEAnno(m);
}

// Percent of a share held as a fraction, with the decimals it has (75, 100, 62,5).
CellaEsportazione quota(const Esatto& frazione)
{
    // The local name hides the helper percento() inside this function, hence the direct call to
    // daPercento below. A share of 0,75 becomes 75 with no decimals, 0,625 becomes 62,5 with one.
    const Esatto percento = frazione * 100;
    return CellaEsportazione::daPercento(percento, gfDecimaliNecessari(percento, 0, 2));
}

// Every table of these calculations: its title, its headers and one row per element of
// `elenco`, as `faiRiga` makes it. The notes are each table's own.
template <typename Elenco, typename FaiRiga>
TabellaEsportazione tabellaConRighe(const QString& titolo, const QStringList& intestazione, const Elenco& elenco,
                                    FaiRiga faiRiga)
{
    // An empty list leaves a table with title and headers but no rows; the text output below copes
    // with that.
    TabellaEsportazione t;
    t.titolo = titolo;
    t.intestazione = intestazione;
    for (const auto& elemento : elenco)
        t.righe.push_back(faiRiga(elemento));
    return t;
}

// The bases of the indices a table prints, so that each printed index says what it measures.
void notaBasi(TabellaEsportazione& t, FonteDati& fonte, const QVector<QDate>& mesi)
{
    // The callers may repeat a month, as when every row starts from the same December. With no
    // base to name the note is left out.
    const QString basi = gfBasiDegliIndici(fonte, kIndiceCostoVita, mesi);
    if (!basi.isEmpty())
        t.note << qMakePair(QStringLiteral("Basi degli indici"), QStringLiteral("indici ISTAT FOI in %1.").arg(basi));
}

// Both ends of a comparison are needed, because the two indices may be in different bases: that is
// what the linking coefficient bridges.
QVector<QDate> mesiConfronto(const ConfrontoIndici& c)
{
    return {c.da, c.a};
}

// Shared by rent and maintenance allowance, where a fall means no increase at all. The severance
// tables have their own wording, since their fixed part is still due.
const QString kNotaCalo = QStringLiteral(
    "Indice in diminuzione: la variazione negativa non si applica (aumento pari a zero).");

}  // namespace

TabellaEsportazione gfTabellaCoefficientiTfr(FonteDati& fonte, const QVector<CoefficienteTfr>& coefficienti)
{
    // The year of the first month names the title, the sheet and the December column, so the list
    // is expected to cover a single year. The test avoids front() on an empty list, which is not
    // allowed; the year is then 0.
    const int anno = coefficienti.isEmpty() ? 0 : coefficienti.front().mese.year();
    TabellaEsportazione t = tabellaConRighe(
        QStringLiteral("Coefficienti di rivalutazione TFR %1").arg(anno),
        {QStringLiteral("Mese"), QStringLiteral("Indice dicembre %1").arg(anno - 1), QStringLiteral("Indice del mese"),
         QStringLiteral("Raccordo"), QStringLiteral("Variazione %"), QStringLiteral("Quota fissa %"),
         QStringLiteral("75 % variazione"), QStringLiteral("Coefficiente %")},
        coefficienti, [](const CoefficienteTfr& c) {
            // Worked by the method in the notes: for March the fixed part is 1,5 × 3 / 12 = 0,375;
            // an index up from 120,0 to 121,2 in one base varies by 1 %, of which 75 % is 0,75;
            // the coefficient is 1,125.
            return Riga{cellaMese(c.mese), indice(c.confronto.indiceDa), indice(c.confronto.indiceA),
                        raccordo(c.confronto.raccordo), numero(c.variazione, 6), numero(c.quotaFissa, 6),
                        numero(c.quotaVariabile, 6), numero(c.coefficiente, 6)};
        });
    t.foglio = QStringLiteral("Coefficienti TFR %1").arg(anno);
    // A single month below December is enough for the note, which speaks only of the months
    // concerned.
    const bool calo = std::any_of(coefficienti.cbegin(), coefficienti.cend(),
                                  [](const CoefficienteTfr& c) { return c.indiceInCalo; });
    t.note << qMakePair(QStringLiteral("Metodo"),
                        QStringLiteral("art. 2120 c.c.: 1,5 % fisso per mese/12 più il 75 % dell'aumento dell'indice ISTAT FOI "
                                       "rispetto a dicembre dell'anno precedente; arrotondamento a 6 decimali."));
    if (calo)
        t.note << qMakePair(QStringLiteral("Nota"),
                            QStringLiteral("Nei mesi con indice inferiore a dicembre la quota variabile è pari a zero."));
    // December and the month of every row, so that a change of base within the year is named too.
    QVector<QDate> mesi;
    for (const CoefficienteTfr& c : coefficienti)
        mesi << mesiConfronto(c.confronto);
    notaBasi(t, fonte, mesi);
    return t;
}

TabellaEsportazione gfTabellaRivalutazioneTfr(FonteDati& fonte, const RichiestaTfr& richiesta, const RisultatoTfr& r)
{
    // Applies to amounts only; coefficients keep the six decimals of the method.
    const int d = richiesta.decimali;
    // The indices and the linking coefficient behind each share's coefficient, so that the
    // reader recomputes it as the table of the year's coefficients does.
    TabellaEsportazione t = tabellaConRighe(
        QStringLiteral("Rivalutazione del fondo TFR al %1").arg(gfFormattaData(richiesta.al)),
        {QStringLiteral("Quota"), QStringLiteral("Importo"), QStringLiteral("Rivalutata al"), QStringLiteral("Mesi"),
         QStringLiteral("Mese indice"), QStringLiteral("Indice dicembre %1").arg(richiesta.al.year() - 1),
         QStringLiteral("Indice del mese"), QStringLiteral("Raccordo"), QStringLiteral("Coefficiente %"),
         QStringLiteral("Rivalutazione")},
        r.quote, [d](const QuotaTfr& q) {
            // A share with zero months has no index month to show. Its index columns get a dash
            // and its coefficient is printed as 0 without reading the one in the share.
            const bool mesi = q.mesi > 0;
            const CellaEsportazione manca = testo(QStringLiteral("-"));
            return Riga{testo(q.descrizione), numero(q.importo, d), CellaEsportazione::daData(q.al), numero(q.mesi, 0),
                        mesi ? cellaMese(q.coefficiente.mese) : manca,
                        mesi ? indice(q.coefficiente.confronto.indiceDa) : manca,
                        mesi ? indice(q.coefficiente.confronto.indiceA) : manca,
                        mesi ? raccordo(q.coefficiente.confronto.raccordo) : manca,
                        numero(mesi ? q.coefficiente.coefficiente : Esatto(0), 6), numero(q.rivalutazione, d)};
        });
    // The date has dashes here because a spreadsheet does not accept a slash in the name of a
    // sheet.
    t.foglio = QStringLiteral("TFR al %1").arg(richiesta.al.toString(QStringLiteral("dd-MM-yyyy")));
    t.note << qMakePair(QStringLiteral("Fondo al 31/12/%1").arg(richiesta.al.year() - 1), importo(richiesta.fondo, d));
    // The request decides whether the line appears, the result gives the total.
    if (!richiesta.anticipi.isEmpty())
        t.note << qMakePair(QStringLiteral("Anticipi"), importo(r.anticipi, d));
    // The lines follow the calculation. With the labels' 17 %, a revaluation of 125,00 bears a tax
    // of 21,25 and leaves 103,75 net to add to the fund.
    t.note << qMakePair(QStringLiteral("Rivalutazione"), importo(r.rivalutazione, d))
           << qMakePair(QStringLiteral("Imposta sostitutiva 17 %"), importo(r.imposta, d))
           << qMakePair(QStringLiteral("Rivalutazione netta"), importo(r.rivalutazioneNetta, d))
           << qMakePair(QStringLiteral("Fondo rivalutato netto"), importo(r.fondoRivalutato, d))
           << qMakePair(QStringLiteral("Metodo"),
                        QStringLiteral("il fondo al netto degli anticipi è rivalutato fino alla data di riferimento, ogni "
                                       "anticipo fino alla data del pagamento; la frazione di mese conta come mese intero "
                                       "da 15 giorni in su."));
    t.note << qMakePair(QStringLiteral("Coefficiente"),
                        QStringLiteral("1,5 % × mesi / 12 + 75 % × (indice del mese / indice di dicembre × raccordo − 1) × "
                                       "100, arrotondato a 6 decimali (art. 2120 c.c.)."));
    // The flag belongs to the whole result, so one note serves all the shares.
    if (r.indiceInCalo)
        t.note << qMakePair(QStringLiteral("Nota"),
                            QStringLiteral("Indice inferiore a dicembre: quota variabile pari a zero (solo la quota fissa)."));
    // Same test as for the dashes in the rows: a share without months prints no index, so it has
    // no base to declare.
    QVector<QDate> mesi;
    for (const QuotaTfr& q : r.quote)
        if (q.mesi > 0)
            mesi << mesiConfronto(q.coefficiente.confronto);
    notaBasi(t, fonte, mesi);
    return t;
}

TabellaEsportazione gfTabellaCanone(FonteDati& fonte, const RichiestaCanone& richiesta, const RisultatoCanone& r)
{
    // Zero decimals stands for amounts in lire: the method note then says the rent is rounded
    // "alla lira", otherwise "al centesimo".
    const int d = richiesta.decimali;
    TabellaEsportazione t = tabellaConRighe(
        QStringLiteral("Aggiornamento ISTAT del canone"),
        {QStringLiteral("Dal mese"), QStringLiteral("Al mese"), QStringLiteral("Indice iniziale"),
         QStringLiteral("Indice finale"), QStringLiteral("Raccordo"), QStringLiteral("Variazione %"), QStringLiteral("Aumento %")},
        r.periodi, [](const PeriodoCanone& p) {
            // The variation has one decimal, as published, and the increase three, enough for a
            // share in whole percent: 1,3 × 75 % = 0,975.
            return Riga{cellaMese(p.confronto.da), cellaMese(p.confronto.a), indice(p.confronto.indiceDa),
                        indice(p.confronto.indiceA), raccordo(p.confronto.raccordo), numero(p.variazione, 1),
                        numero(p.aumento, 3)};
        });
    // The share is turned into text because it goes inside a sentence. Both values are given to a
    // single arg() call, which replaces the markers in one pass, so a percent sign in the inserted
    // text cannot be taken for a marker.
    t.note << qMakePair(QStringLiteral("Canone"), importo(richiesta.canone, d))
           << qMakePair(QStringLiteral("Aggiornamento"),
                        QStringLiteral("%1, %2 della variazione").arg(richiesta.biennale ? QStringLiteral("biennale")
                                                                                        : QStringLiteral("annuale"),
                                                                     gfTestoCellaVideo(quota(richiesta.quota))))
           << qMakePair(QStringLiteral("Variazione ISTAT"), percento(r.variazione, 1))
           << qMakePair(QStringLiteral("Aumento"), percento(r.aumento, 3))
           << qMakePair(QStringLiteral("Nuovo canone"), importo(r.nuovoCanone, d))
           << qMakePair(QStringLiteral("Differenza"), importo(r.differenza, d))
           << qMakePair(QStringLiteral("Riferimenti"),
                        QStringLiteral("art. 32 L. 392/1978: aggiornamento del canone su richiesta del locatore, in "
                                       "base alla variazione dell'indice ISTAT FOI, nella quota pattuita."));
    // The start month and the date of the request are printed together or not at all: an invalid
    // start date leaves the note out.
    if (r.decorrenza.isValid())
        t.note << qMakePair(QStringLiteral("Decorrenza"),
                            QStringLiteral("dal mese di %1 (mese successivo alla richiesta del %2); nessun arretrato per i mesi "
                                           "precedenti la richiesta")
                                .arg(mese(r.decorrenza), gfFormattaData(richiesta.richiesta)));
    // The method of every update, a plain one too: each figure of the table recomputed.
    t.note << qMakePair(QStringLiteral("Metodo"),
                        QStringLiteral("variazione = (indice finale / indice iniziale × raccordo − 1) × 100, a un decimale "
                                       "come pubblicata dall'ISTAT, con l'indice iniziale dello stesso mese %1; aumento = "
                                       "variazione × %2 (nessun aumento se l'indice è sceso); nuovo canone = canone × (1 + "
                                       "aumento / 100), arrotondato %3.")
                            .arg(richiesta.biennale ? QStringLiteral("di due anni prima") : QStringLiteral("dell'anno prima"),
                                 gfTestoCellaVideo(quota(richiesta.quota)),
                                 d == 0 ? QStringLiteral("alla lira") : QStringLiteral("al centesimo")));
    // More than one period means that updates were missed. The variations are added, not
    // compounded: with 1,3 and 2,0 at 75 % the increase is 2,475 %, and 1.000,00 becomes 1.024,75,
    // where compounding would give 1.024,90.
    if (r.periodi.size() > 1)
        t.note << qMakePair(QStringLiteral("Richiesta tardiva"),
                            QStringLiteral("somma delle variazioni di ogni periodo applicata al canone originario "
                                           "(variazione assoluta)."));
    if (r.indiceInCalo)
        t.note << qMakePair(QStringLiteral("Nota"), kNotaCalo);
    // Every period has its own pair of months, and a late request may span a change of base.
    QVector<QDate> mesi;
    for (const PeriodoCanone& p : r.periodi)
        mesi << mesiConfronto(p.confronto);
    notaBasi(t, fonte, mesi);
    return t;
}

TabellaEsportazione gfTabellaAssegno(FonteDati& fonte, const RichiestaAssegno& richiesta, const RisultatoAssegno& r)
{
    // Used for the money columns and the summary; variations and increases keep one and three
    // decimals.
    const int d = richiesta.decimali;
    // Each year's change from the index of its first month and of the same month a year
    // before, with the linking coefficient between their bases.
    TabellaEsportazione t = tabellaConRighe(
        QStringLiteral("Adeguamento ISTAT dell’assegno di mantenimento"),
        {QStringLiteral("Dal mese"), QStringLiteral("Al mese"), QStringLiteral("Indice un anno prima"),
         QStringLiteral("Indice del mese"), QStringLiteral("Raccordo"), QStringLiteral("Variazione %"),
         QStringLiteral("Aumento %"), QStringLiteral("Assegno"), QStringLiteral("Mesi"), QStringLiteral("Differenza mensile"),
         QStringLiteral("Arretrati")},
        r.anni, [d](const AnnoAssegno& a) {
            // A year without an update has no comparison behind it, so its five index and
            // percentage columns show a dash. The allowance, the months and the arrears are
            // printed all the same.
            const CellaEsportazione manca = testo(QStringLiteral("-"));
            return Riga{cellaMese(a.da), cellaMese(a.a), a.aggiornato ? indice(a.confronto.indiceDa) : manca,
                        a.aggiornato ? indice(a.confronto.indiceA) : manca,
                        a.aggiornato ? raccordo(a.confronto.raccordo) : manca,
                        a.aggiornato ? numero(a.variazione, 1) : manca, a.aggiornato ? numero(a.aumento, 3) : manca,
                        numero(a.assegno, d), numero(a.mesi, 0), numero(a.differenza, d), numero(a.arretrati, d)};
        });
    // Shorter than the title, which exceeds the 31 characters Excel allows in the name of a sheet.
    t.foglio = QStringLiteral("Assegno di mantenimento");
    // The updates compound, but the arrears are measured against the original amount. At full
    // share, 500,00 rising by 2,0 % is 510,00, or 120,00 of arrears over twelve months; a further
    // 1,0 % gives 515,10 and 12 × 15,10 = 181,20 more, 301,20 in all.
    t.note << qMakePair(QStringLiteral("Assegno del provvedimento"), importo(richiesta.importo, d))
           << qMakePair(QStringLiteral("Quota della variazione"), quota(richiesta.quota))
           << qMakePair(QStringLiteral("Assegno aggiornato"), importo(r.assegno, d))
           << qMakePair(QStringLiteral("Arretrati"), importo(r.arretrati, d))
           << qMakePair(QStringLiteral("Metodo"),
                        QStringLiteral("ogni anno l'assegno in vigore cresce della variazione annua dell'indice ISTAT FOI "
                                       "(come pubblicata, a un decimale): indice del mese da cui vale l'aggiornamento / "
                                       "indice dello stesso mese dell'anno prima × raccordo − 1; gli arretrati sono le "
                                       "differenze rispetto all'importo originario, mese per mese."));
    if (r.indiceInCalo)
        t.note << qMakePair(QStringLiteral("Nota"), kNotaCalo);
    // Only the updated years print indices, so only their months count for the bases.
    QVector<QDate> mesi;
    for (const AnnoAssegno& a : r.anni)
        if (a.aggiornato)
            mesi << mesiConfronto(a.confronto);
    notaBasi(t, fonte, mesi);
    return t;
}

TabellaEsportazione gfTabellaCoefficientiStorici(FonteDati& fonte, const QDate& al,
                                                 const QVector<CoefficienteStorico>& coefficienti)
{
    // The first element decides for the whole table, so yearly and monthly coefficients must not
    // be mixed in one list. An empty list gets the monthly headers.
    const bool annuali = !coefficienti.isEmpty() && coefficienti.front().annuale;
    TabellaEsportazione t = tabellaConRighe(
        QStringLiteral("Coefficienti di rivalutazione a %1").arg(mese(al)),
        {annuali ? QStringLiteral("Anno") : QStringLiteral("Mese"), annuali ? QStringLiteral("Media annua") : QStringLiteral("Indice"),
         QStringLiteral("Raccordo"), QStringLiteral("Coefficiente")},
        coefficienti, [annuali](const CoefficienteStorico& c) {
            // The year is written as text, since a number would be shown grouped, as "2.024". The
            // decimals of the index come with the coefficient instead of being derived from the
            // value. Yearly coefficients have four decimals, monthly ones three, as the method
            // note says.
            return Riga{annuali ? testo(QString::number(c.mese.year())) : cellaMese(c.mese), numero(c.indice, c.decimaliIndice),
                        raccordo(c.raccordo), numero(c.coefficiente, annuali ? 4 : 3)};
        });
    t.foglio = QStringLiteral("Coefficienti a %1").arg(mese(al));
    t.note << qMakePair(QStringLiteral("Metodo"),
                        annuali ? QStringLiteral("indice ISTAT FOI di %1 diviso per la media annua (nella base di dicembre), "
                                                 "per i coefficienti di raccordo; 4 decimali.")
                                      .arg(mese(al))
                                : QStringLiteral("indice ISTAT FOI di %1 diviso per l'indice del mese, per i coefficienti di "
                                                 "raccordo; 3 decimali.")
                                      .arg(mese(al)));
    // Only a yearly table has to explain its average. The years whose average was published are
    // listed apart, because there the figure follows from the link: 1,071 gives an average of
    // 107,1.
    if (annuali) {
        QStringList pubblicate;
        for (const CoefficienteStorico& c : coefficienti)
            if (c.mediaPubblicata)
                pubblicate << QString::number(c.mese.year());
        QString media = QStringLiteral("media dei dodici indici mensili dell'anno (nella base di dicembre), arrotondata "
                                       "come la pubblica l'ISTAT: ai decimali degli indici, le metà per eccesso.");
        if (!pubblicate.isEmpty())
            media += QStringLiteral(" Per gli anni base (%1) la media pubblicata dall'ISTAT, pari al coefficiente di "
                                    "raccordo verso la nuova base x 100.")
                         .arg(pubblicate.join(QStringLiteral(", ")));
        t.note << qMakePair(QStringLiteral("Media annua"), media);
    }
    // The numerator of every coefficient, so that each row is recomputed from the page.
    IndiciFoi indici(fonte);
    Esatto valore;
    QString errore;
    // If the archive has no such index, the note is omitted and the table is returned without it.
    if (indici.indice(al, valore, errore))
        t.note << qMakePair(QStringLiteral("Indice di %1").arg(mese(al)), indice(valore));
    // Starts from the month of the numerator, which is in no row but is printed in the notes.
    QVector<QDate> mesi{al};
    for (const CoefficienteStorico& c : coefficienti) {
        mesi << c.mese;
        // A yearly average is in the base of December of its year.
        if (c.annuale)
            mesi << QDate(c.mese.year(), 12, 1);
    }
    notaBasi(t, fonte, mesi);
    return t;
}

// Only numbers are formatted here, with grouping and with the prefix and suffix of the cell:
// 1234,5 with two decimals gives "1.234,50". The other types use the same text as the CSV export.
QString gfTestoCellaVideo(const CellaEsportazione& cella)
{
    if (cella.tipo == CellaEsportazione::Tipo::Numero)
        return cella.prefisso + gfFormattaEsatto(cella.numero, cella.decimali) + cella.suffisso;
    return cella.testoCsv();
}

// Works in two passes: first all the cells become text and the widest of each column is found,
// then every line is padded to those widths. Widths count characters, so the columns line up only
// in a fixed-width font.
QString gfTestoTabellaAllineata(const TabellaEsportazione& tabella)
{
    QString uscita;
    int larghezzaNota = 0;
    // The cast gives std::max two arguments of the same type, since size() may return a wider
    // integer than int.
    for (const auto& n : tabella.note)
        larghezzaNota = std::max(larghezzaNota, static_cast<int>(n.first.size()));
    // The values start two blanks after the longest label: with "Canone" and "Nuovo canone", of 6
    // and 12 characters, at column 14.
    for (const auto& n : tabella.note)
        uscita += n.first.leftJustified(larghezzaNota + 2) + gfTestoCellaVideo(n.second) + QLatin1Char('\n');
    QList<QStringList> righe{tabella.intestazione};
    for (const auto& r : tabella.righe) {
        QStringList celle;
        for (const CellaEsportazione& c : r)
            celle << gfTestoCellaVideo(c);
        righe << celle;
    }
    // There are as many columns as headers. Cells beyond them are neither measured nor printed,
    // and a shorter row simply ends early.
    QVector<int> larghezze(tabella.intestazione.size(), 0);
    for (const QStringList& r : righe)
        for (int i = 0; i < r.size() && i < larghezze.size(); ++i)
            larghezze[i] = std::max(larghezze[i], static_cast<int>(r[i].size()));
    // A blank line parts the notes from the rows, and is needed only when there are notes.
    if (!uscita.isEmpty())
        uscita += QLatin1Char('\n');
    for (int riga = 0; riga < righe.size(); ++riga) {
        QStringList celle;
        for (int i = 0; i < righe[riga].size() && i < larghezze.size(); ++i) {
            // Texts on the left, numbers on the right.
            // A header sits as its column's last row does (a first row may hold a "-").
            const int modello = riga > 0 ? riga - 1 : static_cast<int>(tabella.righe.size()) - 1;
            // The order of the tests matters: with no rows the model is -1, and it may have fewer
            // cells than the headers, so both are ruled out before the cell is read. In those
            // cases the header goes to the left. Whatever is not text, dates included, goes to the
            // right.
            const bool aSinistra = modello < 0 || i >= tabella.righe[modello].size()
                                   || tabella.righe[modello][i].tipo == CellaEsportazione::Tipo::Testo;
            celle << (aSinistra ? righe[riga][i].leftJustified(larghezze[i]) : righe[riga][i].rightJustified(larghezze[i]));
        }
        uscita += celle.join(QStringLiteral("  ")).trimmed() + QLatin1Char('\n');
    }
    return uscita;
}

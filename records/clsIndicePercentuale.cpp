/*
 * Keeps monthly index rows keyed by year and month, and calls gfIndiciModificati after successful
 * writes and deletes so that the engine learns its indices have changed. Loads fill the object's
 * fields, and writes take them as the caller left them. A typed month passes the duplicate check
 * in NuovoDB before inserisci, while an imported month reaches inserisci with no such check.
 * MesiSostituitiDaImport lists the range that DeleteDBDaImport removes, so it has to run before
 * that delete. SaltiConMesiVicini only reports: neither NuovoDB nor Correggi calls it.
 */
#include "records/clsIndicePercentuale.h"

#include "comune/StatoProcesso.h"
#include "archive/CampiDB.h"
#include "records/ValoriPlausibili.h"

#include <QSet>
#include <algorithm>

namespace {
const QString kErroreDelete = QStringLiteral("Errore nella cancellazione dell IndicePercentuale.");
const QString kErroreDeleteImport = QStringLiteral("Errore nella cancellazione in DeleteDBDaImport.");
const QString kErroreLetturaImport = QStringLiteral("Errore nella lettura dei IndicePercentuale sostituiti dall'import.");
const QString kErroreEsistenza = QStringLiteral("Errore nella lettura dei IndicePercentuale.");
const QString kErroreLetturaID = QStringLiteral("Errore nella lettura dei IndicePercentuale per ID_IndicePercentuale.");
const QString kErroreUltimoPeriodo = QStringLiteral("Errore nella lettura dell'ultimo periodo dell'IndicePercentuale.");
const QString kErroreNuovo = QStringLiteral("Errore nell'inserimento del IndicePercentuale.");
const QString kErroreNuovoImport = QStringLiteral("Errore nell'insert in NuovoDBDaImport.");
const QString kErroreCorreggi = QStringLiteral("Errore nell'aggiornamento in Correggi.");
const QString kErroreVicini = QStringLiteral("Errore nella lettura dei mesi vicini in SaltiConMesiVicini.");
const QString kErroreCorreggiImport = QStringLiteral("Errore nell'aggiornamento in CorreggiDaImport.");
const QString kTestoErroreStampa = QStringLiteral("Errore nella lettura della tabella dei IndicePercentuale per la Stampa");

// One statement serves loading, updating and inserting. SELECT * keeps every column reachable by
// name, including the ID that inserisci reads back.
const QString kRiga = QStringLiteral("SELECT * FROM IndicePercentuale WHERE ID_IndicePercentuale = ?");
// The months an import replaces: from the given month (year, month, year) on.
const QString kDaImport = QStringLiteral("(Anno = ? AND Mese >= ?) OR Anno > ?");
}  // namespace

clsIndicePercentuale::clsIndicePercentuale() : RecordRiferimento(QStringLiteral("clsIndicePercentuale")) {}

// A true result from esegui means the statement ran, not that a row matched id_, so the engine is
// notified even when nothing was deleted.
bool clsIndicePercentuale::DeleteIndicePercentuale()
{
    entra(QStringLiteral("DeleteIndicePercentuale"));
    azzeraErrore();
    if (!esegui(QStringLiteral("DELETE FROM IndicePercentuale WHERE ID_IndicePercentuale = ?"), {id_}, kErroreDelete))
        return false;
    // The engine's first and last month may have been this one.
    gfIndiciModificati();
    return true;
}

bool clsIndicePercentuale::DeleteDBDaImport(int32_t varAnno, uint8_t varMese)
{
    entra(QStringLiteral("DeleteDBDaImport"));
    azzeraErrore();
    // Refused before any SQL runs: 12/2002 is turned down, 1/2003 is accepted. The error state has
    // just been cleared, so this false carries no error text from here.
    if (varMese == 0 || varAnno <= 2002)
        return false;
    // The year is bound twice, around the month. From 11/2023 the first half takes 11/2023 and
    // 12/2023, and the second takes all of 2024 onwards, so 1/2024 goes although its month is
    // below 11. The condition has a bare OR: joining another AND to it would need outer brackets.
    if (!esegui(QStringLiteral("DELETE FROM IndicePercentuale WHERE ") + kDaImport, {varAnno, varMese, varAnno},
                kErroreDeleteImport))
        return false;
    gfIndiciModificati();
    return true;
}

bool clsIndicePercentuale::MesiSostituitiDaImport(int32_t varAnno, uint8_t varMese, QVector<QPair<int, int>>& mesi)
{
    entra(QStringLiteral("MesiSostituitiDaImport"));
    azzeraErrore();
    mesi.clear();
    // Sharing kDaImport with DeleteDBDaImport keeps the list and the delete on the same rows; a
    // change to the range belongs in the constant, not here.
    auto rs = db().OpenRecordset(QStringLiteral("SELECT Anno, Mese FROM IndicePercentuale WHERE ") + kDaImport +
                                     QStringLiteral(" ORDER BY Anno, Mese"),
                                 {varAnno, varMese, varAnno});
    // Only a recordset that failed to open is an error. An empty range skips the loop and returns
    // true with an empty list.
    if (!rs->aperto()) {
        erroreTrappato(kErroreArchivio, rs->errore(), kErroreLetturaImport);
        return false;
    }
    for (; !rs->EOF_(); rs->MoveNext())
        mesi.push_back({gfCampoLong(rs->Fields(0)), gfCampoByte(rs->Fields(1))});
    return true;
}

// The query ignores the series flags, so a month stored for one series alone also blocks a new row
// for that month. The ID is selected so that valoreGiaUsato can leave out the object's own row
// when DaUpdate is set.
bool clsIndicePercentuale::EsistenzaAnnoMese(bool DaUpdate)
{
    entra(QStringLiteral("EsistenzaAnnoMese"));
    azzeraErrore();
    return valoreGiaUsato(QStringLiteral("SELECT ID_IndicePercentuale FROM IndicePercentuale WHERE Anno = ? AND Mese = ?"),
                          {anno_, mese_}, DaUpdate, QStringLiteral("ID_IndicePercentuale"), id_, {1002, 1150, QString()},
                          kErroreEsistenza);
}

bool clsIndicePercentuale::LetturaPerID_IndicePercentuale()
{
    entra(QStringLiteral("LetturaPerID_IndicePercentuale"));
    azzeraErrore();
    // Correggi later writes through the same kRiga and id_, and relies on this read to notice that
    // another desk has changed the row in between.
    auto rs = leggiRigaDaModificare(kRiga, id_, kErroreLetturaID);
    if (!rs)
        return false;
    anno_ = gfCampoLong(rs->Fields(QStringLiteral("Anno")));
    mese_ = gfCampoByte(rs->Fields(QStringLiteral("Mese")));
    percentuale_ = gfCampoDouble(rs->Fields(QStringLiteral("Percentuale")));
    costoVita_ = gfCampoBooleano(rs->Fields(QStringLiteral("CostoVita")));
    scalaMobile_ = gfCampoBooleano(rs->Fields(QStringLiteral("ScalaMobile")));
    automatico_ = gfCampoBooleano(rs->Fields(QStringLiteral("Automatico")));
    return true;
}

bool clsIndicePercentuale::LetturaUltimoPeriodo(int32_t& varAnno, uint8_t& varMese)
{
    entra(QStringLiteral("LetturaUltimoPeriodo"));
    azzeraErrore();
    // Zeroed before the read, so that each failing path leaves 0/0 and no earlier period of the
    // caller survives.
    varAnno = 0;
    varMese = 0;
    // Sorting by year before month makes 1/2024 later than 12/2023. Rows without the CostoVita
    // flag are not considered, even when they are more recent.
    auto rs = leggiRighe(QStringLiteral("SELECT ID_IndicePercentuale, Anno, Mese, Percentuale, Automatico "
                                        "FROM IndicePercentuale WHERE CostoVita "
                                        "ORDER BY Anno DESC, Mese DESC LIMIT 1"),
                         {}, kErroreUltimoPeriodo);
    if (!rs)
        return false;
    varAnno = gfCampoLong(rs->Fields(QStringLiteral("Anno")));
    varMese = gfCampoByte(rs->Fields(QStringLiteral("Mese")));
    return true;
}

bool clsIndicePercentuale::ControlloNuovo()
{
    return !EsistenzaAnnoMese(false);
}

bool clsIndicePercentuale::NuovoDB()
{
    entra(QStringLiteral("NuovoDB"));
    if (!ControlloNuovo())
        return false;
    // A month typed by the user belongs to both series.
    return inserisci(true, true, false, kErroreNuovo);
}

// All three flags come from the fields, so the caller must set them for each month; after a
// previous row they still hold that row's values.
bool clsIndicePercentuale::NuovoDBDaImport()
{
    entra(QStringLiteral("NuovoDBDaImport"));
    return inserisci(costoVita_, scalaMobile_, automatico_, kErroreNuovoImport);
}

// Anno, Mese and the series flags are not among the written columns: a correction cannot move a
// row to another month or series, even if those fields were changed on the object.
bool clsIndicePercentuale::Correggi()
{
    entra(QStringLiteral("Correggi"));
    azzeraErrore();
    bool scritto = false;
    auto rs = scriviRiga(kRiga, id_, false,
                         {{QStringLiteral("Percentuale"), percentuale_}, {QStringLiteral("Automatico"), false}},
                         kErroreCorreggi, scritto);
    if (!rs)
        return false;
    // The engine is notified only when scriviRiga reports an actual write; a returned recordset
    // alone is not enough.
    if (scritto)
        gfIndiciModificati();
    return true;
}

bool clsIndicePercentuale::SaltiConMesiVicini(QStringList& salti)
{
    entra(QStringLiteral("SaltiConMesiVicini"));
    azzeraErrore();
    salti.clear();
    // Months are numbered consecutively so that neighbours are one apart across a year end.
    // January 2011 gives 2011 * 12 + 0 = 24132; 24131 turns back into 2010 and 11 + 1, December
    // 2010, and 24133 into February 2011.
    const int numero = anno_ * 12 + mese_ - 1;
    const auto data = [](int n) { return QDate(n / 12, n % 12 + 1, 1); };
    auto mesi = db().OpenRecordset(QStringLiteral("SELECT Anno, Mese, Percentuale FROM IndicePercentuale WHERE CostoVita AND "
                                                  "((Anno = ? AND Mese = ?) OR (Anno = ? AND Mese = ?))"),
                                   {(numero - 1) / 12, (numero - 1) % 12 + 1, (numero + 1) / 12, (numero + 1) % 12 + 1});
    // A base begins with its linking coefficient: its first month has no month before it.
    auto basi = db().OpenRecordset(QStringLiteral("SELECT Decorrenza FROM IndiceRaccordo WHERE CostoVita AND Decorrenza IN (?, ?)"),
                                   {data(numero), data(numero + 1)});
    // Both queries must have opened, since without the base dates a change of base would look like
    // a jump. The error reported is that of the months query if it failed, otherwise that of the
    // base query.
    if (!mesi->aperto() || !basi->aperto()) {
        erroreTrappato(kErroreArchivio, mesi->aperto() ? basi->errore() : mesi->errore(), kErroreVicini);
        return false;
    }
    // Holds month numbers on the same scale as numero, so each base start can be compared directly
    // with the later month of a pair.
    QSet<int> inizioBase;
    for (; !basi->EOF_(); basi->MoveNext()) {
        const QDate d = gfCampoData(basi->Fields(0));
        inizioBase.insert(d.year() * 12 + d.month() - 1);
    }
    const Esatto valore = gfEsattoDaDouble(percentuale_);
    for (; !mesi->EOF_(); mesi->MoveNext()) {
        const int altro = gfCampoLong(mesi->Fields(0)) * 12 + gfCampoByte(mesi->Fields(1)) - 1;
        const Esatto vicino = gfEsattoDaDouble(gfCampoDouble(mesi->Fields(2)));
        // The neighbour may lie on either side, so the pair is put in time order before it is
        // compared.
        const int primo = std::min(altro, numero);
        const int secondo = std::max(altro, numero);
        // When the later month opens a new base, the two values are on different scales and their
        // difference means nothing. With a base starting in January 2011, December 2010 to January
        // 2011 is skipped, but January to February 2011 is still checked.
        if (inizioBase.contains(secondo))
            continue;
        // Each side receives the object's value if it is the month being checked, otherwise the
        // stored one. The decimals follow the year of the later month: 24132 / 12 is 2011.
        const QString salto = gfSaltoIndice(gfTestoMese(primo), primo == numero ? valore : vicino, gfTestoMese(secondo),
                                            secondo == numero ? valore : vicino, gfDecimaliIndice(secondo / 12));
        // An empty text means the move is plausible. Jumps found do not change the return value,
        // so the caller has to look at the list as well.
        if (!salto.isEmpty())
            salti << salto;
    }
    return true;
}

// Differs from Correggi in setting Automatico to true, which marks the row as coming from the
// update again, even if a user had typed it.
bool clsIndicePercentuale::CorreggiDaImport()
{
    entra(QStringLiteral("CorreggiDaImport"));
    bool scritto = false;
    auto rs = scriviRiga(kRiga, id_, false,
                         {{QStringLiteral("Percentuale"), percentuale_}, {QStringLiteral("Automatico"), true}},
                         kErroreCorreggiImport, scritto);
    if (!rs)
        return false;
    if (scritto)
        gfIndiciModificati();
    return true;
}

// The flags are parameters, not fields, so that NuovoDB can force its own without altering the
// object; after NuovoDB the flag fields may therefore differ from the stored row.
bool clsIndicePercentuale::inserisci(bool costoVita, bool scalaMobile, bool automatico, const QString& testoTraccia)
{
    bool scritto = false;
    auto rs = scriviRiga(kRiga, 0, true,
                         {{QStringLiteral("Anno"), anno_},
                          {QStringLiteral("Mese"), mese_},
                          {QStringLiteral("Percentuale"), percentuale_},
                          {QStringLiteral("CostoVita"), costoVita},
                          {QStringLiteral("ScalaMobile"), scalaMobile},
                          {QStringLiteral("Automatico"), automatico}},
                         testoTraccia, scritto);
    if (!rs)
        return false;
    // The engine's first and last month may change (an update usually brings later months).
    if (scritto)
        gfIndiciModificati();
    // The new ID is known only after the insert. Keeping it in id_ lets the same object go on to
    // Correggi or DeleteIndicePercentuale.
    id_ = gfCampoLong(rs->Fields(QStringLiteral("ID_IndicePercentuale")));
    return true;
}

bool clsIndicePercentuale::InserisciPerStampa(int32_t varIDIndiceTipologia)
{
    entra(QStringLiteral("InserisciPerStampa"));
    // The linking coefficients of the series mark the base changes in the printed table; a
    // series without any is printed all in one base.
    riempiTabellaStampaSerie(QStringLiteral("IndiceRaccordo"), QStringLiteral("ID_IndiceRaccordo, Decorrenza, Coefficiente"),
                             QStringLiteral("Decorrenza"), varIDIndiceTipologia, kTestoErroreStampa);
    // This fill alone decides the result; that of the coefficients is not looked at, since a
    // series may have none.
    return riempiTabellaStampaSerie(QStringLiteral("IndicePercentuale"),
                                    QStringLiteral("ID_IndicePercentuale, Anno, Mese, Percentuale"),
                                    QStringLiteral("Anno, Mese"), varIDIndiceTipologia, kTestoErroreStampa);
}

// The updates from ISTAT's SDMX service and the ECB's data API against a real HTTP server on
// 127.0.0.1, into the real ready archive: what is added, what is refused and why, the
// revisions only with the user's consent, and every fault leaving the archive file as it was.

#include "DumpArchivio.h"
#include "ServerHttpProva.h"

#include "comune/Impostazioni.h"
#include "comune/StatoProcesso.h"
#include "archive/DBConnectionMaster.h"
#include "engine/BusinessRoulesManager.h"
#include "support/ArchivioBloccato.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"
#include "update/AggiornamentoBce.h"
#include "update/AggiornamentoIstat.h"
#include "update/StatoDati.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Both the lookup key for the scripted answer and the exact request the tests expect: flow, key
// and first month, in this order. The start is January 2026 because the index with base 2025
// begins the month after the base year ends.
const QString kPercorsoIstat =
    QStringLiteral("/rest/data/IT1,169_748_DF_DCSP_FOI1B2025_1,1.0/M.IT.101.4.00ST?startPeriod=2026-01");
const QString kPercorsoBce = QStringLiteral("/service/data/FM/B.U2.EUR.4F.KR.MRR_FR.LEV?format=csvdata&startPeriod=2025-01-01");
// Nine columns. The five between DATAFLOW and TIME_PERIOD match, in order, the five parts of the
// key M.IT.101.4.00ST, and this is how a row's dimensions can be checked against the request.
const QByteArray kIntestazioneIstat = "DATAFLOW,FREQ,REF_AREA,DATA_TYPE,MEASURE,ECOICOP_2,TIME_PERIOD,OBS_VALUE,OBS_STATUS\n";

// A file that cannot be opened gives an empty body, so a missing sample shows up in a test as an
// empty answer from the service, not as a file error.
QByteArray servizio(const QString& nome)
{
    QFile f(QStringLiteral(CORVATTO_SERVIZI_DIR "/") + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The value goes in as it is, with no quoting, so a caller can pass a lone quote to build a
// malformed row. The final comma leaves OBS_STATUS empty, which the tests use as an ordinary,
// acceptable row.
QByteArray rigaIstat(const char* periodo, const char* valore)
{
    return QByteArray("IT1:169_748_DF_DCSP_FOI1B2025_1(1.0),M,IT,101,4,00ST,") + periodo + ',' + valore + ",\n";
}

// Hashes the whole file, so any changed byte shows, not just changed rows. An unreadable file
// gives an empty array, and two of those would compare equal: SetUp therefore insists that the
// first hash is not empty.
QByteArray impronta(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Gives -1 when the query fails or returns no row. COUNT(*) cannot produce that, so a broken query
// is never mistaken for the expected 0.
qlonglong conta(const QString& sql)
{
    DBConnectionMaster db;
    auto rs = db.OpenRecordset(sql);
    return rs && rs->aperto() && !rs->EOF_() ? rs->Fields(0).valore().toLongLong() : -1;
}

// Keeps the order of the values and writes them with two decimals and a comma, as in
// "10/2026=104,50", so one comparison covers periods, values and order.
QStringList periodi(const QVector<ValoreSerie>& valori)
{
    QStringList t;
    for (const ValoreSerie& v : valori)
        t << v.periodo + QLatin1Char('=') + gfFormattaEsatto(v.valore, 2);
    return t;
}

// The row of the answer and a part of the reason it was not used.
struct Scarto {
    // Counted from the header, which is row 1: the first data row is 2.
    int riga;
    QString motivo;
};

// The sizes must match first, so an unexpected discarded row fails even when all the expected ones
// are found. Rows are looked up by number, so their order does not matter. An ASSERT here leaves
// only this function: the calling test goes on with its remaining checks.
void verificaScarti(const QVector<RigaScartata>& scartate, const QVector<Scarto>& attesi)
{
    ASSERT_EQ(scartate.size(), attesi.size());
    for (const Scarto& a : attesi) {
        const auto trovata = std::find_if(scartate.begin(), scartate.end(), [&](const RigaScartata& s) { return s.riga == a.riga; });
        ASSERT_NE(trovata, scartate.end()) << "riga " << a.riga;
        EXPECT_TRUE(trovata->motivo.contains(a.motivo)) << a.riga << ": " << trovata->motivo.toStdString();
    }
}

class AggiornamentoServizi : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(archivio.valido());
        presentatore = std::make_unique<PresentatoreScript>();
        // The path does not exist, so every setting takes its default value. The lines after this
        // one then change only what the tests need.
        impostazioni = Impostazioni::carica(QStringLiteral("/non/esiste/corvatto.ini"), archivio.cartella());
        // This address ends with a slash and the ECB one does not, yet the expected paths have a
        // single slash before "data" in both cases: the request has to accept either form.
        impostazioni.istatIndirizzo = server.url(QStringLiteral("/rest/")).toString();
        impostazioni.bceIndirizzo = server.url(QStringLiteral("/service")).toString();
        impostazioni.timeoutAggiornamentoMs = 10000;
        // Taken last, once the archive is ready, as the reference for every test that expects the
        // file untouched.
        prima = impronta(archivio.percorso());
        ASSERT_FALSE(prima.isEmpty());
    }

    // Scripts a 200 answer and runs the whole update. The request is built from the settings at
    // the moment of the call, so a test must change impostazioni before calling this.
    EsitoAggiornamentoSerie istat(const QByteArray& corpo)
    {
        server.imposta(kPercorsoIstat, {200, corpo});
        return AggiornamentoIstat(RichiestaIstat::daImpostazioni(impostazioni)).esegui();
    }

    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
    std::unique_ptr<PresentatoreScript> presentatore;
    ServerHttpProva server;
    Impostazioni impostazioni;
    QByteArray prima;
};

TEST_F(AggiornamentoServizi, OttobreENovembre2026SiAggiungonoELaRivalutazioneLiUsaSenzaChiedere)
{
    // The same engine is used before and after the update, with no setter called again in between:
    // the second calculation succeeds only if the engine sees the months added meanwhile.
    BusinessRoulesManager motore;
    motore.setScheda(kSchedaRivalutazione);
    motore.setIndiceRivalutazione(kIndiceCostoVita);
    motore.setRivalutazioneInteresse(kInteresseNonCalcolato);
    motore.setDecorrenza(QDate(2026, 1, 15));
    motore.setScadenza(QDate(2026, 11, 30));
    motore.setCapitale(1000.0);
    // Before: November is missing, the engine asks (and is told No).
    EXPECT_FALSE(motore.Elabora());
    ASSERT_FALSE(presentatore->messaggi.isEmpty());
    EXPECT_EQ(presentatore->messaggi[0].stile, vbYesNoQuestion);
    // Emptied so that the later checks on messaggi see only what the update and the second
    // calculation show.
    presentatore->messaggi.clear();

    const EsitoAggiornamentoSerie esito = istat(servizio(QStringLiteral("istat_ott_nov_2026.csv")));

    ASSERT_TRUE(esito.riuscito) << esito.errore.testo.toStdString();
    EXPECT_EQ(periodi(esito.aggiunti), (QStringList{QStringLiteral("10/2026=104,50"), QStringLiteral("11/2026=104,40")}));
    // January to September 2026, already in the archive with the same values. With the 2 added and
    // the 6 discarded they make the 17 data rows of the sample, rows 2 to 18.
    EXPECT_EQ(esito.invariati, 9);
    EXPECT_TRUE(esito.rivisti.isEmpty());
    // A discarded row does not stop the others: row 15, missing from this list, is November and is
    // added although it sits among rows that are refused.
    verificaScarti(esito.scartate, {{12, QStringLiteral("DATA_TYPE vale \"102\", la chiave chiede \"101\"")},
                                    {13, QStringLiteral("MEASURE vale \"7\"")},
                                    {14, QStringLiteral("ECOICOP_2 vale \"00\", la chiave chiede \"00ST\"")},
                                    {16, QStringLiteral("dato non definitivo (OBS_STATUS \"P\")")},
                                    {17, QStringLiteral("valore mancante")},
                                    {18, QStringLiteral("mese precedente alla base 2025")}});
    EXPECT_TRUE(presentatore->messaggi.isEmpty());
    // One request, for the months from the base's first, in the service's CSV form.
    EXPECT_EQ(server.richieste, QStringList{kPercorsoIstat});
    ASSERT_EQ(server.testeRichieste.size(), 1);
    // Header names are not case sensitive, hence the lower case. The line breaks at both ends make
    // the match cover the whole header line, so an extra value or parameter would fail.
    EXPECT_TRUE(server.testeRichieste[0].toLower().contains("\r\naccept: application/vnd.sdmx.data+csv;version=1.0.0\r\n"))
        << server.testeRichieste[0].toStdString();

    // The count of the whole table, not only of 2026: a discarded row written anywhere would raise
    // it.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IndicePercentuale")), 959);
    // The new rows must carry the flags too: a month stored without CostoVita, ScalaMobile or
    // Automatico is not counted here.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IndicePercentuale WHERE Anno = 2026 AND Mese >= 10 AND CostoVita "
                                   "AND ScalaMobile AND Automatico AND Percentuale IN (104.5, 104.4)")),
              2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IndicePercentuale WHERE Anno > 2026 OR (Anno = 2026 AND Mese = 12)")), 0);

    ASSERT_TRUE(motore.Elabora());
    EXPECT_TRUE(presentatore->messaggi.isEmpty());
    EXPECT_DOUBLE_EQ(motore.IndiceMeseScadenza(), 104.4);
    EXPECT_TRUE(motore.MessaggioIndiceMassimo().isEmpty());
    // The ratio is rounded to three decimals before it multiplies the capital. Unrounded, 1000
    // would become 1039.84.
    EXPECT_DOUBLE_EQ(motore.CapitaleRivalutato(), 1040.0);   // 104.4 / 100.4 = 1.0398 -> 1.040

    // The same answer again changes nothing at all.
    const QByteArray dopo = impronta(archivio.percorso());
    // The 9 months already there plus the 2 just added now count as unchanged. The comparison uses
    // a new hash because prima describes the file before those two rows.
    const EsitoAggiornamentoSerie ancora = istat(servizio(QStringLiteral("istat_ott_nov_2026.csv")));
    EXPECT_TRUE(ancora.riuscito);
    EXPECT_TRUE(ancora.aggiunti.isEmpty());
    EXPECT_EQ(ancora.invariati, 11);
    EXPECT_EQ(impronta(archivio.percorso()), dopo);
}

TEST_F(AggiornamentoServizi, UnMeseRivistoCambiaSoloSeLUtenteConferma)
{
    // Two calculations open, as in the program, each keeping the months it has read.
    BusinessRoulesManager motori[2];
    // This first calculation matters: it makes each engine read August at 103.7, so that the end
    // of the test can tell a fresh value from a kept one.
    for (BusinessRoulesManager& m : motori) {
        m.setScheda(kSchedaRivalutazione);
        m.setIndiceRivalutazione(kIndiceCostoVita);
        m.setRivalutazioneInteresse(kInteresseNonCalcolato);
        m.setDecorrenza(QDate(2026, 1, 15));
        m.setScadenza(QDate(2026, 8, 31));
        m.setCapitale(1000.0);
        ASSERT_TRUE(m.Elabora());
        EXPECT_DOUBLE_EQ(m.IndiceMeseScadenza(), 103.7);
    }
    const QByteArray rivisto = servizio(QStringLiteral("istat_agosto_rivisto.csv"));
    // Queued before the update runs, because the question is asked, and its answer taken, inside
    // esegui().
    presentatore->risposte.enqueue(vbNo);
    const EsitoAggiornamentoSerie no = istat(rivisto);
    // A No is a choice, not a fault: the update still succeeds and still lists the revised month,
    // and only revisioniApplicate says that nothing was written.
    ASSERT_TRUE(no.riuscito);
    ASSERT_EQ(no.rivisti.size(), 1);
    EXPECT_FALSE(no.revisioniApplicate);
    ASSERT_EQ(presentatore->messaggi.size(), 1);
    EXPECT_EQ(presentatore->messaggi[0].stile, vbYesNoQuestion);
    EXPECT_TRUE(presentatore->messaggi[0].testo.contains(QStringLiteral("08/2026: in archivio 103,70, dalla fonte 103,80")))
        << presentatore->messaggi[0].testo.toStdString();
    EXPECT_TRUE(no.rapporto(QStringLiteral("Indici ISTAT"), 2).contains(QStringLiteral("lasciati come erano")));
    EXPECT_EQ(impronta(archivio.percorso()), prima);

    presentatore->messaggi.clear();
    presentatore->risposte.enqueue(vbYes);
    // The expected dump is made from the archive before the second run, with the one August value
    // replaced. Built afterwards, it would already contain whatever the update did.
    const QString atteso = gfDumpSenzaIdentificativi(archivio.percorso())
                               .replace(QStringLiteral("Anno=2026|Mese=8|Percentuale=103.7|"),
                                        QStringLiteral("Anno=2026|Mese=8|Percentuale=103.8|"));
    // replace() does nothing when it finds no match. This makes sure that the row was found and
    // the expected text really differs from the old archive.
    ASSERT_TRUE(atteso.contains(QStringLiteral("Anno=2026|Mese=8|Percentuale=103.8|")));
    const EsitoAggiornamentoSerie si = istat(rivisto);
    ASSERT_TRUE(si.riuscito);
    EXPECT_TRUE(si.revisioniApplicate);
    EXPECT_TRUE(si.aggiunti.isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IndicePercentuale WHERE Anno = 2026 AND Mese = 8 AND Percentuale = 103.8 "
                                   "AND Automatico")),
              1);
    // Nothing else moved.
    EXPECT_EQ(gfDumpSenzaIdentificativi(archivio.percorso()), atteso);
    // Both calculations now use the revised month.
    for (BusinessRoulesManager& m : motori) {
        // No setter is called between the update and this calculation, so both engines have to
        // drop the months they kept. With one engine alone, a reload notice used up by the first
        // reader would go unnoticed, while the second would still give 103.7.
        ASSERT_TRUE(m.Elabora());
        EXPECT_DOUBLE_EQ(m.IndiceMeseScadenza(), 103.8);
    }
}

// --fino: the request ends there, and a month after it that the service sends anyway is not
// taken.
TEST_F(AggiornamentoServizi, FinoAUnMeseSiFermaLi)
{
    // The end month becomes part of the query, so the answer is registered under the longer path.
    // The body still holds November, which lets the test check the limit on the client's side as
    // well.
    server.imposta(kPercorsoIstat + QStringLiteral("&endPeriod=2026-10"), {200, servizio(QStringLiteral("istat_ott_nov_2026.csv"))});
    RichiestaIstat r = RichiestaIstat::daImpostazioni(impostazioni);
    r.fino = QDate(2026, 10, 1);
    const EsitoAggiornamentoSerie esito = AggiornamentoIstat(r).esegui();
    ASSERT_TRUE(esito.riuscito) << esito.errore.testo.toStdString();
    EXPECT_EQ(periodi(esito.aggiunti), QStringList{QStringLiteral("10/2026=104,50")});
    // Only row 15, November, is looked for: the sample's other discarded rows are covered by the
    // test on the full answer.
    const auto novembre = std::find_if(esito.scartate.begin(), esito.scartate.end(), [](const RigaScartata& s) { return s.riga == 15; });
    ASSERT_NE(novembre, esito.scartate.end());
    EXPECT_EQ(novembre->motivo, QStringLiteral("mese fuori dal periodo richiesto"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IndicePercentuale WHERE Anno = 2026 AND Mese > 10")), 0);
}

TEST_F(AggiornamentoServizi, UnMeseDopoUnaLacunaNonSiAggiunge)
{
    // September is in the archive, October is neither there nor in the answer. Adding November
    // would leave a hole in the series, so the row is refused while the update itself succeeds.
    const EsitoAggiornamentoSerie esito = istat(kIntestazioneIstat + rigaIstat("2026-09", "104.3") + rigaIstat("2026-11", "104.4"));
    ASSERT_TRUE(esito.riuscito);
    EXPECT_TRUE(esito.aggiunti.isEmpty());
    verificaScarti(esito.scartate, {{3, QStringLiteral("manca l'indice di 10/2026")}});
    EXPECT_EQ(impronta(archivio.percorso()), prima);
}

// Every fault of the network, the service or its answer: the reason, and not one byte of the
// archive changed.
TEST_F(AggiornamentoServizi, OgniGuastoLasciaLArchivioComEra)
{
    struct Caso {
        const char* nome;
        RispostaProva risposta;
        // One number for three kinds of fault: the HTTP status when the server answers with an
        // error, an ErroreAggiornamento constant when the content is refused, and a small network
        // code when no complete answer arrives (2 for a connection closed early, 4 for no answer
        // in time).
        int numero;
        QString messaggio;
    };
    const QByteArray buono = servizio(QStringLiteral("istat_ott_nov_2026.csv"));
    RispostaProva muta;
    muta.modo = RispostaProva::Muta;
    // Several bodies hold a valid October row before or beside the fault, so they also show that
    // an answer is taken whole or not at all. In the cut row only 5 of the 9 fields remain, at row
    // 3 after the header and October. The SEX column gives six dimensions against a key of five
    // parts. The repeated month has two different values, with no way to choose between them.
    const Caso casi[] = {
        {"risposta troncata", {200, buono, RispostaProva::Interrotta}, 2, QStringLiteral("chiuso la connessione prima di completare")},
        {"server muto", muta, 4, QStringLiteral("non ha risposto entro 0,5 secondi")},
        {"pagina non trovata", {404, "NoRecordsFound"}, 404, QStringLiteral("codice 404 (Not Found). Il servizio non ha dati")},
        {"troppe richieste", {429, ""}, 429, QStringLiteral("codice 429 (Too Many Requests). Il servizio ammette poche richieste")},
        {"errore del server", {500, ""}, 500, QStringLiteral("codice 500 (Internal Server Error)")},
        {"risposta vuota", {200, ""}, ErroreAggiornamento::kCsvNonValido, QStringLiteral("è vuota")},
        {"pagina HTML", {200, "<html><body>Servizio in manutenzione</body></html>"}, ErroreAggiornamento::kCsvNonValido,
         QStringLiteral("non è un CSV SDMX")},
        {"virgolette aperte", {200, kIntestazioneIstat + rigaIstat("2026-10", "\"104.5")}, ErroreAggiornamento::kCsvNonValido,
         QStringLiteral("virgolette aperte")},
        {"riga tagliata", {200, kIntestazioneIstat + rigaIstat("2026-10", "104.5") + "IT1:169_748_DF_DCSP_FOI1B2025_1(1.0),M,IT,101,4"},
         ErroreAggiornamento::kCsvNonValido, QStringLiteral("La riga 3 del CSV ha 5 campi invece di 9")},
        {"colonne diverse dalla chiave", {200, QByteArray(kIntestazioneIstat).replace("ECOICOP_2,", "ECOICOP_2,SEX,")},
         ErroreAggiornamento::kCsvNonValido, QStringLiteral("non corrispondono alla chiave")},
        {"un mese due volte", {200, kIntestazioneIstat + rigaIstat("2026-10", "104.5") + rigaIstat("2026-10", "104.6")},
         ErroreAggiornamento::kPeriodoDuplicato, QStringLiteral("due indici per 10/2026 (righe 2 e 3)")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Replaces the answer of the previous case on the same path.
        server.imposta(kPercorsoIstat, c.risposta);
        RichiestaIstat r = RichiestaIstat::daImpostazioni(impostazioni);
        // Only the silent server gets the short limit, which keeps the test quick and gives the
        // "0,5 secondi" of the message. The others have ample time, so a slow machine does not
        // turn their fault into a timeout.
        r.timeoutMs = c.risposta.modo == RispostaProva::Muta ? 500 : 10000;
        const EsitoAggiornamentoSerie esito = AggiornamentoIstat(r).esegui();
        EXPECT_FALSE(esito.riuscito);
        EXPECT_EQ(esito.errore.numero, c.numero);
        EXPECT_TRUE(esito.errore.testo.contains(c.messaggio)) << esito.errore.testo.toStdString();
        // A fault is handed back in the result and not shown to the user from inside the update.
        EXPECT_TRUE(presentatore->messaggi.isEmpty());
        EXPECT_EQ(impronta(archivio.percorso()), prima);
    }

    RichiestaIstat chiuso = RichiestaIstat::daImpostazioni(impostazioni);
    // A port where nobody listens: the connection is refused at once, a different case from a
    // server that accepts it and stays silent.
    chiuso.indirizzo = QStringLiteral("http://127.0.0.1:%1/rest/").arg(ServerHttpProva::portaChiusa());
    const EsitoAggiornamentoSerie rifiutato = AggiornamentoIstat(chiuso).esegui();
    EXPECT_FALSE(rifiutato.riuscito);
    EXPECT_EQ(rifiutato.errore.testo, QStringLiteral("Il server di aggiornamento ha rifiutato la connessione."));
    EXPECT_EQ(impronta(archivio.percorso()), prima);
}

TEST_F(AggiornamentoServizi, UnaBaseSenzaCoefficienteFermaTuttoPrimaDellaRichiesta)
{
    // A base needs a linking coefficient that starts on 1 January of the following year: 2030 asks
    // for 01/01/2031, just as 2025 goes with January 2026.
    impostazioni.istatBase = 2030;
    const EsitoAggiornamentoSerie nuova = istat(servizio(QStringLiteral("istat_ott_nov_2026.csv")));
    EXPECT_FALSE(nuova.riuscito);
    EXPECT_EQ(nuova.errore.numero, ErroreAggiornamento::kBaseSconosciuta);
    EXPECT_TRUE(nuova.errore.testo.contains(QStringLiteral("base 2030, che l'archivio non conosce: manca il coefficiente di "
                                                           "raccordo con decorrenza 01/01/2031")))
        << nuova.errore.testo.toStdString();

    // The archive has moved on to a later base: the old one's months are not appended to it.
    impostazioni.istatBase = 2025;
    // A coefficient from October 2026 starts after the one for base 2025, which begins in January
    // 2026, so base 2025 is no longer the archive's latest.
    ASSERT_TRUE(archivio.esegui(QStringLiteral("INSERT INTO IndiceRaccordo (Decorrenza, Coefficiente, CostoVita, ScalaMobile) "
                                               "VALUES ('2026-10-01', 1.05, 1, 1)")));
    // The insertion has changed the file, so the hash from SetUp no longer serves as a reference.
    const QByteArray conRaccordo = impronta(archivio.percorso());
    const EsitoAggiornamentoSerie vecchia = istat(servizio(QStringLiteral("istat_ott_nov_2026.csv")));
    EXPECT_FALSE(vecchia.riuscito);
    EXPECT_EQ(vecchia.errore.numero, ErroreAggiornamento::kBaseSconosciuta);
    EXPECT_TRUE(vecchia.errore.testo.contains(QStringLiteral("decorrenza 01/10/2026, successivo alla base 2025")));
    // Covers both attempts, since the server's list of requests is not emptied between them: the
    // base is checked before the network is used.
    EXPECT_TRUE(server.richieste.isEmpty());
    EXPECT_EQ(impronta(archivio.percorso()), conRaccordo);
}

TEST_F(AggiornamentoServizi, UnArchivioInUsoNonVieneToccato)
{
    // Kept open for the whole test, like a running program that has the archive open while
    // something else holds the lock.
    DBConnectionMaster programma;
    ASSERT_TRUE(programma.connesso());
    EsitoAggiornamentoSerie esito;
    {
        // The lock lasts only for this block. The result is declared outside so that it outlives
        // it, and the hash is taken once the lock has been released.
        ArchivioBloccato altro(archivio.percorso());
        ASSERT_TRUE(altro.bloccato());
        esito = istat(servizio(QStringLiteral("istat_ott_nov_2026.csv")));
    }
    EXPECT_FALSE(esito.riuscito);
    EXPECT_EQ(esito.errore.numero, ErroreAggiornamento::kArchivioInUso);
    EXPECT_EQ(impronta(archivio.percorso()), prima);
}

TEST_F(AggiornamentoServizi, IlTassoBceAggiungeSoloLeVariazioni)
{
    server.imposta(kPercorsoBce, {200, servizio(QStringLiteral("bce_mrr_dicembre_2026.csv"))});
    const EsitoAggiornamentoSerie esito = AggiornamentoBce(RichiestaBce::daImpostazioni(impostazioni)).esegui();
    ASSERT_TRUE(esito.riuscito) << esito.errore.testo.toStdString();
    EXPECT_EQ(server.richieste, QStringList{kPercorsoBce});
    EXPECT_EQ(periodi(esito.aggiunti), QStringList{QStringLiteral("16/12/2026=2,90")});
    // With the 1 added and the 3 discarded, these make the 10 data rows of the sample, rows 2 to
    // 11.
    EXPECT_EQ(esito.invariati, 6);
    // Row 8 is valid but repeats the rate already in force. The archive keeps a row only where the
    // rate changes, so it is set aside with a reason instead of being stored as a new period.
    verificaScarti(esito.scartate, {{8, QStringLiteral("stesso tasso del periodo in vigore")},
                                    {10, QStringLiteral("PROVIDER_FM_ID vale \"MLFR\", la chiave chiede \"MRR_FR\"")},
                                    {11, QStringLiteral("OBS_STATUS \"P\"")}});
    // The join on the description checks that the new rate went under the right type, not just
    // that some row has this date and value.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TassoDettaglio d JOIN TassoInteresse t ON t.ID_TassoInteresse = "
                                   "d.ID_TassoInteresse WHERE t.Descrizione = 'BCE - Rifinanziamento principale' AND "
                                   "d.Decorrenza = '2026-12-16' AND d.Tasso = 2.9 AND d.Automatico")),
              1);
    // Besides the row in the archive, a successful update has to leave this flag set in the state
    // shared by the process.
    EXPECT_TRUE(gStato().gbRicaricaTassiInteresse);
}

// The rate type is looked up in the archive before anything is sent, so no answer is prepared on
// the server and its list of requests must stay empty.
TEST_F(AggiornamentoServizi, UnaTipologiaBceAssenteFermaTuttoPrimaDellaRichiesta)
{
    impostazioni.bceTipoTasso = QStringLiteral("BCE - tasso che non c'è");
    const EsitoAggiornamentoSerie esito = AggiornamentoBce(RichiestaBce::daImpostazioni(impostazioni)).esegui();
    EXPECT_FALSE(esito.riuscito);
    EXPECT_EQ(esito.errore.numero, ErroreAggiornamento::kTipoTassoSconosciuto);
    EXPECT_TRUE(server.richieste.isEmpty());
    EXPECT_EQ(impronta(archivio.percorso()), prima);
}

// The services' identifiers come from corvatto.ini: a flow id holds commas, quoted or not.
TEST(ImpostazioniServizi, SiLegganoDallIniConLeVirgole)
{
    QTemporaryDir cartella;
    const QString ini = cartella.filePath(QStringLiteral("corvatto.ini"));
    // The file has not been written yet, so this load gives the defaults, the same identifiers
    // found in the two request paths above.
    const Impostazioni predefinite = Impostazioni::carica(ini, cartella.path());
    EXPECT_EQ(predefinite.istatFlusso, QStringLiteral("IT1,169_748_DF_DCSP_FOI1B2025_1,1.0"));
    EXPECT_EQ(predefinite.istatChiave, QStringLiteral("M.IT.101.4.00ST"));
    EXPECT_EQ(predefinite.istatBase, 2025);
    EXPECT_EQ(predefinite.bceSerie, QStringLiteral("FM/B.U2.EUR.4F.KR.MRR_FR.LEV"));

    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The comma plays two parts here: in Flusso and TipoTasso it belongs to the value, which must
    // come back as one string, while in StatiDefinitivi it separates the items and the blank after
    // it is dropped. Flusso appears in both sections, so reading istatFlusso also shows that the
    // sections are kept apart.
    f.write("[Istat]\nFlusso=IT1,999_DF_FOI1B2030_1,1.1\nChiave=M.IT.202.4.00ST\nBase=2030\nStatiDefinitivi=A, F\n"
            "[Bce]\nFlusso=x\nTipoTasso=\"BCE, rifinanziamento\"\n");
    // Closing writes the buffered text to disk. Without it the next load could find the file empty
    // or incomplete.
    f.close();
    const Impostazioni lette = Impostazioni::carica(ini, cartella.path());
    EXPECT_EQ(lette.istatFlusso, QStringLiteral("IT1,999_DF_FOI1B2030_1,1.1"));
    EXPECT_EQ(lette.istatChiave, QStringLiteral("M.IT.202.4.00ST"));
    EXPECT_EQ(lette.istatBase, 2030);
    EXPECT_EQ(lette.istatStatiDefinitivi, (QStringList{QStringLiteral("A"), QStringLiteral("F")}));
    EXPECT_EQ(lette.bceTipoTasso, QStringLiteral("BCE, rifinanziamento"));
}

TEST(StatoDati, GliIndiciSonoVecchiOltreDueMesiEIlTassoLegaleDopoIlPrimoGennaio)
{
    struct Caso {
        QDate ultimoMese, oggi;
        bool vecchi;
    };
    // What counts is the distance in calendar months, not in days. From September, 30 November is
    // two months away and still fine, while 1 December is three and too old. The November cases do
    // the same across the year's end: January is two months away, February three. An invalid date,
    // meaning no index at all, counts as old.
    const Caso casi[] = {
        {QDate(2026, 9, 1), QDate(2026, 11, 30), false},
        {QDate(2026, 9, 1), QDate(2026, 12, 1), true},
        {QDate(2026, 11, 1), QDate(2027, 1, 16), false},
        {QDate(2026, 11, 1), QDate(2027, 2, 1), true},
        {QDate(), QDate(2026, 12, 15), true},
    };
    for (const Caso& c : casi) {
        StatoDati s;
        s.ultimoMeseIndice = c.ultimoMese;
        EXPECT_EQ(s.indiciVecchi(c.oggi), c.vecchi) << c.ultimoMese.toString().toStdString() << " " << c.oggi.toString().toStdString();
    }
    StatoDati s;
    // The first entry has no start date and comes before the legal rate, so the check has to pick
    // its entry by description and not by position.
    s.tassi = {{QStringLiteral("Tasso Fisso"), QDate(), 0, false}, {QStringLiteral("Interesse Legale"), QDate(2026, 1, 1), 1.6, true}};
    // An invalid date means that the rate still holds. Once the year of its start is over, the
    // result is that start date: a rate from 1 January 2026 is good until 31 December and is
    // reported from 1 January 2027.
    EXPECT_FALSE(s.tassoLegaleScaduto(QDate(2026, 12, 31)).isValid());
    EXPECT_EQ(s.tassoLegaleScaduto(QDate(2027, 1, 1)), QDate(2026, 1, 1));
}

}  // namespace

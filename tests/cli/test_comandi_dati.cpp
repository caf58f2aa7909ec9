// corvatto-calc aggiorna-istat, aggiorna-bce and stato-dati as a user runs them: a real
// process, a real HTTP server on 127.0.0.1 in this test, archives in temporary folders.

#include "DumpArchivio.h"
#include "ServerHttpProva.h"
#include "support/ArchivioTemporaneo.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The server finds its reply by path and query together, so this string also fixes what the
// program must ask for. The request starts from January 2026, which is why months already in the
// archive come back with the new ones.
const QString kPercorsoIstat =
    QStringLiteral("/rest/data/IT1,169_748_DF_DCSP_FOI1B2025_1,1.0/M.IT.101.4.00ST?startPeriod=2026-01");

// As long as codice is -1 the run has given no exit code: it timed out or crashed.
struct Esito {
    int codice = -1;
    QString uscita;
    QString errori;
};

// Reads a recorded reply of one of the services. A file that cannot be opened gives an empty body.
QByteArray servizio(const QString& nome)
{
    QFile f(QStringLiteral(CORVATTO_SERVIZI_DIR "/") + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hash of the whole file, used where a test requires that not one byte changes. An unreadable file
// gives an empty hash.
QByteArray impronta(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// The archive file readable only, its folder open to others (for the run as "nobody" below).
bool soloLettura(const ArchivioTemporaneo& archivio)
{
    // The modes are 755 for the folder and 444 for the file. Another user has to pass through the
    // folder to reach the file, and without write permission on the folder cannot create files
    // beside it either. The file is left alone if the folder's mode cannot be set.
    return QFile::setPermissions(archivio.cartella(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther)
           && QFile::setPermissions(archivio.percorso(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
}

// corvatto-calc on the archive as a user who may not write it: root ignores file modes, so
// then the program runs as "nobody".
Esito calcComeLettore(const QString& archivio, const QStringList& argomenti)
{
    // The program comes first in the list, so that it can follow setpriv's options as the command
    // to run, or be taken off the front when it is started directly.
    QStringList comando{QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"), QStringLiteral("--archivio"), archivio};
    comando += argomenti;
    // Linux lets a capability be ambient only if it is inheritable as well, so both options are
    // given; ambient is what makes it survive the start of an ordinary program. User and group are
    // both changed and the extra groups dropped, so that no right of root's to write the file
    // remains.
    if (geteuid() == 0)
        // The build folder may sit where nobody cannot look (/root): reading and searching are
        // granted, as a user who runs the program from its folder has them; writing is not.
        comando = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                              QStringLiteral("--inh-caps=+dac_read_search"), QStringLiteral("--ambient-caps=+dac_read_search")}
            + comando;
    QProcess p;
    // Started directly, the program is taken off the list and the rest become its arguments.
    // start() takes the list by reference, so it sees the shortened list whichever argument is
    // evaluated first.
    p.start(geteuid() == 0 ? QStringLiteral("setpriv") : comando.takeFirst(), comando);
    // The update run as a reader also talks to the server in this process, so the wait has to keep
    // handling events, as calc() does below.
    if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Each test gets its own copy of the archive and its own server, with no replies set. What one
// test adds to the archive or sets on the server cannot reach another.
class ComandiDati : public ::testing::Test {
protected:
    // The server answers while the process runs: the wait lets this process's events through.
    Esito calc(const QStringList& argomenti)
    {
        QProcess p;
        p.start(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"), QStringList{QStringLiteral("--archivio"), a.percorso()} + argomenti);
        // A blocking waitForFinished() would stop the server from answering, and the program would
        // wait for a reply until one side gave up. After 60 seconds the default Esito comes back,
        // with code -1.
        if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 60000))
            return {};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    // The address given to --url. The program adds the rest of the path, so the request must
    // arrive as kPercorsoIstat, which starts with the same /rest/.
    QString radice() const { return server.url(QStringLiteral("/rest/")).toString(); }

    ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
    ServerHttpProva server;
};

TEST_F(ComandiDati, StatoDatiDiceFinoADoveArrivanoIDati)
{
    const Esito testo = calc({QStringLiteral("stato-dati")});
    EXPECT_EQ(testo.codice, 0) << testo.errori.toStdString();
    EXPECT_TRUE(testo.uscita.startsWith(QStringLiteral("Indici ISTAT a: Settembre 2026"))) << testo.uscita.toStdString();
    EXPECT_TRUE(testo.uscita.contains(QStringLiteral("Ultimo coefficiente di raccordo: 1,214 dal 01/01/2026\n")));
    EXPECT_TRUE(testo.uscita.contains(QStringLiteral("Interesse Legale")));

    const Esito json = calc({QStringLiteral("stato-dati"), QStringLiteral("--json")});
    ASSERT_EQ(json.codice, 0);
    const QJsonObject o = QJsonDocument::fromJson(json.uscita.toUtf8()).object();
    // The JSON writes the month as year and month, 2026-09, while full dates keep the Italian
    // order, as in 01/01/2026 below.
    EXPECT_EQ(o[QStringLiteral("UltimoMeseIndice")].toString(), QStringLiteral("2026-09"));
    EXPECT_EQ(o[QStringLiteral("DescrizioneUltimoMeseIndice")].toString(), QStringLiteral("Settembre 2026"));
    EXPECT_DOUBLE_EQ(o[QStringLiteral("UltimoIndice")].toDouble(), 104.3);
    EXPECT_EQ(o[QStringLiteral("UltimoRaccordo")].toString(), QStringLiteral("01/01/2026"));
    EXPECT_DOUBLE_EQ(o[QStringLiteral("CoefficienteUltimoRaccordo")].toDouble(), 1.214);
    const QJsonArray tassi = o[QStringLiteral("Tassi")].toArray();
    ASSERT_EQ(tassi.size(), 6);
    bool bceTrovato = false;
    for (const QJsonValue& t : tassi) {
        // The yields of government bonds ship empty: no period, no rate, never a 0.
        if (t[QStringLiteral("Descrizione")].toString() == QLatin1String("Rendimento netto titoli di Stato fino a 12 mesi")) {
            EXPECT_TRUE(t[QStringLiteral("UltimaDecorrenza")].isNull());
            EXPECT_TRUE(t[QStringLiteral("Tasso")].isNull());
        }
        if (t[QStringLiteral("Descrizione")].toString() != QLatin1String("BCE - Rifinanziamento principale"))
            continue;
        // Without this flag a list that lacks the ECB rate would pass, because the two checks that
        // follow would not run.
        bceTrovato = true;
        EXPECT_EQ(t[QStringLiteral("UltimaDecorrenza")].toString(), QStringLiteral("16/09/2026"));
        EXPECT_DOUBLE_EQ(t[QStringLiteral("Tasso")].toDouble(), 2.65);
    }
    EXPECT_TRUE(bceTrovato);
}

TEST_F(ComandiDati, AggiornaIstatAggiungeIMesiEStatoDatiLiVede)
{
    // The reply holds the months from January 2026 on. Nine of them, January to September, are in
    // the archive already; October and November are new.
    server.imposta(kPercorsoIstat, {200, servizio(QStringLiteral("istat_ott_nov_2026.csv"))});
    const Esito e = calc({QStringLiteral("aggiorna-istat"), QStringLiteral("--url"), radice()});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    EXPECT_TRUE(e.uscita.startsWith(QStringLiteral("Indici ISTAT: 2 aggiunti, 9 già in archivio, 6 righe non usate.\n"
                                                   "Aggiunti:\n  10/2026  104,50\n  11/2026  104,40\n")))
        << e.uscita.toStdString();
    // Rows are counted from the top of the reply with the heading as row 1. The December figure is
    // marked provisional, so it is reported and left out of the archive, which is why November is
    // the last month below.
    EXPECT_TRUE(e.uscita.contains(QStringLiteral("riga 16 (2026-12): dato non definitivo (OBS_STATUS \"P\")")));

    // A new process reads the archive here, so the months were really written and not just held in
    // memory by the update.
    EXPECT_TRUE(calc({QStringLiteral("stato-dati")}).uscita.startsWith(QStringLiteral("Indici ISTAT a: Novembre 2026\n")));
    // The due date falls in November 2026, a month the archive did not have before the update. An
    // empty standard error shows that the calculation no longer has to warn about a missing index.
    const Esito calcolo = calc({QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"), QStringLiteral("15/01/2026"),
                                QStringLiteral("--scadenza"), QStringLiteral("30/11/2026"), QStringLiteral("--capitale"),
                                QStringLiteral("1.000")});
    EXPECT_EQ(calcolo.codice, 0);
    EXPECT_TRUE(calcolo.errori.isEmpty()) << calcolo.errori.toStdString();
    EXPECT_TRUE(calcolo.uscita.contains(QStringLiteral("Indice di Novembre 2026             104,40")));
}

TEST_F(ComandiDati, AggiornaBceAggiungeLaVariazioneDiDicembre)
{
    // The ECB service gets a path, a heading and a count of its own: of the rates sent, one is
    // added, six are already known and three rows are not used.
    server.imposta(QStringLiteral("/service/data/FM/B.U2.EUR.4F.KR.MRR_FR.LEV?format=csvdata&startPeriod=2025-01-01"),
                   {200, servizio(QStringLiteral("bce_mrr_dicembre_2026.csv"))});
    const Esito e = calc({QStringLiteral("aggiorna-bce"), QStringLiteral("--url"), server.url(QStringLiteral("/service/")).toString()});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    EXPECT_TRUE(e.uscita.startsWith(QStringLiteral("Tasso BCE: 1 aggiunto, 6 già in archivio, 3 righe non usate.\n"
                                                   "Aggiunti:\n  16/12/2026  2,90\n")))
        << e.uscita.toStdString();
    // The rate is read back by a separate run, with the date it takes effect.
    EXPECT_TRUE(calc({QStringLiteral("stato-dati")}).uscita.contains(QStringLiteral("dal 16/12/2026  2,90")));
}

TEST_F(ComandiDati, LeRevisioniSiApplicanoSoloConSi)
{
    server.imposta(kPercorsoIstat, {200, servizio(QStringLiteral("istat_agosto_rivisto.csv"))});
    // The hash is taken before the first run, so both the refusal and the replacement are measured
    // against the same starting point.
    const QByteArray prima = impronta(a.percorso());
    const Esito no = calc({QStringLiteral("aggiorna-istat"), QStringLiteral("--url"), radice()});
    // A revision left unconfirmed is not a failure: the run exits with 0, shows both values and
    // leaves the file untouched.
    EXPECT_EQ(no.codice, 0);
    EXPECT_TRUE(no.errori.contains(QStringLiteral("08/2026: in archivio 103,70, dalla fonte 103,80"))) << no.errori.toStdString();
    EXPECT_TRUE(no.uscita.contains(QStringLiteral("lasciati come erano")));
    EXPECT_EQ(impronta(a.percorso()), prima);

    // The server still holds the same reply, so the same revision is offered again and --si is the
    // one difference between the two runs.
    const Esito si = calc({QStringLiteral("aggiorna-istat"), QStringLiteral("--si"), QStringLiteral("--url"), radice()});
    EXPECT_EQ(si.codice, 0);
    EXPECT_TRUE(si.uscita.contains(QStringLiteral("Rivisti dalla fonte e sostituiti:\n  08/2026  in archivio 103,70, dalla fonte 103,80")))
        << si.uscita.toStdString();
    EXPECT_NE(impronta(a.percorso()), prima);
}

TEST_F(ComandiDati, UnGuastoEsceConUnoEDiceCosaENonToccaLArchivio)
{
    // The server answers, but with an error status. The message must carry that status, so that
    // the user can tell a refusal by the source from a fault in the archive.
    server.imposta(kPercorsoIstat, {500, "errore"});
    const QByteArray prima = impronta(a.percorso());
    const Esito e = calc({QStringLiteral("aggiorna-istat"), QStringLiteral("--url"), radice()});
    EXPECT_EQ(e.codice, 1);
    EXPECT_TRUE(e.uscita.isEmpty());
    EXPECT_TRUE(e.errori.startsWith(QStringLiteral("corvatto-calc: 500: Il server di aggiornamento ha risposto con il codice 500")))
        << e.errori.toStdString();
    EXPECT_TRUE(e.errori.contains(QStringLiteral("L'archivio è rimasto com'era.")));
    EXPECT_EQ(impronta(a.percorso()), prima);
}

// Bodies no source could send: each refused with its reason and row, exit 1, the archive
// as it was to the byte. The archive's last index month is 09/2026 (104,3); the ECB rate in
// force is 2,65 from 16/09/2026.
TEST_F(ComandiDati, UnValoreImplausibileVieneRifiutatoELArchivioResta)
{
    const QByteArray intestazioneIstat = "DATAFLOW,FREQ,REF_AREA,DATA_TYPE,MEASURE,ECOICOP_2,TIME_PERIOD,OBS_VALUE,OBS_STATUS\n";
    // Builds a reply with a heading and one row, so the value under test is on row 2, the row
    // named in the messages. The closing newline matters: without it the reply would be refused as
    // cut short before its value counted.
    const auto istat = [&](const QByteArray& periodo, const QByteArray& valore) {
        return intestazioneIstat + "IT1:169_748_DF_DCSP_FOI1B2025_1(1.0),M,IT,101,4,00ST," + periodo + ',' + valore + ",\n";
    };
    // The same for the ECB service, whose columns differ and whose periods are full dates.
    const auto bce = [](const QByteArray& data, const QByteArray& valore) {
        return "KEY,FREQ,REF_AREA,CURRENCY,PROVIDER_FM,INSTRUMENT_FM,PROVIDER_FM_ID,DATA_TYPE_FM,TIME_PERIOD,OBS_VALUE,"
               "OBS_STATUS,TITLE\nFM.B.U2.EUR.4F.KR.MRR_FR.LEV,B,U2,EUR,4F,KR,MRR_FR,LEV," + data + ',' + valore + ",A,MRO\n";
    };
    const QString percorsoBce = QStringLiteral("/service/data/FM/B.U2.EUR.4F.KR.MRR_FR.LEV?format=csvdata&startPeriod=2025-01-01");
    // One reply that must be refused: which of the two sources sends it, its body, and a part of
    // the reason the user must read.
    struct Caso {
        const char* nome;
        bool diBce;
        QByteArray corpo;
        QString motivo;
    };
    // The percentages compare with 104,3 for 09/2026: 1043.0 is ten times as much, so +900,0 %;
    // 10.4 gives -90,0 %; 126.9 gives +21,7 %. A double can hold neither 1e400, which is too
    // large, nor 1e-400, which would become 0. In the cut reply the value has shrunk to "10",
    // still a readable number, and the missing newline gives it away. A rate of 29 is 26,35 points
    // above 2,65, far beyond the 5 allowed.
    const Caso casi[] = {
        {"infinito", false, istat("2026-10", "1e400"), QStringLiteral("Riga 2 della risposta del servizio: l'indice di 10/2026 "
                                                                       "vale \"1e400\": un numero così grande non si può registrare")},
        {"sotto il più piccolo double", false, istat("2026-10", "1e-400"), QStringLiteral("si registrerebbe come 0")},
        {"dieci volte il mese prima", false, istat("2026-10", "1043.0"),
         QStringLiteral("l'indice di 10/2026 (1.043,0) sale del 900,0 % rispetto a quello di 09/2026 (104,3)")},
        {"un decimo del mese prima", false, istat("2026-10", "10.4"),
         QStringLiteral("l'indice di 10/2026 (10,4) scende del 90,0 % rispetto a quello di 09/2026 (104,3)")},
        {"un millesimo", false, istat("2026-10", "0.001"), QStringLiteral("vale \"0.001\": l'ISTAT pubblica l'indice con un solo decimale")},
        {"troppi decimali", false, istat("2026-10", "104.123456789"), QStringLiteral("con un solo decimale")},
        {"base 2015 sotto il codice 2025", false, istat("2026-10", "126.9"), QStringLiteral("sale del 21,7 %")},
        {"mese futuro", false, istat("2101-09", "104.5"), QStringLiteral("l'indice di 09/2101 vale \"104.5\": è di un mese futuro")},
        {"corpo tagliato nell'ultima colonna", false,
         "DATAFLOW,FREQ,REF_AREA,DATA_TYPE,MEASURE,ECOICOP_2,TIME_PERIOD,OBS_VALUE\n"
         "IT1:169_748_DF_DCSP_FOI1B2025_1(1.0),M,IT,101,4,00ST,2026-10,10",
         QStringLiteral("non finisce con un a capo: è stata troncata durante la trasmissione (l'ultima riga è "
                        "\"IT1:169_748_DF_DCSP_FOI1B2025_1(1.0),M,IT,101,4,00ST,2026-10,10\")")},
        {"BCE al 29 %", true, bce("2026-12-16", "29"),
         QStringLiteral("il tasso dal 16/12/2026 (29,00 %) si scosta di più di 5 punti da quello dal 16/09/2026 (2,65 %)")},
        {"BCE al 150 %", true, bce("2026-12-16", "150"), QStringLiteral("un tasso deve essere compreso fra -5 % e 100 %")},
        {"BCE nel 2099", true, bce("2099-01-01", "2.9"),
         QStringLiteral("il tasso del 01/01/2099 vale \"2.9\": la decorrenza 01/01/2099 è più di sei mesi dopo oggi")},
        {"BCE con cinque decimali", true, bce("2026-12-16", "2.90001"), QStringLiteral("un tasso ha al massimo 4 decimali")},
    };
    const QString prima = gfDumpCompleto(a.percorso());
    // If the dump failed and came back empty, the comparisons in the loop would hold without
    // proving anything.
    ASSERT_FALSE(prima.isEmpty());
    // The cases share one archive and one starting dump: since each refusal must leave the data as
    // they were, a case that wrote something would also make the following ones fail.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        server.imposta(c.diBce ? percorsoBce : kPercorsoIstat, {200, c.corpo});
        const Esito e = c.diBce ? calc({QStringLiteral("aggiorna-bce"), QStringLiteral("--url"), server.url(QStringLiteral("/service/")).toString()})
                                : calc({QStringLiteral("aggiorna-istat"), QStringLiteral("--url"), radice()});
        EXPECT_EQ(e.codice, 1);
        EXPECT_TRUE(e.uscita.isEmpty()) << e.uscita.toStdString();
        EXPECT_TRUE(e.errori.contains(c.motivo)) << e.errori.toStdString();
        EXPECT_TRUE(e.errori.contains(QStringLiteral("L'archivio è rimasto com'era.")));
        EXPECT_EQ(gfDumpCompleto(a.percorso()), prima);
    }

    // A plausible month is still taken.
    server.imposta(kPercorsoIstat, {200, istat("2026-10", "104.5")});
    // The control for the loop: a row built by the same function, with a normal value, is
    // accepted. So the ISTAT refusals come from the values and not from the shape of the reply.
    const Esito buono = calc({QStringLiteral("aggiorna-istat"), QStringLiteral("--url"), radice()});
    EXPECT_EQ(buono.codice, 0) << buono.errori.toStdString();
    EXPECT_TRUE(buono.uscita.contains(QStringLiteral("Aggiunti:\n  10/2026  104,50\n"))) << buono.uscita.toStdString();
}

// A move beyond the limit that the source really published is written once the user, having
// read both values, confirms it with --si.
TEST_F(ComandiDati, UnSaltoConfermatoConSiVieneScritto)
{
    // From 104,3 to 121,0 is a rise of 16,0 %: too much to be taken without asking, yet well
    // formed and for a month that may be recorded, so it can be confirmed.
    const QByteArray corpo = "DATAFLOW,FREQ,REF_AREA,DATA_TYPE,MEASURE,ECOICOP_2,TIME_PERIOD,OBS_VALUE,OBS_STATUS\n"
                             "IT1:169_748_DF_DCSP_FOI1B2025_1(1.0),M,IT,101,4,00ST,2026-10,121.0,\n";
    server.imposta(kPercorsoIstat, {200, corpo});
    const QString prima = gfDumpCompleto(a.percorso());
    const Esito no = calc({QStringLiteral("aggiorna-istat"), QStringLiteral("--url"), radice()});
    // Unlike an unconfirmed revision, which exits with 0, an unconfirmed jump is an error and
    // exits with 1.
    EXPECT_EQ(no.codice, 1);
    EXPECT_TRUE(no.errori.contains(QStringLiteral("l'indice di 10/2026 (121,0) sale del 16,0 % rispetto a quello di 09/2026 (104,3)")))
        << no.errori.toStdString();
    EXPECT_TRUE(no.errori.contains(QStringLiteral("confermarli (dalla riga di comando con --si)")));
    EXPECT_EQ(gfDumpCompleto(a.percorso()), prima);

    const Esito si = calc({QStringLiteral("aggiorna-istat"), QStringLiteral("--si"), QStringLiteral("--url"), radice()});
    EXPECT_EQ(si.codice, 0) << si.errori.toStdString();
    // The question is still written to standard error, so the record of the run shows what --si
    // agreed to.
    EXPECT_TRUE(si.errori.contains(QStringLiteral("Registrarli comunque?")));
    EXPECT_TRUE(si.uscita.contains(QStringLiteral("Aggiunti:\n  10/2026  121,00\n"))) << si.uscita.toStdString();
    EXPECT_TRUE(calc({QStringLiteral("stato-dati")}).uscita.startsWith(QStringLiteral("Indici ISTAT a: Ottobre 2026\n")));
}

// An archive file the user may only read: the update says so and leaves it as it was; the
// data can still be read.
TEST_F(ComandiDati, UnArchivioInSolaLetturaDiceCheNonConsenteLaScrittura)
{
    server.imposta(kPercorsoIstat, {200, servizio(QStringLiteral("istat_ott_nov_2026.csv"))});
    // The dump is taken while the file still has its normal modes, and then compared with one
    // taken after the attempt.
    const QString prima = gfDumpCompleto(a.percorso());
    ASSERT_TRUE(soloLettura(a));
    const auto comeLettore = [&](const QStringList& argomenti) { return calcComeLettore(a.percorso(), argomenti); };
    // The server has a good reply ready with two new months, so the one obstacle to the update is
    // the permission on the file.
    const Esito e = comeLettore({QStringLiteral("aggiorna-istat"), QStringLiteral("--url"), radice()});
    EXPECT_EQ(e.codice, 1);
    EXPECT_TRUE(e.errori.contains(QStringLiteral("corvatto-calc: 9050: L'archivio non consente la scrittura a questo utente")))
        << e.errori.toStdString();
    EXPECT_FALSE(e.errori.contains(QStringLiteral("vi è già")));
    EXPECT_EQ(gfDumpCompleto(a.percorso()), prima);
    // Reading must still work for this user: the refusal concerns writing, and the last month is
    // the one from before the attempt.
    const Esito stato = comeLettore({QStringLiteral("stato-dati")});
    EXPECT_EQ(stato.codice, 0) << stato.errori.toStdString();
    EXPECT_TRUE(stato.uscita.startsWith(QStringLiteral("Indici ISTAT a: Settembre 2026"))) << stato.uscita.toStdString();
    // The owner gets write permission back at the end of the body, before the fixture is taken
    // down.
    QFile::setPermissions(a.percorso(), QFile::ReadOwner | QFile::WriteOwner);
}

// An archive of an earlier version that this user may only read cannot be brought up to
// this version: the message says what it lacks and what to do, and it stays as it was.
TEST(ArchivioVecchio, InSolaLetturaDiceDiCheVersioneEECosaFare)
{
    // An archive of today without the four tables for cases stands in for an old one. The test has
    // no fixture, because it needs neither the server nor an untouched archive.
    ArchivioTemporaneo vecchio(ArchivioTemporaneo::DatiReali);
    ASSERT_TRUE(vecchio.valido());
    for (const char* tabella : {"PraticaMovimento", "Pratica", "Stampa_PraticaRiga", "Stampa_Pratica"})
        ASSERT_TRUE(vecchio.esegui(QStringLiteral("DROP TABLE ") + QLatin1String(tabella)));
    gfChiudiArchivio();
    // The dump is taken after the tables are dropped, so the last check also proves that the
    // program did not add them again.
    const QString prima = gfDumpCompleto(vecchio.percorso());
    ASSERT_TRUE(soloLettura(vecchio));
    // Even a command that just reads is refused here, because the missing tables would have to be
    // created first and this user cannot write the file.
    const Esito e = calcComeLettore(vecchio.percorso(), {QStringLiteral("stato-dati")});
    EXPECT_NE(e.codice, 0);
    // The message names the four tables dropped above, so the user learns what the archive lacks
    // and not merely that it is old.
    EXPECT_TRUE(e.errori.contains(QStringLiteral("è di una versione precedente del programma: non ha le tabelle delle pratiche "
                                                 "(Pratica, PraticaMovimento, Stampa_Pratica, Stampa_PraticaRiga)")))
        << e.errori.toStdString();
    EXPECT_TRUE(e.errori.contains(QStringLiteral("non consente la scrittura a questo utente")));
    EXPECT_TRUE(e.errori.contains(QStringLiteral("Aprirlo una volta con un utente che può scriverlo")));
    // The user can put this right alone by opening the archive once with write permission, so the
    // advice to call for help must not appear.
    EXPECT_FALSE(e.errori.contains(QStringLiteral("Chiamare la consulenza")));
    EXPECT_EQ(gfDumpCompleto(vecchio.percorso()), prima);
    QFile::setPermissions(vecchio.percorso(), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(ComandiDati, UsoErrato)
{
    // Values that are no month, an address that is not HTTP, options that belong to another mode
    // and a stray word. The month 2026-11 after --fino is wrong for aggiorna-bce although
    // aggiorna-istat takes months there: ECB rates change on a given day.
    const QStringList casi[] = {
        {QStringLiteral("aggiorna-istat"), QStringLiteral("--fino"), QStringLiteral("2026-13")},
        {QStringLiteral("aggiorna-istat"), QStringLiteral("--fino"), QStringLiteral("novembre")},
        {QStringLiteral("aggiorna-istat"), QStringLiteral("--url"), QStringLiteral("ftp://127.0.0.1/rest/")},
        {QStringLiteral("aggiorna-istat"), QStringLiteral("--json")},
        {QStringLiteral("aggiorna-bce"), QStringLiteral("--fino"), QStringLiteral("2026-11")},
        {QStringLiteral("stato-dati"), QStringLiteral("--si")},
        {QStringLiteral("stato-dati"), QStringLiteral("altro")},
        {QStringLiteral("stato-dati"), QStringLiteral("--capitale"), QStringLiteral("1")},
    };
    const QByteArray prima = impronta(a.percorso());
    for (const QStringList& c : casi) {
        const Esito e = calc(c);
        // A wrong command line exits with 2 and shows the usage, which sets it apart from the
        // failed updates above, which exit with 1.
        EXPECT_EQ(e.codice, 2) << c.join(' ').toStdString() << "\n" << e.errori.toStdString();
        EXPECT_TRUE(e.errori.contains(QStringLiteral("Uso: corvatto-calc"))) << c.join(' ').toStdString();
    }
    // The command line is checked before anything else is done: no request has reached the server
    // and the archive keeps its bytes.
    EXPECT_TRUE(server.richieste.isEmpty());
    EXPECT_EQ(impronta(a.percorso()), prima);
}

}  // namespace

namespace {

// A further damage revalued to a month after the last index says so where the interest's
// figures go (the JSON's Avvisi, the report's warnings), not only in the question.
TEST_F(ComandiDati, UnArchivioDanneggiatoNonVieneAggiornato)
{
    // A page of a table the update does not read: SQLite's own check finds it first.
    gfChiudiArchivio();
    ASSERT_TRUE(a.danneggiaPagina(QStringLiteral("Stampa_Pratica")));
    // The server has a good reply ready, the same one that adds two months to a sound archive, so
    // the refusal can come from nothing but the damage.
    server.imposta(kPercorsoIstat, {200, servizio(QStringLiteral("istat_ott_nov_2026.csv"))});
    // The bytes are compared here rather than a dump, since a damaged page may not be readable
    // through SQL. The hash is taken after the damage is done.
    const QByteArray prima = impronta(a.percorso());
    const Esito e = calc({QStringLiteral("aggiorna-istat"), QStringLiteral("--url"), radice()});
    EXPECT_EQ(e.codice, 1);
    EXPECT_TRUE(e.uscita.isEmpty()) << e.uscita.toStdString();
    // The message gives the path of the archive, so that a user with more than one knows which is
    // damaged.
    EXPECT_TRUE(e.errori.contains(QStringLiteral("9031: L'archivio dati %1 è danneggiato").arg(a.percorso()))) << e.errori.toStdString();
    EXPECT_TRUE(e.errori.contains(QStringLiteral("L'archivio è rimasto com'era.")));
    EXPECT_EQ(impronta(a.percorso()), prima);
}

TEST_F(ComandiDati, IlMaggiorDannoOltreLUltimoIndiceLoDiceTraGliAvvisi)
{
    // The due date is 30/11/2026 but the last index is that of September 2026, so the further
    // damage is worked out with September's. With --si the program goes on without an answer typed
    // in, and the warning has to be found in the result itself.
    const QStringList richiesta{QStringLiteral("--json"), QStringLiteral("--si"), QStringLiteral("interesse-legale"),
                                QStringLiteral("--decorrenza"), QStringLiteral("01/01/2020"), QStringLiteral("--scadenza"),
                                QStringLiteral("30/11/2026"), QStringLiteral("--capitale"), QStringLiteral("10.000"),
                                QStringLiteral("--maggior-danno"), QStringLiteral("costo-vita")};
    const Esito oltre = calc(richiesta);
    ASSERT_EQ(oltre.codice, 0) << oltre.errori.toStdString();
    // The entry must match in full: contains() on a JSON array compares whole values and does not
    // search inside the strings.
    const QJsonArray avvisi = QJsonDocument::fromJson(oltre.uscita.toUtf8()).object()[QStringLiteral("Avvisi")].toArray();
    EXPECT_TRUE(avvisi.contains(QStringLiteral("Maggior danno: calcolo con l'Indice ISTAT Costo Vita di Settembre 2026.")))
        << oltre.uscita.toStdString();

    // Once November is in the archive there is nothing to say.
    server.imposta(kPercorsoIstat, {200, servizio(QStringLiteral("istat_ott_nov_2026.csv"))});
    // The update brings in October and November, and November is the month of the due date.
    ASSERT_EQ(calc({QStringLiteral("aggiorna-istat"), QStringLiteral("--url"), radice()}).codice, 0);
    // The request is the same as before, so the warning goes away because of the new indices
    // alone. The search covers the whole output and not just Avvisi.
    const Esito dopo = calc(richiesta);
    ASSERT_EQ(dopo.codice, 0);
    EXPECT_FALSE(dopo.uscita.contains(QStringLiteral("Maggior danno:"))) << dopo.uscita.toStdString();
}

}  // namespace

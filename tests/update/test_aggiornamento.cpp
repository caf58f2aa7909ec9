// The automatic update against a real HTTP server on 127.0.0.1, into real archives: the
// full published file, the edge cases of the file, and the faults of the network and of
// the document. After every failure the archive is exactly what it was.

#include "DatiSostituiti.h"
#include "DumpArchivio.h"
#include "ServerHttpProva.h"

#include "comune/StatoProcesso.h"
#include "archive/DBConnectionMaster.h"
#include "support/ArchivioBloccato.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"
#include "update/AggiornamentoTassi.h"
#include "update/ScaricamentoHttp.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kPercorso = QStringLiteral("/Tassi2011.xml");
const QString kAvviso = QStringLiteral("Aggiornamento terminato con successo.");
// Expected after the reason when the request had been sent, and before the success notice when the
// update goes through. A refused connection and a timeout show their reason alone.
const QString kChiudere = QStringLiteral("Chiudere la connessione.");
const QString kCollegamento = QStringLiteral("Impossibile effettuare il collegamento.");

// Records what the window would show.
struct Registro : OsservatoreAggiornamento {
    QVector<int> righe;
    // Three outcomes can be told apart: -100 means that no error was marked, -1 that one was
    // marked before any row was shown, and any other value is the row that was current when the
    // error came.
    int rigaErrore = -100;
    bool riuscito = false;
    void mostraAvanzamento(int riga) override { righe << riga; }
    void segnaErrore() override { rigaErrore = righe.isEmpty() ? -1 : righe.last(); }
    void aggiornamentoRiuscito() override { riuscito = true; }
};

// The published file as the project's generator writes it.
QByteArray fileGenerato()
{
    // The generator is run once and its output is kept for the following tests. A failed run
    // leaves the array empty, so the next call tries again and the caller gets an empty file,
    // which most tests assert against before using it.
    static QByteArray file;
    if (file.isEmpty()) {
        QTemporaryDir dir;
        const QString uscita = dir.filePath(QStringLiteral("Tassi2011.xml"));
        QProcess p;
        p.start(QStringLiteral(CORVATTO_GENERA_TASSI), {QStringLiteral(CORVATTO_DATA_DIR), uscita});
        p.waitForFinished(60000);
        QFile f(uscita);
        // A zero exit code is not enough: the file must also be there to open. If either fails,
        // the empty array is returned.
        if (p.exitCode() == 0 && f.open(QIODevice::ReadOnly))
            file = f.readAll();
    }
    return file;
}

// The value goes in as text, exactly as given, so a test can pass "200,5" with the decimal comma
// of the file or a wrong value such as "" or "abc". The order of the fields matters, because the
// update binds them by position.
QByteArray indice(int anno, int mese, const QString& valore)
{
    return QStringLiteral("<IndicePercentuale><Anno>%1</Anno><Mese>%2</Mese><Percentuale>%3</Percentuale>"
                          "<CostoVita>1</CostoVita><ScalaMobile>1</ScalaMobile><Automatico>1</Automatico></IndicePercentuale>")
        .arg(anno)
        .arg(mese)
        .arg(valore)
        .toUtf8();
}

// The date is written day first, as 01/01/2011, and is looked for in the archive as 2011-01-01.
// Both arguments are plain text so that impossible dates and numbers can be written too.
QByteArray raccordo(const QString& data, const QString& coefficiente)
{
    return QStringLiteral("<IndiceRaccordo><Decorrenza>%1</Decorrenza><Coefficiente>%2</Coefficiente>"
                          "<Automatico>1</Automatico><CostoVita>1</CostoVita><ScalaMobile>1</ScalaMobile></IndiceRaccordo>")
        .arg(data, coefficiente)
        .toUtf8();
}

// One element carries both the rate type, with its description and flags, and a single period of
// it. Two periods of the same type are therefore two whole elements with the same description.
QByteArray tasso(const QString& descrizione, const QString& data, const QString& valore)
{
    return QStringLiteral("<TassoInteresse><Descrizione>%1</Descrizione><Automatico>1</Automatico><TassoLegale>0</TassoLegale>"
                          "<PrimeRate>0</PrimeRate><TassoSconto>0</TassoSconto><TassoFisso>0</TassoFisso>"
                          "<Decorrenza>%2</Decorrenza><Tasso>%3</Tasso></TassoInteresse>")
        .arg(descrizione, data, valore)
        .toUtf8();
}

QByteArray documento(const QByteArray& record)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tassi>" + record + "</Tassi>";
}

// Returns -1 when the query doesn't open or gives no row, so a broken query can't be taken for a
// count of 0.
qlonglong conta(const QString& sql)
{
    DBConnectionMaster db;
    auto rs = db.OpenRecordset(sql);
    return rs && rs->aperto() && !rs->EOF_() ? rs->Fields(0).valore().toLongLong() : -1;
}

// A file refused while being written: the row marked, the reason, nothing changed.
struct CasoScrittura {
    const char* nome;
    QByteArray corpo;
    // The progress row that must be current when the update stops. While writing, the cases below
    // expect 4 for the indices, 5 for the coefficients and 6 for the rates.
    int rigaErrore;
    QString messaggio;  // a part of the message shown
};

// Gives each test its own archive, a local server, a recorder for messages and one for progress. A
// test scripts the reply and runs the update through esegui, then compares the archive with prima,
// the dump taken when the archive was last made ready.
class Aggiornamento : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the body of the test from running, so no test starts on an
        // archive that was not set up.
        ASSERT_TRUE(archivio.valido());
        // A rate type of the user's with a recent period: the update must never touch it.
        ASSERT_TRUE(archivio.esegui(QStringLiteral("INSERT INTO TassoInteresse (Descrizione, Automatico) VALUES ('Tasso del cliente', 0)")));
        ASSERT_TRUE(archivio.esegui(QStringLiteral(
            "INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso, Automatico) "
            "SELECT ID_TassoInteresse, '2010-01-01', 6.5, 0 FROM TassoInteresse WHERE Descrizione = 'Tasso del cliente'")));
        // Taken after the rows of the user are in, so that they are part of what must stay
        // unchanged. A test that alters the archive later has to take this dump again before it
        // compares.
        prima = gfDumpCompleto(archivio.percorso());
        presentatore = std::make_unique<PresentatoreScript>();
    }

    // Serves `corpo` and runs the update; the registry tells what the window showed.
    bool esegui(const RispostaProva& risposta, int timeoutMs = 10000)
    {
        server.imposta(kPercorso, risposta);
        // A new updater for each run, kept as a member so that the test can still ask it for the
        // rows read and whether the request was sent.
        aggiornamento = std::make_unique<AggiornamentoTassi>(server.url(kPercorso), timeoutMs);
        return aggiornamento->esegui(registro);
    }
    bool esegui(const QByteArray& corpo) { return esegui(RispostaProva{200, corpo}); }

    QStringList testi() const
    {
        QStringList t;
        for (const auto& m : presentatore->messaggi)
            t << m.testo;
        return t;
    }

    // This is the strict comparison: identifiers, storage order and the SQLite sequence table
    // count as well, so rows deleted and written back with new identifiers would be noticed.
    void attendiArchivioInvariato()
    {
        EXPECT_EQ(gfDumpCompleto(archivio.percorso()), prima);
    }

    // Runs one refused file and checks the whole outcome: no success, the right row marked, the
    // reason followed by the closing message, and the archive as before. It can be called in a
    // loop on the same archive because a refused file must leave nothing behind.
    void verificaRifiutato(const CasoScrittura& c)
    {
        SCOPED_TRACE(c.nome);
        presentatore->messaggi.clear();
        // Messages and progress add up from run to run, so both are emptied first. The fresh
        // recorder also puts rigaErrore back to -100.
        registro = {};
        EXPECT_FALSE(esegui(c.corpo));
        EXPECT_FALSE(registro.riuscito);
        EXPECT_EQ(registro.rigaErrore, c.rigaErrore);
        // Guards the two positions read below. A fatal failure leaves this helper but not the test
        // that called it, so the next case of a loop still runs.
        ASSERT_EQ(presentatore->messaggi.size(), 2);
        EXPECT_TRUE(testi()[0].contains(c.messaggio)) << testi()[0].toStdString();
        EXPECT_TRUE(testi()[0].endsWith(QStringLiteral("\nImpossibile continuare con l'operazione richiesta.")));
        EXPECT_EQ(presentatore->messaggi[0].stile, vbCritical);
        EXPECT_EQ(testi()[1], kChiudere);
        attendiArchivioInvariato();
    }

    // An archive without the data an update replaces: a file of a few records is then a
    // complete update of it.
    void senzaDatiSostituiti()
    {
        // On the full archive a file with a few records is refused with 9027, because the update
        // would delete months, coefficients or periods that the file doesn't bring back.
        ASSERT_TRUE(gfTogliDatiSostituiti(archivio.percorso()));
        // The reference has to follow the deletes, otherwise a later comparison would report them
        // as changes made by the update.
        prima = gfDumpCompleto(archivio.percorso());
    }

    // Members are destroyed in reverse order, so the updater goes before the recorder, the server,
    // the messages and the archive it has worked with.
    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
    std::unique_ptr<PresentatoreScript> presentatore;
    ServerHttpProva server;
    Registro registro;
    std::unique_ptr<AggiornamentoTassi> aggiornamento;
    QString prima;
};

TEST_F(Aggiornamento, IlFilePubblicatoLasciaIDatiDellArchivioComeSono)
{
    const QByteArray file = fileGenerato();
    ASSERT_FALSE(file.isEmpty());
    // The comparison leaves identifiers out because a successful update deletes the rows and
    // inserts them again: same data, new identifiers.
    const QString datiPrima = gfDumpSenzaIdentificativi(archivio.percorso());
    // Both flags start as false, so finding them true at the end can only be the work of the
    // update.
    gStato().gbRicaricaTassiLegali = gStato().gbRicaricaCoefficienteCostoVita = false;

    ASSERT_TRUE(esegui(file));

    EXPECT_TRUE(registro.riuscito);
    EXPECT_EQ(registro.righe, (QVector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(testi(), (QStringList{kChiudere, kAvviso}));
    EXPECT_EQ(presentatore->messaggi.last().stile, vbInformation);
    // These totals explain the record numbers in the refusal tests. 285 is the months from January
    // 2003 to September 2026, 23 years of 12 plus 9, so an index added at the end becomes n. 286.
    // In the same way an added coefficient is n. 12 and an added rate n. 143.
    EXPECT_EQ(aggiornamento->indici().numeroRighe(), 285);
    EXPECT_EQ(aggiornamento->raccordi().numeroRighe(), 11);
    EXPECT_EQ(aggiornamento->tassi().numeroRighe(), 142);
    EXPECT_EQ(gfDumpSenzaIdentificativi(archivio.percorso()), datiPrima);
    // The rows were really rewritten (new identifiers), and the caches know it.
    EXPECT_NE(gfDumpCompleto(archivio.percorso()), prima);
    EXPECT_TRUE(gStato().gbRicaricaTassiLegali);
    EXPECT_TRUE(gStato().gbRicaricaCoefficienteCostoVita);
}

// The yields of government bonds are the user's own: the published file, which replaces the
// automatic types' periods from 2003 on, leaves them as typed.
TEST_F(Aggiornamento, IRendimentiDeiTitoliInseritiDallUtenteRestano)
{
    // FIXTURE yields, not published figures.
    ASSERT_TRUE(archivio.esegui(QStringLiteral("INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso) SELECT "
                                               "ID_TassoInteresse, '2020-01-01', 1.5 FROM TassoInteresse WHERE RendimentoTitoliStato")));
    gfChiudiArchivio();
    const QString datiPrima = gfDumpSenzaIdentificativi(archivio.percorso());
    ASSERT_TRUE(datiPrima.contains(QStringLiteral("2020-01-01")));
    ASSERT_TRUE(esegui(fileGenerato()));
    EXPECT_TRUE(registro.riuscito);
    EXPECT_EQ(gfDumpSenzaIdentificativi(archivio.percorso()), datiPrima);
}

// The way the README serves the file: python3 -m http.server on the generator's output.
TEST_F(Aggiornamento, IlFileServitoDaPythonHttpServer)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 non disponibile";
    QTemporaryDir cartella;
    QFile file(cartella.filePath(QStringLiteral("Tassi2011.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(fileGenerato());
    file.close();
    // The port has just been released by a socket of this process, so Python can bind it. The
    // number must be known in advance because it goes on the command line and into the address.
    const quint16 porta = ServerHttpProva::portaChiusa();
    // This local server hides the one of the fixture, which takes no part in this test.
    QProcess server;
    server.start(python, {QStringLiteral("-m"), QStringLiteral("http.server"), QString::number(porta), QStringLiteral("--bind"),
                          QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), cartella.path()});
    ASSERT_TRUE(server.waitForStarted());
    // A started process is not yet a listening one. Each attempt waits up to 100 ms for a
    // connection, and the attempts go on for at most 10 seconds, so the update doesn't meet a
    // refused connection.
    const bool inAscolto = QTest::qWaitFor(
        [&] {
            QTcpSocket prova;
            prova.connectToHost(QHostAddress::LocalHost, porta);
            return prova.waitForConnected(100);
        },
        10000);
    ASSERT_TRUE(inAscolto);
    const QString datiPrima = gfDumpSenzaIdentificativi(archivio.percorso());

    // Built by hand because esegui would send the request to the server of the fixture.
    aggiornamento = std::make_unique<AggiornamentoTassi>(QUrl(QStringLiteral("http://127.0.0.1:%1/Tassi2011.xml").arg(porta)), 10000);
    EXPECT_TRUE(aggiornamento->esegui(registro));
    EXPECT_TRUE(registro.riuscito);
    EXPECT_EQ(gfDumpSenzaIdentificativi(archivio.percorso()), datiPrima);
    server.kill();
    server.waitForFinished();
}

TEST_F(Aggiornamento, DueIndiciUnCoefficienteNessunTasso)
{
    senzaDatiSostituiti();
    ASSERT_TRUE(esegui(documento(indice(2003, 1, "200,5") + indice(2003, 2, "201,2") + raccordo("01/01/2011", "1,373"))));

    // All eight progress rows are shown even though the file has no rate at all: an empty group is
    // passed through, not skipped.
    EXPECT_EQ(registro.righe, (QVector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(testi(), (QStringList{kChiudere, kAvviso}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IndicePercentuale WHERE Anno >= 2003"), 2);
    // The file says "201,2" and the archive must hold 201.2, so the decimal comma is converted on
    // the way in. The three flags written as 1 must read as true.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IndicePercentuale WHERE Anno = 2003 AND Mese = 2 AND Percentuale = 201.2 "
                    "AND CostoVita AND ScalaMobile AND Automatico"),
              1);
    // December 2002 is the month just before the replaced range, so it shows that the delete stops
    // at the right place.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IndicePercentuale WHERE Anno = 2002 AND Mese = 12"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IndiceRaccordo"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IndiceRaccordo WHERE Decorrenza = '2011-01-01' AND Coefficiente = 1.373"), 1);
    // Automatic periods from 2003 on are gone; older ones and the user's type stay.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TassoDettaglio d JOIN TassoInteresse t ON t.ID_TassoInteresse = d.ID_TassoInteresse "
                    "WHERE t.Automatico AND d.Decorrenza >= '2003-01-01'"),
              0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TassoDettaglio WHERE Decorrenza = '2002-01-01' AND Tasso = 3"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TassoDettaglio WHERE Decorrenza = '2010-01-01' AND Tasso = 6.5"), 1);
}

TEST_F(Aggiornamento, UnRecordSenzaFigliNonAggiungeNulla)
{
    senzaDatiSostituiti();
    // Three ways of writing an empty record: a closed tag, spaces alone, and an opening and
    // closing tag. None of them counts as a row, so a single index is read, and the empty rate
    // neither adds a period nor causes a refusal.
    ASSERT_TRUE(esegui(documento("<IndicePercentuale/>" + indice(2003, 1, "100") + "<IndicePercentuale>  </IndicePercentuale>"
                                 "<TassoInteresse></TassoInteresse>")));
    EXPECT_EQ(aggiornamento->indici().numeroRighe(), 1);
    EXPECT_EQ(aggiornamento->tassi().numeroRighe(), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IndicePercentuale WHERE Anno >= 2003"), 1);
}

TEST_F(Aggiornamento, ICampiSiLegonoPerPosizioneQualunqueSiaIlNome)
{
    senzaDatiSostituiti();
    // The names a to e mean nothing; the order alone says year, month, value and the two flags.
    // The record stops after five fields, and the missing sixth is stored as Automatico true. The
    // extra Tassi level around the index doesn't hide it either.
    ASSERT_TRUE(esegui(documento("<Tassi><IndicePercentuale><a>2003</a><b>4</b><c>99,9</c><d>1</d><e>0</e></IndicePercentuale></Tassi>"
                                 + tasso(QStringLiteral("Interesse Legale"), "01/01/2024", "2,5"))));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IndicePercentuale WHERE Anno = 2003 AND Mese = 4 AND Percentuale = 99.9 "
                    "AND CostoVita AND NOT ScalaMobile AND Automatico"),
              1);
    // The record carries TassoLegale 0, yet its period appears among the legal rates: the
    // description ties it to the type already in the archive, whose own flag decides.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM V_TassoLegale WHERE Decorrenza >= '2003-01-01'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TassoDettaglio WHERE Decorrenza = '2024-01-01' AND Tasso = 2.5 AND Automatico"), 1);
}


TEST_F(Aggiornamento, UnErroreInScritturaAnnullaTutto)
{
    senzaDatiSostituiti();
    // A valid first index, so that cases about coefficients and rates get past row 4. It also
    // shifts the numbering: an index added after it is record n. 2.
    const QByteArray base = indice(2003, 1, "100");
    // The fault decides the row: a bad month stops at 4, a bad coefficient at 5, an unknown rate
    // type at 6, after the earlier groups were accepted. December 2002 is refused because months
    // before 2003 are not deleted and it is still there. February 2003 given twice is reported as
    // n. 2 and n. 3, since the base index is n. 1.
    const CasoScrittura casi[] = {
        {"nessun indice", documento(raccordo("01/01/2011", "1,373")), 4, QStringLiteral("9021: Il file dei tassi non contiene alcun indice ISTAT.")},
        {"tipo di tasso sconosciuto", documento(base + raccordo("01/01/2011", "1,373") + tasso("Tasso inesistente", "01/01/2024", "3")), 6,
         QStringLiteral("9026: Il file dei tassi porta tassi del tipo \"Tasso inesistente\", che non è presente in archivio.")},
        {"anno 2100 del coefficiente", documento(base + raccordo("01/01/2100", "1,5")), 5,
         QStringLiteral("9020: Nel record IndiceRaccordo n. 1 il campo Decorrenza (\"01/01/2100\") non è valido.")},
        {"percentuale non numerica", documento(base + indice(2003, 2, "abc")), 4, QStringLiteral("9020: Nel record IndicePercentuale n. 2 il campo Percentuale (\"abc\") non è valido.")},
        {"numero col punto decimale", documento(base + raccordo("01/01/2011", "1.3")), 5, QStringLiteral("il campo Coefficiente (\"1.3\")")},
        {"flag non numerico", documento(base + raccordo("01/01/2011", "1,3").replace("<CostoVita>1", "<CostoVita>S")), 5, QStringLiteral("il campo CostoVita")},
        {"mese 13", documento(indice(2003, 13, "100")), 4, QStringLiteral("il campo Mese (\"13\")")},
        {"mese già in archivio (prima del 2003)", documento(base + indice(2002, 12, "100,4")), 4, QStringLiteral("9022: Il file dei tassi porta l'indice ISTAT di 12/2002")},
        {"mese ripetuto nel file", documento(base + indice(2003, 2, "101") + indice(2003, 2, "101")), 4,
         QStringLiteral("9022: Il file dei tassi porta due volte l'indice ISTAT di 02/2003 (record IndicePercentuale n. 2 e n. 3)")},
    };
    for (const CasoScrittura& c : casi)
        verificaRifiutato(c);
}

// The published file with one record no source could hold, or a file that would delete
// data without bringing them back: refused whole, with the reason, on the full archive,
// which stays the same file byte for byte.
QByteArray primaDellaFine(QByteArray file, const QByteArray& record)
{
    return file.insert(file.lastIndexOf("</Tassi>"), record);
}

// Cuts from the last opening tag through the end of its closing tag. For "<A>x</A>" at position 10
// the closing tag is at 14, so 14 + 4 - 10 = 8 characters go. With no such element the result is
// empty, which senzaTutti uses as its signal to stop.
QByteArray senzaUltimo(QByteArray file, const QByteArray& elemento)
{
    const qsizetype inizio = file.lastIndexOf("<" + elemento + ">");
    const QByteArray chiusura = "</" + elemento + ">";
    const qsizetype fine = file.indexOf(chiusura, inizio);
    return inizio < 0 || fine < 0 ? QByteArray() : file.remove(inizio, fine + chiusura.size() - inizio);
}

QByteArray senzaTutti(QByteArray file, const QByteArray& elemento)
{
    // Removes one element at a time from the end. The empty result of the last attempt ends the
    // loop and is not copied into file, so the document without those elements is what comes back.
    for (QByteArray ridotto = senzaUltimo(file, elemento); !ridotto.isEmpty(); ridotto = senzaUltimo(file, elemento))
        file = ridotto;
    return file;
}

// A digest of the whole file, which also notices changes that no row shows. An unreadable file
// gives an empty array, and two of those would compare equal, so the caller checks the first one.
QByteArray impronta(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

TEST_F(Aggiornamento, UnFileCheNessunaFontePotrebbeDareORiportaMenoDatiVieneRifiutato)
{
    const QByteArray file = fileGenerato();
    ASSERT_FALSE(file.isEmpty());
    const QByteArray mancaValore = "<IndicePercentuale><Anno>2026</Anno><Mese>10</Mese></IndicePercentuale>";
    const QString legale = QStringLiteral("Interesse Legale");
    // Most cases add one faulty record to a good file, so the fault has number 286, 12 or 143 in
    // its group. The others take data away: with one index left, 285 - 1 = 284 months are missing,
    // the first being 02/2003. With neither coefficients nor rates, row 5 is expected, because
    // coefficients are checked first. "10.400,0" is read with the point as thousands separator, so
    // it is over the limit of 10.000.
    const CasoScrittura casi[] = {
        {"indice senza valore", primaDellaFine(file, mancaValore), 4,
         QStringLiteral("9023: Nel record IndicePercentuale n. 286 manca il campo Percentuale.\n")},
        {"indice vuoto", primaDellaFine(file, indice(2026, 10, "")), 4,
         QStringLiteral("9023: Nel record IndicePercentuale n. 286 manca il campo Percentuale.\n")},
        {"indice zero", primaDellaFine(file, indice(2026, 10, "0")), 4,
         QStringLiteral("9024: Nel record IndicePercentuale n. 286 il campo Percentuale vale \"0\": un indice ISTAT deve "
                        "essere maggiore di zero e minore di 10.000.\n")},
        {"indice negativo", primaDellaFine(file, indice(2026, 10, "-118,5")), 4,
         QStringLiteral("il campo Percentuale vale \"-118,5\": un indice ISTAT deve essere maggiore di zero e minore di 10.000.")},
        {"indice oltre ogni scala", primaDellaFine(file, indice(2026, 10, "10.400,0")), 4,
         QStringLiteral("il campo Percentuale vale \"10.400,0\": un indice ISTAT deve essere maggiore di zero e minore di 10.000.")},
        {"indice con due decimali", primaDellaFine(file, indice(2026, 10, "104,35")), 4,
         QStringLiteral("il campo Percentuale vale \"104,35\": l'ISTAT pubblica l'indice con un solo decimale.")},
        {"indice di un mese futuro", primaDellaFine(file, indice(2099, 1, "104,5")), 4,
         QStringLiteral("il campo Percentuale vale \"104,5\": è di un mese futuro")},
        {"mese due volte", primaDellaFine(file, indice(2026, 9, "121,0")), 4,
         QStringLiteral("9022: Il file dei tassi porta due volte l'indice ISTAT di 09/2026 (record IndicePercentuale n. 285 "
                        "e n. 286)")},
        {"secondo coefficiente per una data", primaDellaFine(file, raccordo("01/01/2011", "13,73")), 5,
         QStringLiteral("9025: Il file dei tassi porta due coefficienti di raccordo con decorrenza 01/01/2011 (record "
                        "IndiceRaccordo n. 9 e n. 12): ne è ammesso uno per data.\n")},
        {"coefficiente zero", primaDellaFine(file, raccordo("01/01/2027", "0")), 5,
         QStringLiteral("9024: Nel record IndiceRaccordo n. 12 il campo Coefficiente vale \"0\": un coefficiente di "
                        "raccordo deve essere maggiore di zero.\n")},
        {"coefficiente negativo", primaDellaFine(file, raccordo("01/01/2027", "-1,2")), 5,
         QStringLiteral("il campo Coefficiente vale \"-1,2\": un coefficiente di raccordo deve essere maggiore di zero.")},
        {"coefficiente senza valore", primaDellaFine(file, raccordo("01/01/2027", "")), 5,
         QStringLiteral("9023: Nel record IndiceRaccordo n. 12 manca il campo Coefficiente.\n")},
        {"tasso sotto il -5 %", primaDellaFine(file, tasso(legale, "01/01/2027", "-5,5")), 6,
         QStringLiteral("9024: Nel record TassoInteresse n. 143 il campo Tasso vale \"-5,5\": un tasso deve essere compreso "
                        "fra -5 % e 100 %.\n")},
        {"tasso con cinque decimali", primaDellaFine(file, tasso(legale, "01/01/2027", "2,12345")), 6,
         QStringLiteral("il campo Tasso vale \"2,12345\": un tasso ha al massimo 4 decimali.")},
        {"tasso del 2099", primaDellaFine(file, tasso(legale, "01/01/2099", "2,5")), 6,
         QStringLiteral("il campo Tasso vale \"2,5\": la decorrenza 01/01/2099 è più di sei mesi dopo oggi")},
        {"tasso senza valore", primaDellaFine(file, tasso(legale, "01/01/2027", "")), 6,
         QStringLiteral("9023: Nel record TassoInteresse n. 143 manca il campo Tasso.\n")},
        {"due periodi di un tipo nella stessa data", primaDellaFine(file, tasso(legale, "01/01/2024", "2,5")), 6,
         QStringLiteral("9025: Il file dei tassi porta due tassi \"Interesse Legale\" con decorrenza 01/01/2024 (record "
                        "TassoInteresse n. ")},
        {"tipo di tasso sconosciuto", primaDellaFine(file, tasso("Tasso BCE inventato", "01/01/2027", "3")), 6,
         QStringLiteral("9026: Il file dei tassi porta tassi del tipo \"Tasso BCE inventato\", che non è presente in "
                        "archivio.\n")},
        {"un solo indice", documento(indice(2003, 1, "118,4")), 4,
         QStringLiteral("9027: Il file dei tassi non riporta 284 mesi dell'indice ISTAT che l'archivio contiene (il primo: "
                        "02/2003): l'aggiornamento li cancellerebbe.")},
        {"l'ultimo mese manca", senzaUltimo(file, "IndicePercentuale"), 4,
         QStringLiteral("9027: Il file dei tassi non riporta 1 mese dell'indice ISTAT che l'archivio contiene (il primo: "
                        "09/2026): l'aggiornamento lo cancellerebbe.")},
        {"nessun coefficiente e nessun tasso", senzaTutti(senzaTutti(file, "IndiceRaccordo"), "TassoInteresse"), 5,
         QStringLiteral("9027: Il file dei tassi non riporta 11 coefficienti di raccordo che l'archivio contiene (il primo: "
                        "decorrenza 01/01/1967)")},
        {"l'ultimo coefficiente manca", senzaUltimo(file, "IndiceRaccordo"), 5,
         QStringLiteral("non riporta 1 coefficiente di raccordo che l'archivio contiene (il primo: decorrenza 01/01/2026)")},
        {"nessun tasso", senzaTutti(file, "TassoInteresse"), 6,
         QStringLiteral("9027: Il file dei tassi non riporta 142 periodi di tasso che l'archivio contiene (il primo: ")},
        {"l'ultimo periodo manca", senzaUltimo(file, "TassoInteresse"), 6,
         QStringLiteral("non riporta 1 periodo di tasso che l'archivio contiene")},
    };
    const QByteArray improntaPrima = impronta(archivio.percorso());
    ASSERT_FALSE(improntaPrima.isEmpty());
    for (const CasoScrittura& c : casi) {
        // The helpers that remove elements return an empty array when they find none, and an empty
        // reply would fail for another reason than the one under test.
        ASSERT_FALSE(c.corpo.isEmpty()) << c.nome;
        verificaRifiutato(c);
        // Stricter than the dump inside the helper: the bytes of the file must be the same after
        // every refusal, not just its rows.
        EXPECT_EQ(impronta(archivio.percorso()), improntaPrima) << c.nome;
    }
    // The same file without the fault goes in.
    presentatore->messaggi.clear();
    // The archive is still the one that went through all the refusals, so this also shows that
    // none of them left it locked or half changed.
    EXPECT_TRUE(esegui(file));
}

// A month that moves far from the one before it (here a figure of the old base under the
// new one) is written only after the user, shown both values, confirms it.
TEST_F(Aggiornamento, UnSaltoDellIndiceSiScriveSoloSeLUtenteLoConferma)
{
    const QByteArray file = fileGenerato();
    ASSERT_FALSE(file.isEmpty());
    // The step from 104,3 to 127,0 is 22,7 points, and 22,7 / 104,3 gives the 21,8 % named in the
    // question.
    const QByteArray conSalto = primaDellaFine(file, indice(2026, 10, "127,0"));
    // The answer has to be queued before the run, because the question is asked while esegui is
    // still working.
    presentatore->risposte.enqueue(vbNo);
    EXPECT_FALSE(esegui(conSalto));
    // The question comes first, then the refusal with 9046, then one more message, so a refused
    // question still ends as an error at row 4.
    ASSERT_EQ(testi().size(), 3);
    EXPECT_TRUE(testi()[0].contains(QStringLiteral("l'indice di 10/2026 (127,0) sale del 21,8 % rispetto a quello di 09/2026 (104,3)")))
        << testi()[0].toStdString();
    EXPECT_EQ(presentatore->messaggi[0].stile, vbYesNoQuestion);
    EXPECT_TRUE(testi()[1].startsWith(QStringLiteral("9046: Valori non confermati, nulla è stato scritto"))) << testi()[1].toStdString();
    EXPECT_EQ(registro.rigaErrore, 4);
    attendiArchivioInvariato();

    presentatore->messaggi.clear();
    registro = {};
    // The same file with the other answer: the confirmation alone makes the difference, and the
    // value is then written as given.
    presentatore->risposte.enqueue(vbYes);
    EXPECT_TRUE(esegui(conSalto));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IndicePercentuale WHERE Anno = 2026 AND Mese = 10 AND Percentuale = 127")), 1);
}

// Faults of the network and of the document: nothing is even begun in the archive.
struct CasoLettura {
    const char* nome;
    RispostaProva risposta;
    int rigaErrore;
    QString messaggio;
    // Whether the request had gone out. The closing message must be shown exactly when this is
    // true.
    bool richiestaInviata;
};

TEST_F(Aggiornamento, IGuastiDiReteEDelDocumentoNonToccanoLArchivio)
{
    const QByteArray file = fileGenerato();
    ASSERT_FALSE(file.isEmpty());
    // An index has six fields, which is also the limit, so one more child makes the seven of the
    // expected message. The rate case below adds two to its eight and reports 10.
    QByteArray troppiFigli = indice(2003, 1, "100");
    troppiFigli.replace("</IndicePercentuale>", "<Extra>1</Extra></IndicePercentuale>");
    // The row tells how far the reading got: 0 is the download, 1 the indices, 2 the coefficients,
    // 3 the rates. A fault in a rate therefore needs a valid index before it. Texts are measured
    // in characters: "12345678,901" has 12 where 10 are allowed. A reply without any text gives
    // the general connection message instead of a numbered XML error.
    const CasoLettura casi[] = {
        {"risposta vuota", {200, ""}, 1, kCollegamento, true},
        {"solo spazi", {200, "  \r\n "}, 1, kCollegamento, true},
        {"documento senza testo", {200, "<Tassi><IndicePercentuale/></Tassi>"}, 1, kCollegamento, true},
        {"documento troncato", {200, file.left(file.size() / 2)}, 1, QStringLiteral("9010: Il file dei tassi non è un documento XML valido"), true},
        {"documento malformato", {200, "<Tassi><IndicePercentuale><Anno>2003</Mese></IndicePercentuale></Tassi>"}, 1, QStringLiteral("9010: "), true},
        {"pagina HTML", {200, "<html><body>Servizio sospeso<br></body></html>"}, 1, QStringLiteral("9010: "), true},
        {"troppi campi", {200, documento(troppiFigli)}, 1, QStringLiteral("9011: Il record IndicePercentuale n. 1 ha 7 campi, ne sono previsti al massimo 6."), true},
        {"troppi campi in un tasso", {200, documento(indice(2003, 1, "1") + tasso("Interesse Legale", "01/01/2024", "2").replace("</TassoInteresse>", "<ID>1</ID><X>2</X></TassoInteresse>"))}, 3, QStringLiteral("9011: Il record TassoInteresse n. 1 ha 10 campi"), true},
        {"testo troppo lungo", {200, documento(indice(2003, 1, "12345678,901"))}, 1, QStringLiteral("9012: Nel record IndicePercentuale n. 1 il campo Percentuale (\"12345678,901\") supera i 10 caratteri ammessi."), true},
        {"descrizione troppo lunga", {200, documento(indice(2003, 1, "1") + tasso(QString(51, 'x'), "01/01/2024", "2"))}, 3, QStringLiteral("il campo Descrizione"), true},
        {"coefficiente troppo lungo", {200, documento(indice(2003, 1, "1") + raccordo("01/01/2011", "1,0000000001"))}, 2, QStringLiteral("il campo Coefficiente"), true},
        {"pagina non trovata", {404, "<html>no</html>"}, 0, QStringLiteral("404: Il server di aggiornamento ha risposto con il codice 404 (Not Found)."), true},
        {"risposta interrotta", {200, file, RispostaProva::Interrotta}, 0, QStringLiteral("2: Il server di aggiornamento ha chiuso la connessione prima di completare la risposta."), true},
    };
    for (const CasoLettura& c : casi) {
        SCOPED_TRACE(c.nome);
        presentatore->messaggi.clear();
        registro = {};
        EXPECT_FALSE(esegui(c.risposta));
        EXPECT_EQ(registro.rigaErrore, c.rigaErrore);
        EXPECT_EQ(aggiornamento->richiestaInviata(), c.richiestaInviata);
        // Protects the access to the first message. Here the check is in the body of the test, so
        // a failure ends it together with the remaining cases.
        ASSERT_FALSE(presentatore->messaggi.isEmpty());
        EXPECT_TRUE(testi()[0].contains(c.messaggio)) << testi()[0].toStdString();
        EXPECT_EQ(testi().contains(kChiudere), c.richiestaInviata);
        // Row 4 is where writing starts, so its absence shows that the update stopped before
        // touching the archive.
        EXPECT_FALSE(registro.righe.contains(4));
        attendiArchivioInvariato();
    }
}

// Another program holds the archive: the update waits a little, then says so and writes
// nothing; once the other program is done, the same file goes in.
TEST_F(Aggiornamento, UnArchivioInUsoDaUnAltroProgrammaNonVieneToccato)
{
    const QByteArray file = fileGenerato();
    ASSERT_FALSE(file.isEmpty());
    DBConnectionMaster programma;   // the program has had its archive open since start-up
    ASSERT_TRUE(programma.connesso());
    // Holds the archive from outside the update until rilascia is called, as another program in
    // the middle of a change would.
    ArchivioBloccato altro(archivio.percorso());
    ASSERT_TRUE(altro.bloccato());
    QElapsedTimer tempo;
    tempo.start();
    EXPECT_FALSE(esegui(file));
    // The wait for the other program must be limited: the run has to give up in less than 8
    // seconds and not hang.
    EXPECT_LT(tempo.elapsed(), 8000);
    // The download and the reading of the file need no access for writing, so the lock is met at
    // row 4, the first row that writes.
    EXPECT_EQ(registro.rigaErrore, 4);
    EXPECT_EQ(testi(), (QStringList{QStringLiteral("9030: L'archivio dati è in uso da un altro programma che lo sta modificando: "
                                                   "attendere che finisca o chiuderlo, poi riprovare.\n"
                                                   "Impossibile continuare con l'operazione richiesta."),
                                    kChiudere}));
    // Released before the dump, so that the comparison reads an archive that nobody holds any
    // more.
    ASSERT_TRUE(altro.rilascia());
    attendiArchivioInvariato();

    presentatore->messaggi.clear();
    registro = {};
    // The program's own connection is still open at this point, and it must not stand in the way
    // of the second attempt.
    EXPECT_TRUE(esegui(file));
    EXPECT_EQ(testi(), (QStringList{kChiudere, kAvviso}));
}

TEST_F(Aggiornamento, ConnessioneRifiutata)
{
    // Not run through esegui, which would reach the listening server of the fixture. Nobody
    // answers on this port, so the connection is refused at once and the request is never sent.
    aggiornamento = std::make_unique<AggiornamentoTassi>(
        QUrl(QStringLiteral("http://127.0.0.1:%1/Tassi2011.xml").arg(ServerHttpProva::portaChiusa())), 5000);
    EXPECT_FALSE(aggiornamento->esegui(registro));
    EXPECT_EQ(registro.rigaErrore, 0);
    EXPECT_FALSE(aggiornamento->richiestaInviata());
    // A single message is expected: with no request sent, the closing message doesn't follow the
    // reason.
    EXPECT_EQ(testi(), QStringList{QStringLiteral("1: Il server di aggiornamento ha rifiutato la connessione.\n"
                                                  "Impossibile continuare con l'operazione richiesta.")});
    EXPECT_EQ(presentatore->messaggi[0].stile, vbCritical);
    attendiArchivioInvariato();
}

TEST_F(Aggiornamento, UnServerCheNonRispondeScadeAlTimeout)
{
    QElapsedTimer tempo;
    tempo.start();
    RispostaProva muta;
    // The server accepts the connection, reads the request and stays silent, so the time limit is
    // what ends the wait.
    muta.modo = RispostaProva::Muta;
    EXPECT_FALSE(esegui(muta, 400));
    // The bounds show that the 400 ms passed in are the limit in use: the default of esegui, 10
    // seconds, would go past the upper one. The lower bound leaves 50 ms of tolerance for the
    // timer, and the message gives the same limit as 0,4 seconds.
    EXPECT_LT(tempo.elapsed(), 5000);
    EXPECT_GE(tempo.elapsed(), 350);
    EXPECT_EQ(registro.rigaErrore, 0);
    EXPECT_EQ(testi(), QStringList{QStringLiteral("4: Il server di aggiornamento non ha risposto entro 0,4 secondi.\n"
                                                  "Impossibile continuare con l'operazione richiesta.")});
    attendiArchivioInvariato();
}

TEST_F(Aggiornamento, IReindirizzamentiSiSeguonoSoloVersoLoStessoSchemaOHttps)
{
    // The file behind the redirect has one index, which the full archive would refuse as
    // incomplete.
    senzaDatiSostituiti();
    server.imposta(QStringLiteral("/nuovo/Tassi2011.xml"), {200, documento(indice(2003, 1, "100"))});
    RispostaProva sposta{301, ""};
    // The location has no host, so it must be resolved against the address just asked. The list of
    // requests then shows both paths, in order, on the same server.
    sposta.intestazioni = {{"Location", "/nuovo/Tassi2011.xml"}};
    EXPECT_TRUE(esegui(sposta));
    EXPECT_EQ(server.richieste, (QStringList{kPercorso, QStringLiteral("/nuovo/Tassi2011.xml")}));

    presentatore->messaggi.clear();
    registro = {};
    // The scheme changes from http to ftp, so the update must stop at row 0 with 9003 and name the
    // refused address in the message.
    sposta.intestazioni = {{"Location", "ftp://127.0.0.1/Tassi2011.xml"}};
    EXPECT_FALSE(esegui(sposta));
    EXPECT_EQ(registro.rigaErrore, 0);
    ASSERT_FALSE(testi().isEmpty());
    EXPECT_TRUE(testi()[0].startsWith(QStringLiteral("9003: Il server ha reindirizzato la richiesta verso un indirizzo non "
                                                     "consentito: ftp://127.0.0.1/Tassi2011.xml")))
        << testi()[0].toStdString();
}

// A server that sends the request round in circles: the user is told it was redirected too
// many times, never that the connection failed.
TEST_F(Aggiornamento, UnGiroDiReindirizzamentiDiceCheSonoTroppi)
{
    struct Caso {
        const char* nome;
        QList<QPair<QString, QString>> rinvii;   // path -> Location
    };
    // The first two cases never end. The third has seven redirects in a row, and its last address
    // has no scripted reply: following them all would give a 404, so the expected message shows
    // that the limit comes earlier.
    const Caso casi[] = {
        {"su se stesso", {{kPercorso, kPercorso}}},
        {"tra due indirizzi", {{kPercorso, QStringLiteral("/b")}, {QStringLiteral("/b"), kPercorso}}},
        {"catena troppo lunga",
         {{kPercorso, QStringLiteral("/1")}, {QStringLiteral("/1"), QStringLiteral("/2")}, {QStringLiteral("/2"), QStringLiteral("/3")},
          {QStringLiteral("/3"), QStringLiteral("/4")}, {QStringLiteral("/4"), QStringLiteral("/5")},
          {QStringLiteral("/5"), QStringLiteral("/6")}, {QStringLiteral("/6"), QStringLiteral("/7")}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        presentatore->messaggi.clear();
        registro = {};
        // Replies set by earlier cases stay in the server, but each case starts by giving
        // kPercorso a new one, so the old paths are not reached unless the case sets them again.
        for (const auto& [da, verso] : c.rinvii) {
            RispostaProva sposta{302, ""};
            sposta.intestazioni = {{"Location", verso.toLatin1()}};
            server.imposta(da, sposta);
        }
        // esegui would replace the reply of kPercorso with its own, so the updater is built here
        // on the redirects already set.
        aggiornamento = std::make_unique<AggiornamentoTassi>(server.url(kPercorso), 10000);
        EXPECT_FALSE(aggiornamento->esegui(registro));
        EXPECT_EQ(registro.rigaErrore, 0);
        ASSERT_FALSE(testi().isEmpty());
        EXPECT_TRUE(testi()[0].contains(QStringLiteral("Il server di aggiornamento ha reindirizzato la richiesta troppe volte")))
            << testi()[0].toStdString();
        EXPECT_FALSE(testi().contains(kCollegamento));
        EXPECT_EQ(presentatore->messaggi[0].stile, vbCritical);
        attendiArchivioInvariato();
    }
}

// The host may change freely. What counts is the scheme: the same one or a move up to https is
// accepted, while going from https back to http, or from http to a local file, is not.
TEST(ReindirizzamentoAmmesso, StessoSchemaOHttps)
{
    const QUrl http(QStringLiteral("http://a/x")), https(QStringLiteral("https://a/x"));
    EXPECT_TRUE(ScaricamentoHttp::reindirizzamentoAmmesso(http, QUrl(QStringLiteral("http://b/y"))));
    EXPECT_TRUE(ScaricamentoHttp::reindirizzamentoAmmesso(http, QUrl(QStringLiteral("https://b/y"))));
    EXPECT_TRUE(ScaricamentoHttp::reindirizzamentoAmmesso(https, QUrl(QStringLiteral("https://b/y"))));
    EXPECT_FALSE(ScaricamentoHttp::reindirizzamentoAmmesso(https, QUrl(QStringLiteral("http://b/y"))));
    EXPECT_FALSE(ScaricamentoHttp::reindirizzamentoAmmesso(http, QUrl(QStringLiteral("file:///etc/passwd"))));
}

// The scheme is checked before anything is fetched: the call fails with the error number for an
// invalid address, and the reply is still marked as not received.
TEST(IndirizzoAggiornamento, UnoSchemaDiversoDaHttpNonVieneNemmenoProvato)
{
    RispostaHttp risposta;
    ErroreAggiornamento errore;
    EXPECT_FALSE(ScaricamentoHttp::scarica(QUrl(QStringLiteral("file:///etc/passwd")), 1000, risposta, errore));
    EXPECT_EQ(errore.numero, ErroreAggiornamento::kIndirizzoNonValido);
    EXPECT_FALSE(risposta.ricevuta);
}

}  // namespace

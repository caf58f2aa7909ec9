// corvatto-calc on a firm's PostgreSQL archive gives what it gives on the SQLite file, in
// every mode; the settings that name the server, and its refusals, reach the user.

#include "ArchivioPostgresProva.h"
#include "ServerHttpProva.h"

#include "support/ArchivioTemporaneo.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Lives in the unnamed namespace, so it does not clash with the struct of the same name in
// test_archivio_postgres.cpp when both are linked into one program.
struct Uscita {
    int codice = -1;
    QString testo;
    QString errori;
};

// Runs corvatto-calc to its end and collects its output. The wait does not serve the events of
// this program, so a command that talks to a ServerHttpProva has to go through calcConServer()
// instead.
Uscita calc(const QStringList& argomenti, const QByteArray& ingresso = {}, const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    // Has to be set before start(), since the child receives its environment when it is launched.
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"), argomenti);
    p.write(ingresso);
    // Ends the child's standard input. A command that reads requests until the end of input, as
    // with --batch, would otherwise wait for more until the timeout.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The server of the updates answers while the process runs: the wait lets its events through.
Uscita calcConServer(const QStringList& argomenti)
{
    QProcess p;
    p.start(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"), argomenti);
    // On timeout the result keeps its default code -1 and empty texts, so a check for 0 fails; the
    // QProcess destructor then ends the child.
    if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Loads a recorded reply. A file that cannot be opened gives empty bytes instead of an error here,
// so the trouble shows in the step that uses the reply.
QByteArray servizio(const QString& nome)
{
    QFile f(QStringLiteral(CORVATTO_SERVIZI_DIR "/") + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Splits at spaces and knows no quoting, so an argument written in these lines cannot contain a
// space. "--anno 2020" becomes the two arguments "--anno" and "2020".
QStringList parole(const char* riga)
{
    return QString::fromUtf8(riga).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString fileIni(const QTemporaryDir& dir, const QMap<QString, QVariant>& valori)
{
    const QString percorso = QDir(dir.path()).filePath(QStringLiteral("studio.ini"));
    // The path is the same at each call for a folder, and QSettings adds to an existing file.
    // Without the removal, keys of an earlier call would survive in the new settings.
    QFile::remove(percorso);
    QSettings ini(percorso, QSettings::IniFormat);
    for (auto it = valori.cbegin(); it != valori.cend(); ++it)
        ini.setValue(it.key(), it.value());
    // The keys must be on disk before the path is handed to another process.
    ini.sync();
    return percorso;
}

}  // namespace

TEST(CalcolatricePostgres, OgniModoDaGliStessiRisultatiDellArchivioSqlite)
{
    ArchivioTemporaneo sqlite(ArchivioTemporaneo::DatiReali);
    ASSERT_TRUE(sqlite.valido());
    ArchivioPostgresProva postgres;
    ASSERT_TRUE(postgres.valido());
    // The commands below find their archive through --archivio or --impostazioni, not through the
    // state of this program, so its own connection is let go first.
    gfChiudiArchivio();
    const QString pratica = QStringLiteral(CORVATTO_SOURCE_DIR "/cli/esempio-pratica.json");

    // The lines mix modes, output forms and awkward input: a leap day as the end date, an end
    // before the start with --devalutazione, a start in 1899. No result is written down here; the
    // SQLite run supplies the expected one, so a new case needs just its line. Two literals
    // without a comma between them form one case, and the space at the end of the first is needed.
    const char* casi[] = {
        "rivalutazione --decorrenza 15/03/1985 --scadenza 30/06/2024 --capitale 10.000,00",
        "--json rivalutazione --decorrenza 01/01/1947 --scadenza 30/09/2026 --capitale 1.000,00 --interessi mensile",
        "rivalutazione --decorrenza 10/02/1960 --scadenza 20/11/1995 --capitale 500,00 --indice scala-mobile --interessi annuale",
        "rivalutazione --decorrenza 31/01/1991 --scadenza 29/02/1992 --capitale 7.500,00 --interessi indice-medio --parziale 75",
        "rivalutazione --decorrenza 01/05/2001 --scadenza 01/05/2011 --capitale 2.000,00 --interessi totale --tasso-imposto 3,5",
        "--si rivalutazione --decorrenza 02/01/2001 --scadenza 01/01/2000 --capitale 100,00 --devalutazione",
        "interesse-legale --decorrenza 31/12/1990 --scadenza 15/06/2025 --capitale 25.000,00 --anatocismo trimestrale "
        "--maggior-danno costo-vita --anno 366",
        "interesse-legale --decorrenza 01/01/1998 --scadenza 01/01/2002 --capitale 1.000,00 --anno 360 --maggior-danno scala-mobile",
        "--lire interesse-legale --decorrenza 01/01/1980 --scadenza 31/12/2001 --capitale 10.000.000",
        "--json interesse-convenzionale --decorrenza 01/07/2003 --scadenza 31/12/2024 --capitale 3.000,00 --tipo mor --dopo-2012",
        "interesse-convenzionale --decorrenza 01/01/2005 --scadenza 31/12/2023 --capitale 3.000,00 --tipo BCE --anatocismo annuale",
        "interesse-convenzionale --decorrenza 01/01/2015 --scadenza 31/12/2016 --capitale 3.000,00 --tasso-fisso 7,25",
        "calcolo-inverso --decorrenza 01/01/2001 --scadenza 01/01/2011 --capitale 1.000,00 --montante 1.500,00 --anatocismo semestrale",
        "interesse-legale --decorrenza 15/06/1899 --scadenza 01/01/2001 --capitale 5",
        "tfr --anno 2020",
        "tfr --fondo 50.000,00 --al 31/12/2024 --anticipo 15/06/2023:5.000,00",
        "canone --canone 800,00 --mese 06/2024 --biennale",
        "assegno --importo 400,00 --dal 01/2015 --al 09/2026",
        "coefficienti --al 09/2026 --annuali",
        "stato-dati --json",
    };
    for (const char* caso : casi) {
        SCOPED_TRACE(caso);
        const QStringList argomenti = parole(caso);
        const Uscita suFile = calc(QStringList{QStringLiteral("--archivio"), sqlite.percorso()} + argomenti);
        const Uscita suServer = calc(QStringList{QStringLiteral("--impostazioni"), postgres.fileImpostazioni()} + argomenti);
        // The codes are compared with each other and not with 0, so a request that both archives
        // refuse is a valid case too, provided the refusal is the same.
        EXPECT_EQ(suServer.codice, suFile.codice) << suServer.errori.toStdString();
        EXPECT_EQ(suServer.testo, suFile.testo);
        EXPECT_EQ(suServer.errori, suFile.errori);
        // Two silent runs would be equal as well, so at least one of the streams must hold
        // something.
        EXPECT_FALSE(suFile.testo.isEmpty() && suFile.errori.isEmpty());
    }

    // A case file, and requests in series on one open archive.
    const QStringList conPratica{QStringLiteral("pratica"), QStringLiteral("--file"), pratica};
    const Uscita praticaSuFile = calc(QStringList{QStringLiteral("--archivio"), sqlite.percorso()} + conPratica);
    const Uscita praticaSuServer = calc(QStringList{QStringLiteral("--impostazioni"), postgres.fileImpostazioni()} + conPratica);
    // Here success is required, unlike in the loop above: two equal failures on the example file
    // would not do.
    EXPECT_EQ(praticaSuFile.codice, 0) << praticaSuFile.errori.toStdString();
    EXPECT_EQ(praticaSuServer.codice, 0) << praticaSuServer.errori.toStdString();
    EXPECT_EQ(praticaSuServer.testo, praticaSuFile.testo);

    // One JSON object per line, the newline closing each request. Both are answered by a single
    // process, which shows that the second calculation is not affected by the first.
    const QByteArray richieste =
        "{\"modo\": \"rivalutazione\", \"decorrenza\": \"01/01/1990\", \"scadenza\": \"01/01/2020\", \"capitale\": \"100,00\", "
        "\"interessi\": \"mensile\"}\n"
        "{\"modo\": \"interesse-legale\", \"decorrenza\": \"01/01/1990\", \"scadenza\": \"01/01/2020\", \"capitale\": \"100,00\"}\n";
    const Uscita serieSuFile = calc({QStringLiteral("--archivio"), sqlite.percorso(), QStringLiteral("--batch")}, richieste);
    const Uscita serieSuServer = calc({QStringLiteral("--impostazioni"), postgres.fileImpostazioni(), QStringLiteral("--batch")}, richieste);
    EXPECT_EQ(serieSuFile.codice, 0);
    EXPECT_EQ(serieSuServer.codice, 0) << serieSuServer.errori.toStdString();
    EXPECT_EQ(serieSuServer.testo, serieSuFile.testo);
}

TEST(CalcolatricePostgres, ImpostazioniCheNonPortanoAUnArchivio)
{
    ArchivioPostgresProva postgres;
    ASSERT_TRUE(postgres.valido());
    gfChiudiArchivio();
    QTemporaryDir dir;
    const QStringList calcolo = parole("interesse-legale --decorrenza 01/01/2020 --scadenza 01/01/2021 --capitale 100,00");
    // Rewrites the settings file and runs the same calculation, so the outcome depends on the
    // settings alone. The file is replaced at each call, which is fine because calc() has returned
    // before the next one.
    const auto conIni = [&](const QMap<QString, QVariant>& valori) {
        return calc(QStringList{QStringLiteral("--impostazioni"), fileIni(dir, valori)} + calcolo);
    };
    // The settings that work, without a password because that comes from PGPASSWORD. The cases
    // below copy this map and change one value.
    const QMap<QString, QVariant> server{{QStringLiteral("Archivio/Tipo"), QStringLiteral("postgresql")},
                                         {QStringLiteral("Archivio/Host"), postgres.archivio().host},
                                         {QStringLiteral("Archivio/Porta"), postgres.archivio().porta},
                                         {QStringLiteral("Archivio/Utente"), postgres.archivio().utente},
                                         {QStringLiteral("Archivio/Database"), postgres.archivio().database}};

    // The unchanged settings must succeed first; without this the refusals that follow could have
    // some other cause.
    Uscita u = conIni(server);
    EXPECT_EQ(u.codice, 0) << u.errori.toStdString();

    auto senzaDatabase = server;
    senzaDatabase[QStringLiteral("Archivio/Database")] = QStringLiteral("non_esiste");
    u = conIni(senzaDatabase);
    EXPECT_EQ(u.codice, 1);
    // The text stops at the colon because the port of the test server follows, and it is not fixed
    // here. The database name is therefore looked for on its own.
    EXPECT_TRUE(u.errori.contains(QStringLiteral("Impossibile collegarsi all'archivio condiviso postgresql://corvatto@127.0.0.1:")))
        << u.errori.toStdString();
    EXPECT_TRUE(u.errori.contains(QStringLiteral("non_esiste"))) << u.errori.toStdString();

    auto tipoIgnoto = server;
    tipoIgnoto[QStringLiteral("Archivio/Tipo")] = QStringLiteral("oracle");
    u = conIni(tipoIgnoto);
    EXPECT_EQ(u.codice, 1);
    EXPECT_TRUE(u.errori.contains(QStringLiteral("Tipo di archivio non valido nelle impostazioni: \"oracle\""))) << u.errori.toStdString();

    // A wrong password is the server's refusal; the password itself is never written out,
    // not even in the trace.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Changes the copy given to the child. This program keeps the right password, which it still
    // needs to drop the database at the end.
    ambiente.insert(QStringLiteral("PGPASSWORD"), QStringLiteral("Sbagliata12345"));
    // Turns the trace on, so that the two checks for the password cover what it writes as well.
    ambiente.insert(QStringLiteral("CORVATTO_TRACCIA"), QStringLiteral("1"));
    u = calc(QStringList{QStringLiteral("--impostazioni"), fileIni(dir, server)} + calcolo, {}, ambiente);
    EXPECT_EQ(u.codice, 1);
    // This is the wording of the PostgreSQL server, passed on to the user, so the test counts on a
    // server that reports in English.
    EXPECT_TRUE(u.errori.contains(QStringLiteral("password authentication failed"))) << u.errori.toStdString();
    EXPECT_FALSE(u.errori.contains(QStringLiteral("Sbagliata12345")));
    EXPECT_FALSE(u.testo.contains(QStringLiteral("Sbagliata12345")));
}

TEST(CalcolatricePostgres, GliAggiornamentiScrivonoLoStessoNeiDueArchivi)
{
    ArchivioTemporaneo sqlite(ArchivioTemporaneo::DatiReali);
    ASSERT_TRUE(sqlite.valido());
    ArchivioPostgresProva postgres;
    ASSERT_TRUE(postgres.valido());
    gfChiudiArchivio();
    ServerHttpProva server;
    // The reply is registered under path and query together: "/rest/" is the part given with --url
    // below, and the rest is what the command asks for.
    server.imposta(QStringLiteral("/rest/data/IT1,169_748_DF_DCSP_FOI1B2025_1,1.0/M.IT.101.4.00ST?startPeriod=2026-01"),
                   {200, servizio(QStringLiteral("istat_ott_nov_2026.csv"))});
    server.imposta(QStringLiteral("/service/data/FM/B.U2.EUR.4F.KR.MRR_FR.LEV?format=csvdata&startPeriod=2025-01-01"),
                   {200, servizio(QStringLiteral("bce_mrr_dicembre_2026.csv"))});
    // The order matters: the first two steps write the new data, the other three read it back, as
    // a status and as calculations that reach November and December 2026.
    const QList<QStringList> passi{
        {QStringLiteral("aggiorna-istat"), QStringLiteral("--url"), server.url(QStringLiteral("/rest/")).toString()},
        {QStringLiteral("aggiorna-bce"), QStringLiteral("--url"), server.url(QStringLiteral("/service/")).toString()},
        parole("stato-dati"),
        parole("rivalutazione --decorrenza 15/01/2026 --scadenza 30/11/2026 --capitale 1.000"),
        parole("interesse-convenzionale --decorrenza 01/01/2026 --scadenza 31/12/2026 --capitale 1.000 --tipo BCE"),
    };
    for (const QStringList& passo : passi) {
        SCOPED_TRACE(passo.join(QLatin1Char(' ')).toStdString());
        // Both archives take a step before either takes the next, so they go through the same
        // history and a difference is reported at the step where it arises. Steps that ask nothing
        // of the HTTP server work here too.
        const Uscita suFile = calcConServer(QStringList{QStringLiteral("--archivio"), sqlite.percorso()} + passo);
        const Uscita suServer = calcConServer(QStringList{QStringLiteral("--impostazioni"), postgres.fileImpostazioni()} + passo);
        // Success is asked of both, since two updates failing with the same output would pass the
        // comparison.
        EXPECT_EQ(suFile.codice, 0) << suFile.errori.toStdString();
        EXPECT_EQ(suServer.codice, 0) << suServer.errori.toStdString();
        EXPECT_EQ(suServer.testo, suFile.testo);
    }
}

// A user the firm lets only read: the update says that the archive refuses writing to this
// user, not a guess at another cause; a calculation still works.
TEST(CalcolatricePostgres, UnUtenteCheNonPuoScrivereSiSenteDireIlPerche)
{
    ArchivioPostgresProva postgres;
    ASSERT_TRUE(postgres.valido());
    // Roles belong to the whole server and not to one database, so the process id keeps apart two
    // test programs running at the same time.
    const QString ruolo = QStringLiteral("lettore_%1").arg(QCoreApplication::applicationPid());
    // Removes the role at the end of the scope, even when an ASSERT leaves the test early. It is
    // declared after postgres and so is destroyed before it, while the database holding the grants
    // still exists.
    struct Ruolo {
        const ArchivioPostgresProva& db;
        QString nome;
        ~Ruolo()
        {
            // PostgreSQL does not drop a role that still has privileges on something. This takes
            // the grants away first, so the order of the two statements counts.
            db.esegui(QStringLiteral("DROP OWNED BY ") + nome);
            db.esegui(QStringLiteral("DROP ROLE ") + nome);
        }
    } lettore{postgres, ruolo};
    // The role gets the password of the usual test user, so the PGPASSWORD that the child inherits
    // is right for it too.
    ASSERT_TRUE(postgres.esegui(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(ruolo, qEnvironmentVariable("PGPASSWORD"))));
    ASSERT_TRUE(postgres.esegui(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(postgres.archivio().database, ruolo)));
    ASSERT_TRUE(postgres.esegui(QStringLiteral("GRANT USAGE ON SCHEMA public TO ") + ruolo));
    // Covers the tables that exist now, not those created later, and grants reading alone. Writing
    // is thus refused by the server itself.
    ASSERT_TRUE(postgres.esegui(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO ") + ruolo));
    QTemporaryDir dir;
    // fileImpostazioni() would name the usual user, who may write, so the settings are built by
    // hand with the reader's name.
    ArchivioPostgres comeLettore = postgres.archivio();
    comeLettore.utente = ruolo;
    const QString ini = fileIni(dir, {{QStringLiteral("Archivio/Tipo"), QStringLiteral("postgresql")},
                                      {QStringLiteral("Archivio/Host"), comeLettore.host},
                                      {QStringLiteral("Archivio/Porta"), comeLettore.porta},
                                      {QStringLiteral("Archivio/Database"), comeLettore.database},
                                      {QStringLiteral("Archivio/Utente"), comeLettore.utente}});
    ServerHttpProva server;
    // Valid new data is offered, so the update gets as far as writing, and the refusal is not
    // about the download.
    server.imposta(QStringLiteral("/rest/data/IT1,169_748_DF_DCSP_FOI1B2025_1,1.0/M.IT.101.4.00ST?startPeriod=2026-01"),
                   {200, servizio(QStringLiteral("istat_ott_nov_2026.csv"))});

    const Uscita aggiorna = calcConServer({QStringLiteral("--impostazioni"), ini, QStringLiteral("aggiorna-istat"), QStringLiteral("--url"),
                                           server.url(QStringLiteral("/rest/")).toString()});
    EXPECT_EQ(aggiorna.codice, 1);
    EXPECT_TRUE(aggiorna.errori.contains(QStringLiteral("9050: L'archivio non consente la scrittura a questo utente: i dati si "
                                                        "possono leggere e usare nei calcoli, ma non modificare")))
        << aggiorna.errori.toStdString();
    EXPECT_FALSE(aggiorna.errori.contains(QStringLiteral("vi è già")));
    // Looks in as the usual user from a connection of its own, which sees committed rows only.
    // Being declared last, it is closed before the role and the database are dropped.
    AltraPostazione controllo(postgres);
    EXPECT_EQ(controllo.valore(QStringLiteral("SELECT COUNT(*) FROM IndicePercentuale WHERE Anno = 2026 AND Mese >= 10")).toInt(), 0);

    // Ends on 30/09/2026, before October, the first month that the refused update would have
    // brought. The reader can therefore calculate with the rows already there.
    const Uscita calcolo = calc({QStringLiteral("--impostazioni"), ini, QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"),
                                 QStringLiteral("15/01/2026"), QStringLiteral("--scadenza"), QStringLiteral("30/09/2026"),
                                 QStringLiteral("--capitale"), QStringLiteral("1.000")});
    EXPECT_EQ(calcolo.codice, 0) << calcolo.errori.toStdString();
}

// A report printed from the firm's server reads as the one printed from the file: the same
// dates, amounts, rows and totals, in every kind of report.
TEST(CalcolatricePostgres, UnReportSulServerSiLeggeComeSulFile)
{
    ArchivioTemporaneo sqlite(ArchivioTemporaneo::DatiReali);
    ASSERT_TRUE(sqlite.valido());
    ArchivioPostgresProva postgres;
    ASSERT_TRUE(postgres.valido());
    gfChiudiArchivio();
    QTemporaryDir dir;
    // Turns a PDF into text on standard output; -layout keeps the columns in place, so a moved
    // amount shows as a difference. A stamp such as "alle 14:05" is cut out before comparing.
    const auto testo = [](const QString& pdf) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(60000);
        // The two runs may fall in different minutes: the issue time is not part of the comparison.
        return QString::fromUtf8(p.readAllStandardOutput()).replace(QRegularExpression(QStringLiteral("alle \\d{2}:\\d{2}")), QString());
    };
    const char* casi[] = {
        "rivalutazione --decorrenza 15/03/1985 --scadenza 30/06/2024 --capitale 10.000,00 --interessi annuale",
        "interesse-legale --decorrenza 31/12/2001 --scadenza 31/12/2024 --capitale 10.000,00 --maggior-danno costo-vita",
        "interesse-convenzionale --decorrenza 01/01/2015 --scadenza 31/12/2016 --capitale 3.000,00 --tasso-fisso 7,25",
        "calcolo-inverso --decorrenza 01/01/2001 --scadenza 01/01/2011 --capitale 1.000,00 --montante 1.500,00",
        "pratica --file " CORVATTO_SOURCE_DIR "/cli/esempio-pratica.json",
    };
    // Numbers the pairs: file0.pdf goes with server0.pdf, then file1.pdf with server1.pdf. The
    // increment sits in the second name, so both names of a pair see the same number.
    int n = 0;
    for (const char* caso : casi) {
        SCOPED_TRACE(caso);
        const QString suFile = QDir(dir.path()).filePath(QStringLiteral("file%1.pdf").arg(n));
        const QString suServer = QDir(dir.path()).filePath(QStringLiteral("server%1.pdf").arg(n++));
        const Uscita f = calc(QStringList{QStringLiteral("--archivio"), sqlite.percorso(), QStringLiteral("--pdf"), suFile} + parole(caso));
        const Uscita s = calc(QStringList{QStringLiteral("--impostazioni"), postgres.fileImpostazioni(), QStringLiteral("--pdf"), suServer}
                              + parole(caso));
        // Stops here on failure, as there would be no report to read.
        ASSERT_EQ(f.codice, 0) << f.errori.toStdString();
        ASSERT_EQ(s.codice, 0) << s.errori.toStdString();
        const QString atteso = testo(suFile);
        // Shows that text was really extracted. If pdftotext could not run, both texts would be
        // empty and the comparison below would pass.
        EXPECT_TRUE(atteso.contains(QStringLiteral("€"))) << atteso.toStdString();
        // The extracted texts are compared and not the files, since a PDF also carries data such
        // as its creation time that differs from run to run.
        EXPECT_EQ(testo(suServer), atteso);
    }
}

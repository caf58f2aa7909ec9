// corvatto-calc aggiorna-istat, aggiorna-bce and stato-dati as a user runs them: a real
// process, a real HTTP server on 127.0.0.1 in this test, archives in temporary folders.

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

namespace {

const QString kPercorsoIstat =
    QStringLiteral("/rest/data/IT1,169_748_DF_DCSP_FOI1B2025_1,1.0/M.IT.101.4.00ST?startPeriod=2026-01");

struct Esito {
    int codice = -1;
    QString uscita;
    QString errori;
};

QByteArray servizio(const QString& nome)
{
    QFile f(QStringLiteral(CORVATTO_SERVIZI_DIR "/") + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray impronta(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

class ComandiDati : public ::testing::Test {
protected:
    // The server answers while the process runs: the wait lets this process's events through.
    Esito calc(const QStringList& argomenti)
    {
        QProcess p;
        p.start(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"), QStringList{QStringLiteral("--archivio"), a.percorso()} + argomenti);
        if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 60000))
            return {};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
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
    EXPECT_EQ(o[QStringLiteral("UltimoMeseIndice")].toString(), QStringLiteral("2026-09"));
    EXPECT_EQ(o[QStringLiteral("DescrizioneUltimoMeseIndice")].toString(), QStringLiteral("Settembre 2026"));
    EXPECT_DOUBLE_EQ(o[QStringLiteral("UltimoIndice")].toDouble(), 104.3);
    EXPECT_EQ(o[QStringLiteral("UltimoRaccordo")].toString(), QStringLiteral("01/01/2026"));
    EXPECT_DOUBLE_EQ(o[QStringLiteral("CoefficienteUltimoRaccordo")].toDouble(), 1.214);
    const QJsonArray tassi = o[QStringLiteral("Tassi")].toArray();
    ASSERT_EQ(tassi.size(), 5);
    bool bceTrovato = false;
    for (const QJsonValue& t : tassi) {
        if (t[QStringLiteral("Descrizione")].toString() != QLatin1String("BCE - Rifinanziamento principale"))
            continue;
        bceTrovato = true;
        EXPECT_EQ(t[QStringLiteral("UltimaDecorrenza")].toString(), QStringLiteral("16/09/2026"));
        EXPECT_DOUBLE_EQ(t[QStringLiteral("Tasso")].toDouble(), 2.65);
    }
    EXPECT_TRUE(bceTrovato);
}

TEST_F(ComandiDati, AggiornaIstatAggiungeIMesiEStatoDatiLiVede)
{
    server.imposta(kPercorsoIstat, {200, servizio(QStringLiteral("istat_ott_nov_2026.csv"))});
    const Esito e = calc({QStringLiteral("aggiorna-istat"), QStringLiteral("--url"), radice()});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    EXPECT_TRUE(e.uscita.startsWith(QStringLiteral("Indici ISTAT: 2 aggiunti, 9 già in archivio, 6 righe non usate.\n"
                                                   "Aggiunti:\n  10/2026  104,50\n  11/2026  104,40\n")))
        << e.uscita.toStdString();
    EXPECT_TRUE(e.uscita.contains(QStringLiteral("riga 16 (2026-12): dato non definitivo (OBS_STATUS \"P\")")));

    EXPECT_TRUE(calc({QStringLiteral("stato-dati")}).uscita.startsWith(QStringLiteral("Indici ISTAT a: Novembre 2026\n")));
    const Esito calcolo = calc({QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"), QStringLiteral("15/01/2026"),
                                QStringLiteral("--scadenza"), QStringLiteral("30/11/2026"), QStringLiteral("--capitale"),
                                QStringLiteral("1.000")});
    EXPECT_EQ(calcolo.codice, 0);
    EXPECT_TRUE(calcolo.errori.isEmpty()) << calcolo.errori.toStdString();
    EXPECT_TRUE(calcolo.uscita.contains(QStringLiteral("Indice di Novembre 2026             104,40")));
}

TEST_F(ComandiDati, AggiornaBceAggiungeLaVariazioneDiDicembre)
{
    server.imposta(QStringLiteral("/service/data/FM/B.U2.EUR.4F.KR.MRR_FR.LEV?format=csvdata&startPeriod=2025-01-01"),
                   {200, servizio(QStringLiteral("bce_mrr_dicembre_2026.csv"))});
    const Esito e = calc({QStringLiteral("aggiorna-bce"), QStringLiteral("--url"), server.url(QStringLiteral("/service/")).toString()});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    EXPECT_TRUE(e.uscita.startsWith(QStringLiteral("Tasso BCE: 1 aggiunto, 6 già in archivio, 3 righe non usate.\n"
                                                   "Aggiunti:\n  16/12/2026  2,90\n")))
        << e.uscita.toStdString();
    EXPECT_TRUE(calc({QStringLiteral("stato-dati")}).uscita.contains(QStringLiteral("dal 16/12/2026  2,90")));
}

TEST_F(ComandiDati, LeRevisioniSiApplicanoSoloConSi)
{
    server.imposta(kPercorsoIstat, {200, servizio(QStringLiteral("istat_agosto_rivisto.csv"))});
    const QByteArray prima = impronta(a.percorso());
    const Esito no = calc({QStringLiteral("aggiorna-istat"), QStringLiteral("--url"), radice()});
    EXPECT_EQ(no.codice, 0);
    EXPECT_TRUE(no.errori.contains(QStringLiteral("08/2026: in archivio 103,70, dalla fonte 103,80"))) << no.errori.toStdString();
    EXPECT_TRUE(no.uscita.contains(QStringLiteral("lasciati come erano")));
    EXPECT_EQ(impronta(a.percorso()), prima);

    const Esito si = calc({QStringLiteral("aggiorna-istat"), QStringLiteral("--si"), QStringLiteral("--url"), radice()});
    EXPECT_EQ(si.codice, 0);
    EXPECT_TRUE(si.uscita.contains(QStringLiteral("Rivisti dalla fonte e sostituiti:\n  08/2026  in archivio 103,70, dalla fonte 103,80")))
        << si.uscita.toStdString();
    EXPECT_NE(impronta(a.percorso()), prima);
}

TEST_F(ComandiDati, UnGuastoEsceConUnoEDiceCosaENonToccaLArchivio)
{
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

TEST_F(ComandiDati, UsoErrato)
{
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
        EXPECT_EQ(e.codice, 2) << c.join(' ').toStdString() << "\n" << e.errori.toStdString();
        EXPECT_TRUE(e.errori.contains(QStringLiteral("Uso: corvatto-calc"))) << c.join(' ').toStdString();
    }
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
    server.imposta(kPercorsoIstat, {200, servizio(QStringLiteral("istat_ott_nov_2026.csv"))});
    const QByteArray prima = impronta(a.percorso());
    const Esito e = calc({QStringLiteral("aggiorna-istat"), QStringLiteral("--url"), radice()});
    EXPECT_EQ(e.codice, 1);
    EXPECT_TRUE(e.uscita.isEmpty()) << e.uscita.toStdString();
    EXPECT_TRUE(e.errori.contains(QStringLiteral("9031: L'archivio dati %1 è danneggiato").arg(a.percorso()))) << e.errori.toStdString();
    EXPECT_TRUE(e.errori.contains(QStringLiteral("L'archivio è rimasto com'era.")));
    EXPECT_EQ(impronta(a.percorso()), prima);
}

TEST_F(ComandiDati, IlMaggiorDannoOltreLUltimoIndiceLoDiceTraGliAvvisi)
{
    const QStringList richiesta{QStringLiteral("--json"), QStringLiteral("--si"), QStringLiteral("interesse-legale"),
                                QStringLiteral("--decorrenza"), QStringLiteral("01/01/2020"), QStringLiteral("--scadenza"),
                                QStringLiteral("30/11/2026"), QStringLiteral("--capitale"), QStringLiteral("10.000"),
                                QStringLiteral("--maggior-danno"), QStringLiteral("costo-vita")};
    const Esito oltre = calc(richiesta);
    ASSERT_EQ(oltre.codice, 0) << oltre.errori.toStdString();
    const QJsonArray avvisi = QJsonDocument::fromJson(oltre.uscita.toUtf8()).object()[QStringLiteral("Avvisi")].toArray();
    EXPECT_TRUE(avvisi.contains(QStringLiteral("Maggior danno: calcolo con l'Indice ISTAT Costo Vita di Settembre 2026.")))
        << oltre.uscita.toStdString();

    // Once November is in the archive there is nothing to say.
    server.imposta(kPercorsoIstat, {200, servizio(QStringLiteral("istat_ott_nov_2026.csv"))});
    ASSERT_EQ(calc({QStringLiteral("aggiorna-istat"), QStringLiteral("--url"), radice()}).codice, 0);
    const Esito dopo = calc(richiesta);
    ASSERT_EQ(dopo.codice, 0);
    EXPECT_FALSE(dopo.uscita.contains(QStringLiteral("Maggior danno:"))) << dopo.uscita.toStdString();
}

}  // namespace

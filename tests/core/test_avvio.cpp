/*
 * Runs the program's start-up checks and the reading of its settings against temporary folders and
 * archives. A start-up test builds a lock and a PresentatoreScript, which collects messages in a
 * list, then calls gfAvvioControlli or, in the stale lock test, just takes the lock. A refused
 * start leaves through ProcessoTerminato with one recorded message, and its text tells which check
 * stopped it. A good start throws nothing and leaves paths and connection text in the state behind
 * gStato(). That state outlives a single test, so what one leaves there can reach the next unless
 * it is reset.
 */
#include "app/Avvio.h"
#include "app/IstanzaUnica.h"
#include "comune/StatoProcesso.h"
#include "support/ArchivioBloccato.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>

namespace {
// Fields other than these two keep what default construction gives, so a test that needs more,
// such as a password, sets it on the returned copy.
Impostazioni impostazioniPer(const QString& archivio)
{
    Impostazioni i;
    i.percorsoArchivio = archivio;
    i.scalaPause = 0;
    return i;
}
}  // namespace

TEST(Avvio, SecondaCopiaRifiutataSenzaAprireLArchivio)
{
    // Declared first and therefore destroyed last: the folder goes away after the locks that live
    // in it.
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("corvatto.lock"));
    IstanzaUnica prima(lock);
    // The first holder has to stay alive to the end of the test, or the second would find the lock
    // free.
    ASSERT_TRUE(prima.acquisisci());
    IstanzaUnica seconda(lock);
    PresentatoreScript p;
    // The last check below expects an empty connection text, which a value left by an earlier test
    // would spoil.
    gfAzzeraStato();
    // The archive named here does not exist. If the lock were not checked first, the message would
    // be about the missing file instead.
    EXPECT_THROW(gfAvvioControlli(impostazioniPer(dir.filePath(QStringLiteral("manca.db"))), dir.path(), seconda), ProcessoTerminato);
    ASSERT_EQ(p.messaggi.size(), 1);
    EXPECT_TRUE(p.messaggi[0].testo.startsWith(QStringLiteral("Attenzione !!!\n")));
    EXPECT_EQ(p.messaggi[0].stile, 0);
    EXPECT_TRUE(gStato().gsConnessioneArchivio.isEmpty()) << "nessun passo dopo il rifiuto";
}

TEST(Avvio, UnLockDiUnProcessoMortoNonBlocca)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("corvatto.lock"));
    // A lock file left by a process that no longer exists (pid, app name, host).
    QProcess figlio;
    figlio.start(QStringLiteral("true"));
    figlio.waitForFinished();
    const qint64 pidMorto = figlio.processId() ? figlio.processId() : 999999;
    QFile f(lock);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The host name is this machine's, since a pid can be looked up just on the host that gave it
    // out.
    f.write(QByteArray::number(pidMorto) + "\ncorvatto\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    // Closing flushes the buffered text, so the lock finds the three lines complete on disk.
    f.close();
    IstanzaUnica nuova(lock);
    EXPECT_TRUE(nuova.acquisisci());
}

TEST(Avvio, ArchivioMancanteMostra1045E1046)
{
    QTemporaryDir dir;
    IstanzaUnica istanza(dir.filePath(QStringLiteral("l.lock")));
    PresentatoreScript p;
    EXPECT_THROW(gfAvvioControlli(impostazioniPer(dir.filePath(QStringLiteral("Deltavia.db"))), dir.path(), istanza), ProcessoTerminato);
    ASSERT_EQ(p.messaggi.size(), 1);
    EXPECT_EQ(p.messaggi[0].testo, QStringLiteral("File dati non valido o non trovato.\nImpossibile continuare."));
    gfChiudiArchivio();
}

// Another program holds a write transaction on the archive: after a short wait the user is
// told the archive is in use, not that it is missing; once the other program is done, it opens.
TEST(Avvio, ArchivioInUsoDaUnAltroProgramma)
{
    ArchivioTemporaneo a;
    ASSERT_TRUE(a.valido());
    // The write transaction is held from here until rilascia(). Without the check on the next
    // line, a lock that failed to take hold would make the test prove nothing.
    ArchivioBloccato altro(a.percorso());
    ASSERT_TRUE(altro.bloccato());

    IstanzaUnica istanza(a.cartella() + QStringLiteral("/l.lock"));
    PresentatoreScript p;
    QElapsedTimer tempo;
    tempo.start();
    EXPECT_THROW(gfAvvioControlli(impostazioniPer(a.percorso()), a.cartella(), istanza), ProcessoTerminato);
    // The wait for the other program has to end by itself: 8000 ms is the ceiling for the whole
    // refused start.
    EXPECT_LT(tempo.elapsed(), 8000);
    ASSERT_EQ(p.messaggi.size(), 1);
    EXPECT_EQ(p.messaggi[0].testo, QStringLiteral("L'archivio dati è in uso da un altro programma che lo sta modificando: "
                                                  "attendere che finisca o chiuderlo, poi riprovare.\n"
                                                  "Impossibile continuare."));
    EXPECT_EQ(p.messaggi[0].stile, 16);
    EXPECT_EQ(p.messaggi[0].titolo, QStringLiteral("Applicazione Corvatto"));

    ASSERT_TRUE(altro.rilascia());
    // Clearing after the first message lets the empty list below prove that the second opening was
    // silent.
    p.messaggi.clear();
    // No path is passed, so the opening relies on what is already set in the process.
    EXPECT_TRUE(gfApriArchivio());
    EXPECT_TRUE(p.messaggi.isEmpty());
    gfChiudiArchivio();
}

TEST(Avvio, ControlloStrutturaFallitoMostra1007E1046)
{
    ArchivioTemporaneo a;
    // The archive still opens without this table; the refusal has to come from the check of its
    // structure.
    ASSERT_TRUE(a.esegui(QStringLiteral("DROP TABLE Stampa_Dettaglio")));
    IstanzaUnica istanza(a.cartella() + QStringLiteral("/l.lock"));
    PresentatoreScript p;
    EXPECT_THROW(gfAvvioControlli(impostazioniPer(a.percorso()), a.cartella(), istanza), ProcessoTerminato);
    ASSERT_EQ(p.messaggi.size(), 1);
    EXPECT_EQ(p.messaggi[0].testo, QStringLiteral("Errore imprevisto.\nImpossibile continuare."));
    EXPECT_EQ(p.messaggi[0].stile, 16);
}

// A page of a table no start-up step reads: only SQLite's own check finds it.
TEST(Avvio, ArchivioDanneggiatoNominatoComeDanneggiato)
{
    if (ArchivioTemporaneo::suPostgres())
        GTEST_SKIP() << "un file SQLite";
    ArchivioTemporaneo a;
    ASSERT_TRUE(a.valido());
    // An open connection could keep intact pages in its cache and hide the damage written to the
    // file beneath it.
    gfChiudiArchivio();
    ASSERT_TRUE(a.danneggiaPagina(QStringLiteral("Stampa_Pratica")));
    IstanzaUnica istanza(a.cartella() + QStringLiteral("/l.lock"));
    PresentatoreScript p;
    EXPECT_THROW(gfAvvioControlli(impostazioniPer(a.percorso()), a.cartella(), istanza), ProcessoTerminato);
    ASSERT_EQ(p.messaggi.size(), 1);
    // The detail inside the parentheses is not compared, just the path before it and the advice
    // after it.
    EXPECT_TRUE(p.messaggi[0].testo.startsWith(QStringLiteral("L'archivio dati %1 è danneggiato (").arg(a.percorso())))
        << qPrintable(p.messaggi[0].testo);
    EXPECT_TRUE(p.messaggi[0].testo.endsWith(QStringLiteral("Ripristinare l'ultima copia di sicurezza dell'archivio.\n"
                                                            "Impossibile continuare.")));
    EXPECT_EQ(p.messaggi[0].stile, 16);
    gfChiudiArchivio();
}

TEST(Avvio, ArchivioBuonoRiempieLoStato)
{
    ArchivioTemporaneo a;
    IstanzaUnica istanza(a.cartella() + QStringLiteral("/l.lock"));
    PresentatoreScript p;
    Impostazioni i = impostazioniPer(a.percorso());
    i.passwordArchivio = QStringLiteral("pw");
    // The checks run first and the filling of the process state second; the expectations below
    // read what both leave.
    gfAvvioControlli(i, a.cartella(), istanza);
    gfAvvioStatoProcesso();
    const StatoProcesso& s = gStato();
    EXPECT_TRUE(p.messaggi.isEmpty());
    EXPECT_EQ(s.gsPathArchivio, a.percorso());
    EXPECT_EQ(s.gsPathApplicazione, a.cartella());
    // The text has the shape of an Access ODBC string though the test archive is not an Access
    // file. Its parts and their order are pinned, with the password after PWD= and the path after
    // DBQ=.
    EXPECT_EQ(s.gsConnessioneArchivio, QStringLiteral("DRIVER={Microsoft Access Driver (*.mdb)};UID=;PWD=pw;DBQ=") + a.percorso() +
                                           QStringLiteral(";MaxBufferSize=512;PageTimeout=5;"));
    EXPECT_FALSE(s.gbModificaStruttura);
    EXPECT_EQ(s.gsNomiMesi[3], QStringLiteral("Marzo"));
    EXPECT_TRUE(s.gbRicaricaTassiLegali && s.gbRicaricaTassiInteresse);
}

TEST(Impostazioni, PredefiniteERelativeAlFileIni)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("corvatto.ini"));
    // The ini file does not exist yet, so this reads pure defaults, with the archive placed in the
    // folder given as second argument.
    Impostazioni vuote = Impostazioni::carica(ini, dir.path());
    EXPECT_EQ(vuote.percorsoArchivio, QDir(dir.path()).filePath(QStringLiteral("Deltavia.db")));
    EXPECT_TRUE(vuote.urlAggiornamento.endsWith(QStringLiteral("/Tassi2011.xml")));
    {
        // The inner block matters: QSettings writes its pending values when destroyed, so the file
        // is complete before it is read back.
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("Archivio/Percorso"), QStringLiteral("dati/Deltavia.db"));
        s.setValue(QStringLiteral("Archivio/Password"), QStringLiteral("x"));
    }
    // The second folder differs on purpose. A relative path has to resolve against the folder of
    // the ini file, giving dir/dati/Deltavia.db and nothing under /altrove.
    const Impostazioni lette = Impostazioni::carica(ini, QStringLiteral("/altrove"));
    EXPECT_EQ(lette.percorsoArchivio, QDir(dir.path()).filePath(QStringLiteral("dati/Deltavia.db")));
    EXPECT_EQ(lette.passwordArchivio, QStringLiteral("x"));
}

// corvatto-calc and the archive it opens: the archive named by --archivio or by the settings,
// whatever the password in corvatto.ini holds, a path with ";" in it, no piece of the
// password in the trace, and an archive that another program holds.

#include "support/ArchivioBloccato.h"
#include "support/ArchivioTemporaneo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// codice stays -1 for a run that timed out or was ended by a signal, so it cannot be mistaken for
// the 0 or 1 the tests expect.
struct Esito {
    int codice = -1;
    QString uscita;
    QString errori;
};

// A capital of 1000 is expected to become 1336.0, a coefficient of 1.336. The JSON option lets
// capitaleRivalutato read the result. The tests put --archivio in front of this list, ahead of the
// mode name.
const QStringList kRivalutazione{QStringLiteral("--json"),       QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"),
                                 QStringLiteral("15/01/2009"),   QStringLiteral("--scadenza"),    QStringLiteral("15/01/2026"),
                                 QStringLiteral("--capitale"),   QStringLiteral("1000")};

// The calculator copied into `cartella`, so that it reads the corvatto.ini written there.
class CalcolatriceConImpostazioni {
public:
    // QFile::copy does not overwrite, so the folder must not already hold a calculator; the
    // outcome is kept for the test to assert through pronta().
    explicit CalcolatriceConImpostazioni(const QString& cartella) : cartella_(cartella)
    {
        programma_ = QDir(cartella).filePath(QStringLiteral("corvatto-calc"));
        pronta_ = QFile::copy(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"), programma_);
    }
    bool pronta() const { return pronta_; }

    // Each call replaces both keys, so a case inherits nothing from the one before. The explicit
    // sync puts the file on disk before the calculator starts. QSettings quotes values where the
    // INI format needs it, so a ";" stays inside the value.
    void impostazioni(const QString& percorso, const QString& password)
    {
        QSettings ini(QDir(cartella_).filePath(QStringLiteral("corvatto.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Archivio/Percorso"), percorso);
        ini.setValue(QStringLiteral("Archivio/Password"), password);
        ini.sync();
    }

    // With `traccia` the diagnostic trace goes to standard error as well.
    Esito esegui(const QStringList& argomenti, bool traccia = false) const
    {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // Set in both cases, so that a value inherited from the environment of the test run cannot
        // switch the trace on.
        ambiente.insert(QStringLiteral("CORVATTO_TRACCIA"), traccia ? QStringLiteral("1") : QStringLiteral("0"));
        p.setProcessEnvironment(ambiente);
        p.start(programma_, argomenti);
        if (!p.waitForFinished(60000))
            return {};
        // The exit code means something only after a normal exit; a crash is turned into -1.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

private:
    QString cartella_;
    QString programma_;
    bool pronta_ = false;
};

// Invalid JSON, a missing key or a value that is not a number all give -1, which no expected
// figure equals.
double capitaleRivalutato(const Esito& e)
{
    return QJsonDocument::fromJson(e.uscita.toUtf8()).object()[QStringLiteral("CapitaleRivalutato")].toDouble(-1);
}

}  // namespace

TEST(CalcolatriceArchivio, LaPasswordNonSceglieLArchivioENonFinisceNellaTraccia)
{
    QTemporaryDir dir;
    // The right archive holds the real data; the other is empty, where no revaluation runs.
    ArchivioTemporaneo giusto{ArchivioTemporaneo::DatiReali};
    ArchivioTemporaneo altro;
    ASSERT_TRUE(giusto.valido() && altro.valido());
    const QString conPuntoEVirgola = dir.filePath(QStringLiteral("studio;legale/Deltavia.db"));
    // QFile::copy does not create folders, so the one with ";" in its name must exist first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(conPuntoEVirgola).absolutePath()));
    ASSERT_TRUE(QFile::copy(giusto.percorso(), conPuntoEVirgola));
    CalcolatriceConImpostazioni calc(dir.path());
    ASSERT_TRUE(calc.pronta());

    struct Caso {
        const char* nome;
        QString percorsoIni;
        QString password;
        QString archivio;   // --archivio, or empty
    };
    // In each case altro is the archive that must not be opened: it is named inside the password,
    // or in the settings that --archivio overrides. Exit code 0 with 1336 shows that the other one
    // was used, since an empty archive cannot produce the figure. The passwords contain Zeta7 so
    // that one search of the trace covers them all.
    const Caso casi[] = {
        {"password che nomina l'altro archivio", giusto.percorso(), QStringLiteral("Zeta7;DBQ=") + altro.percorso(), {}},
        {"la stessa con --archivio", altro.percorso(), QStringLiteral("Zeta7;DBQ=") + altro.percorso(), giusto.percorso()},
        {"password tra graffe", giusto.percorso(), QStringLiteral("{Zeta7};DBQ={") + altro.percorso() + QStringLiteral("}"), {}},
        {"percorso con punto e virgola", conPuntoEVirgola, QStringLiteral("Zeta7"), {}},
        {"percorso con punto e virgola con --archivio", altro.percorso(), QStringLiteral("Zeta7;x"), conPuntoEVirgola},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        calc.impostazioni(c.percorsoIni, c.password);
        QStringList argomenti = kRivalutazione;
        if (!c.archivio.isEmpty())
            argomenti = QStringList{QStringLiteral("--archivio"), c.archivio} + argomenti;
        const Esito e = calc.esegui(argomenti, true);
        ASSERT_EQ(e.codice, 0) << qPrintable(e.errori.right(2000));
        EXPECT_DOUBLE_EQ(capitaleRivalutato(e), 1336.0);
        // Checked before the absences below, which would hold trivially if no trace had been
        // written.
        ASSERT_TRUE(e.errori.contains(QStringLiteral("gfOpenConnection"))) << "la traccia non è attiva";
        EXPECT_FALSE(e.errori.contains(QStringLiteral("Zeta7")));
        // Where --archivio is given, this also shows that the path in the settings was not traced.
        EXPECT_FALSE(e.errori.contains(altro.percorso()));
        EXPECT_FALSE(e.errori.contains(QStringLiteral("PWD=")));
    }
}

TEST(CalcolatriceArchivio, UnArchivioInUsoDaUnAltroProgrammaLoDice)
{
    QTemporaryDir dir;
    ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
    ASSERT_TRUE(a.valido());
    CalcolatriceConImpostazioni calc(dir.path());
    ASSERT_TRUE(calc.pronta());
    // The lock is taken before the calculator starts and held until rilascia, so the whole first
    // run meets a busy archive.
    ArchivioBloccato altro(a.percorso());
    ASSERT_TRUE(altro.bloccato());

    QElapsedTimer tempo;
    tempo.start();
    const Esito e = calc.esegui(QStringList{QStringLiteral("--archivio"), a.percorso()} + kRivalutazione);
    // The bound is well under the 60 seconds esegui allows: the program has to give up on the lock
    // by itself rather than be stopped by the test.
    EXPECT_LT(tempo.elapsed(), 10000);
    EXPECT_EQ(e.codice, 1);
    EXPECT_TRUE(e.uscita.isEmpty());
    // The whole text is compared, so an extra line on standard error fails the test. That is why
    // this run leaves the trace off.
    EXPECT_EQ(e.errori, QStringLiteral("L'archivio dati è in uso da un altro programma che lo sta modificando: attendere che "
                                       "finisca o chiuderlo, poi riprovare.\nImpossibile continuare.\n"));

    // Once the other program is done, the same command calculates.
    ASSERT_TRUE(altro.rilascia());
    // A correct result from the same arguments ties the earlier refusal to the lock and not to the
    // archive or the command line.
    const Esito dopo = calc.esegui(QStringList{QStringLiteral("--archivio"), a.percorso()} + kRivalutazione);
    EXPECT_EQ(dopo.codice, 0) << qPrintable(dopo.errori.right(500));
    EXPECT_DOUBLE_EQ(capitaleRivalutato(dopo), 1336.0);
}

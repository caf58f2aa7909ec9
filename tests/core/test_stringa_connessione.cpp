// The connection string carries the archive path and the password: neither may change the
// other. A password that reads like ";DBQ=another archive" must not open that archive, a
// path with ";" or braces must open, and no piece of the password reaches the trace.

#include "comune/StatoProcesso.h"
#include "comune/Traccia.h"
#include "archive/CampiDB.h"
#include "archive/ConnectionManager.h"
#include "archive/DBConnectionMaster.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An archive at `percorso` whose report heading names `chi`: which archive was opened.
bool creaArchivioSegnato(const QString& percorso, const QString& chi)
{
    ArchivioTemporaneo modello;
    if (!modello.valido() || !modello.esegui(QStringLiteral("INSERT INTO Intestatario (Nominativo) VALUES ('%1')").arg(chi)))
        return false;
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    return QFile::copy(modello.percorso(), percorso);
}

QString archivioAperto()
{
    DBConnectionMaster db;
    if (!db.connesso())
        return QStringLiteral("<nessuno>");
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Nominativo FROM Intestatario"));
    return rs->aperto() && !rs->EOF_() ? gfCampoTesto(rs->Fields(0)) : QStringLiteral("<illeggibile>");
}

struct Caso {
    const char* nome;
    QString password;      // %ALTRO% stands for the other archive's path
    QString cartella;      // folder of the archive to open, inside the temporary folder
};

}  // namespace

TEST(StringaConnessione, PasswordEPercorsoNonSiScambianoMaiLeParti)
{
    QTemporaryDir dir;
    const QString altro = dir.filePath(QStringLiteral("altro/Deltavia.db"));
    ASSERT_TRUE(creaArchivioSegnato(altro, QStringLiteral("ALTRO")));
    const Caso casi[] = {
        {"password semplice", QStringLiteral("Segreta42"), QStringLiteral("semplice")},
        {"password vuota", QString(), QStringLiteral("vuota")},
        {"password che nomina un altro archivio", QStringLiteral(";DBQ=%ALTRO%"), QStringLiteral("giusto")},
        {"password che ne nomina un altro e chiude", QStringLiteral("Pw9;DBQ=%ALTRO%;"), QStringLiteral("giusto2")},
        {"password con graffe", QStringLiteral("{Pw};DBQ={%ALTRO%}"), QStringLiteral("graffe")},
        {"password con graffa chiusa", QStringLiteral("Pw}};DBQ=%ALTRO%"), QStringLiteral("chiusa")},
        {"password con spazi ai lati", QStringLiteral("  Pw spazi  "), QStringLiteral("spazi")},
        {"percorso con punto e virgola", QStringLiteral("Pw;x"), QStringLiteral("studio;legale")},
        {"percorso che sembra una stringa", QStringLiteral("Pw"), QStringLiteral("a;DBQ=b")},
        {"percorso con graffe", QStringLiteral("Pw}"), QStringLiteral("{pratiche} 2026}")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString password = QString(c.password).replace(QStringLiteral("%ALTRO%"), altro);
        const QString percorso = QDir(dir.path()).filePath(c.cartella + QStringLiteral("/Deltavia.db"));
        ASSERT_TRUE(creaArchivioSegnato(percorso, QStringLiteral("GIUSTO")));

        const QString stringa = gfCostruisciConnessione(percorso, password);
        EXPECT_EQ(gfPercorsoDaConnessione(stringa), percorso) << qPrintable(stringa);
        EXPECT_TRUE(stringa.startsWith(QStringLiteral("DRIVER={Microsoft Access Driver (*.mdb)};UID=;PWD=")));
        EXPECT_TRUE(stringa.endsWith(QStringLiteral(";MaxBufferSize=512;PageTimeout=5;")));

        QStringList traccia;
        gfImpostaRicevitoreTraccia([&](int, const QString& t, const QString& m) { traccia << t << m; });
        {
            PresentatoreScript p;
            gfPuntaArchivio(percorso, password);
            EXPECT_EQ(archivioAperto(), QStringLiteral("GIUSTO"));
            // A failing statement and a failing opening trace what they know: never the password.
            DBConnectionMaster db;
            db.OpenRecordset(QStringLiteral("SELECT * FROM TabellaCheNonEsiste"));
            gfPuntaArchivio(percorso + QStringLiteral(".manca"), password);
            EXPECT_EQ(archivioAperto(), QStringLiteral("<nessuno>"));
            EXPECT_TRUE(p.messaggi.isEmpty());
        }
        gfImpostaRicevitoreTraccia({});
        gfChiudiArchivio();
        ASSERT_FALSE(traccia.isEmpty());
        // Every piece of the password of 2 characters or more that is not a piece of the path.
        QStringList pezzi = password.split(QRegularExpression(QStringLiteral("[;={}\\s/]")), Qt::SkipEmptyParts);
        pezzi << password.trimmed();
        for (const QString& pezzo : pezzi) {
            if (pezzo.size() < 2 || percorso.contains(pezzo) || pezzo == QLatin1String("DBQ"))
                continue;
            for (const QString& riga : traccia)
                EXPECT_FALSE(riga.contains(pezzo)) << qPrintable(riga) << " contiene " << qPrintable(pezzo);
        }
        for (const QString& riga : traccia) {
            EXPECT_FALSE(riga.contains(QStringLiteral("PWD="))) << qPrintable(riga);
            EXPECT_FALSE(riga.contains(altro)) << qPrintable(riga);
        }
    }
}

TEST(StringaConnessione, LaFormaDocumentataRestaPerIValoriSemplici)
{
    EXPECT_EQ(gfCostruisciConnessione(QStringLiteral("/p/Deltavia.db"), QStringLiteral("pw")),
              QStringLiteral("DRIVER={Microsoft Access Driver (*.mdb)};UID=;PWD=pw;DBQ=/p/Deltavia.db;MaxBufferSize=512;PageTimeout=5;"));
    EXPECT_EQ(gfCostruisciConnessione(QStringLiteral("/p;q/Deltavia.db"), QStringLiteral("a}b")),
              QStringLiteral("DRIVER={Microsoft Access Driver (*.mdb)};UID=;PWD={a}}b};DBQ={/p;q/Deltavia.db};MaxBufferSize=512;"
                             "PageTimeout=5;"));
    // Keys in any case, blanks around them.
    EXPECT_EQ(gfPercorsoDaConnessione(QStringLiteral("PWD={x;dbq=/no};  dbq = {/si;}}/D.db} ;X=1")), QStringLiteral("/si;}/D.db"));
}

// The program: start-up checks, the splash while the archive is checked, the process state,
// then the main window until it closes.

#include "app/Avvio.h"
#include "comune/Impostazioni.h"
#include "app/IstanzaUnica.h"
#include "comune/Messaggi.h"
#include "comune/PercorsiProgramma.h"
#include "comune/Presentatore.h"
#include "comune/StatoProcesso.h"
#include "archive/ConnectionManager.h"
#include "dati/CacheCoefficiente.h"
#include "dati/FonteDatiArchivio.h"
#include "ui/main/Disegni.h"
#include "ui/main/FormSplash.h"
#include "ui/main/CollegamentiFinestre.h"
#include "ui/main/PresentatoreFinestre.h"
#include "ui/main/TraduzioniQt.h"
#include "ui/main/frmMain.h"
#include "update/SandboxMotoreWeb.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <unistd.h>

namespace {

// The value after an option on the command line; empty when the option is absent.
QString valoreOpzione(const QStringList& args, const QString& opzione)
{
    const int i = args.indexOf(opzione);
    return (i > 0 && i + 1 < args.size()) ? args[i + 1] : QString();
}

}  // namespace

int main(int argc, char** argv)
{
    // The web view of the browser window shares its OpenGL context with the program's.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    gfPreparaMotoreWeb(geteuid());
    QApplication app(argc, argv);
    gfCaricaTraduzioniQt(app);
    QApplication::setApplicationName(QStringLiteral("Corvatto"));
    QApplication::setApplicationVersion(QStringLiteral(CORVATTO_VERSION));
    QApplication::setWindowIcon(gfIconaProgramma());

    PresentatoreFinestre presentatore;
    gfInstallaPresentatore(&presentatore);
    gfFonteArchivioPredefinita();

    const PercorsiProgramma percorsi = gfPercorsiProgramma(QApplication::applicationDirPath());
    const QStringList args = app.arguments();
    QString fileIni = valoreOpzione(args, QStringLiteral("--impostazioni"));
    if (fileIni.isEmpty())
        fileIni = percorsi.fileIni;
    const Impostazioni impostazioni =
        Impostazioni::carica(fileIni, QFileInfo(percorsi.archivioUtente).absolutePath());
    gfImpostaRegolaArrotondamento(impostazioni.regolaArrotondamento);

    // Installed, the first start gives the user an archive of their own.
    if (QString errore; impostazioni.tipoArchivio == Impostazioni::TipoArchivio::Sqlite &&
                        !gfPreparaArchivioUtente(percorsi, impostazioni.percorsoArchivio, errore)) {
        gfDisplayMessage(1007, 0, vbCritical, errore);
        return 1;
    }

    IstanzaUnica istanza;
    gfAvvioControlli(impostazioni, percorsi.cartellaDati, istanza);

    {
        FormSplash splash(impostazioni.paginaHome);
        splash.exec();
    }

    gfAvvioStatoProcesso();
    StatoProcesso& stato = gStato();
    stato.gCacheCoefficienteCostoVita = std::make_shared<CacheCoefficiente>();
    stato.gCacheCoefficienteCostoVita->setID_IndiceTipologia(1);
    stato.gbRicaricaCoefficienteCostoVita = true;
    stato.gCacheCoefficienteScalaMobile = std::make_shared<CacheCoefficiente>();
    stato.gCacheCoefficienteScalaMobile->setID_IndiceTipologia(2);
    stato.gbRicaricaCoefficienteScalaMobile = true;

    int esito = 0;
    {
        frmMain finestra(impostazioni);
        gfCollegaFinestre(finestra);
        finestra.show();

        // Hidden: a picture of the main window once it is on screen, then the program ends.
        const QString schermata = valoreOpzione(args, QStringLiteral("--schermata"));
        if (!schermata.isEmpty()) {
            QTimer::singleShot(800, &finestra, [&finestra, schermata] {
                finestra.grab().save(schermata, "PNG");
                QApplication::exit(0);
            });
        }
        esito = app.exec();
    }
    // The archive connections close while the SQL layer still exists.
    ConnectionManager::istanza().CloseAllConnection();
    return esito;
}

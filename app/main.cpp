// The program: start-up checks, then the windows.

#include "app/Avvio.h"
#include "app/Impostazioni.h"
#include "app/IstanzaUnica.h"
#include "ui/main/PresentatoreFinestre.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvatto"));
    QApplication::setApplicationVersion(QStringLiteral(CORVATTO_VERSION));

    PresentatoreFinestre presentatore;
    gfInstallaPresentatore(&presentatore);

    const QString cartella = QApplication::applicationDirPath();
    QString fileIni = Impostazioni::fileIniPredefinito(cartella);
    const QStringList args = app.arguments();
    const int i = args.indexOf(QStringLiteral("--impostazioni"));
    if (i > 0 && i + 1 < args.size())
        fileIni = args[i + 1];
    const Impostazioni impostazioni = Impostazioni::carica(fileIni, cartella);

    IstanzaUnica istanza;
    gfAvvioControlli(impostazioni, cartella, istanza);
    gfAvvioStatoProcesso();
    return 0;
}

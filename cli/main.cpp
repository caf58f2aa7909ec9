// corvatto-calc: the calculations of the program from the command line, over the same
// archive and engine. Exit status: 0 calculated, 1 refused by a check or the engine,
// 2 wrong usage.
#include "app/Avvio.h"
#include "app/Impostazioni.h"
#include "app/StatoProcesso.h"
#include "archive/ConnectionManager.h"
#include "cli/CompilaRichiesta.h"
#include "cli/ControlliIngresso.h"
#include "cli/OpzioniRiga.h"
#include "cli/PresentatoreCalcolatrice.h"
#include "cli/UscitaRisultati.h"
#include "engine/BusinessRoulesManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

constexpr int kEsitoCalcolato = 0;
constexpr int kEsitoRifiutato = 1;
constexpr int kEsitoUsoErrato = 2;

int usoErrato(const QString& motivo)
{
    std::fprintf(stderr, "corvatto-calc: %s\n\n%s", motivo.toUtf8().constData(), gfTestoUso().toUtf8().constData());
    return kEsitoUsoErrato;
}

int calcola(const OpzioniCalcolatrice& o, PresentatoreCalcolatrice& presentatore)
{
    const QString cartella = QCoreApplication::applicationDirPath();
    const Impostazioni impostazioni = Impostazioni::carica(Impostazioni::fileIniPredefinito(cartella), cartella);
    StatoProcesso& stato = gStato();
    stato.gsPathApplicazione = cartella;
    stato.gsPathArchivio = o.archivio.isEmpty() ? impostazioni.percorsoArchivio : QFileInfo(o.archivio).absoluteFilePath();
    stato.gsPasswordArchivio = impostazioni.passwordArchivio;
    stato.gsConnessioneArchivio = gfCostruisciConnessione(stato.gsPathArchivio, stato.gsPasswordArchivio);
    gfAvvioStatoProcesso();
    stato.giDecimali = o.lire ? 0 : 2;

    if (!gfApriArchivio()) return kEsitoRifiutato;  // 1045 / 1046, or the archive in use by another program
    BusinessRoulesManager richiesta;
    int32_t idTasso = 0;
    if (o.scheda == kSchedaInteresseConvenzionale) {
        QString errore;
        if (!gfScegliTipoTasso(o, idTasso, errore))
            return usoErrato(errore);
    }

    IngressoControllato ingresso;
    if (!gfControlliIngresso(o, presentatore, ingresso))
        return kEsitoRifiutato;
    gfCompilaRichiesta(o, ingresso, idTasso, richiesta);
    if (!richiesta.Elabora())
        return kEsitoRifiutato;

    const QByteArray uscita = o.json ? gfJsonRisultati(richiesta) : gfTestoRisultati(richiesta).toUtf8();
    std::fwrite(uscita.constData(), 1, static_cast<size_t>(uscita.size()), stdout);
    return kEsitoCalcolato;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList argomenti = app.arguments();
    argomenti.removeFirst();

    const EsitoArgomenti esito = gfAnalizzaArgomenti(argomenti);
    if (esito.stato == EsitoArgomenti::Aiuto) {
        std::fputs(gfTestoUso().toUtf8().constData(), stdout);
        return kEsitoCalcolato;
    }
    if (esito.stato == EsitoArgomenti::Errore)
        return usoErrato(esito.errore);

    PresentatoreCalcolatrice presentatore(esito.opzioni.si);
    gfInstallaPresentatore(&presentatore);
    const int codice = calcola(esito.opzioni, presentatore);
    gfInstallaPresentatore(nullptr);
    ConnectionManager::istanza().CloseAllConnection();
    return codice;
}

// corvatto-calc: the calculations of the program from the command line, over the same
// archive and engine. Exit status: 0 calculated, 1 refused by a check or the engine (or the
// results could not be written), 2 wrong usage.
#include "app/Avvio.h"
#include "comune/Impostazioni.h"
#include "comune/Messaggi.h"
#include "comune/PercorsiProgramma.h"
#include "comune/Presentatore.h"
#include "comune/StatoProcesso.h"
#include "archive/ConnectionManager.h"
#include "cli/ComandiDati.h"
#include "cli/CalcoliIstat.h"
#include "cli/ComandoPratica.h"
#include "cli/CompilaRichiesta.h"
#include "cli/EsportazioniCalcolatrice.h"
#include "cli/LetturaFile.h"
#include "cli/OpzioniCalcoliIstat.h"
#include "cli/OpzioniRiga.h"
#include "cli/PresentatoreCalcolatrice.h"
#include "cli/ProgrammaReport.h"
#include "cli/UscitaRisultati.h"
#include "engine/BusinessRoulesManager.h"
#include "dati/FonteDatiArchivio.h"

#include <QCoreApplication>
#include <QApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringDecoder>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kEsitoCalcolato = 0;
constexpr int kEsitoRifiutato = 1;
constexpr int kEsitoUsoErrato = 2;

// --impostazioni PATH: the settings file to read instead of the default one.
QString fileImpostazioni;

QString testoUso()
{
    return gfTestoUso() + gfTestoUsoCalcoliIstat();
}

int usoErrato(const QString& motivo)
{
    std::fprintf(stderr, "corvatto-calc: %s\n\n%s", motivo.toUtf8().constData(), testoUso().toUtf8().constData());
    return kEsitoUsoErrato;
}

// Results that do not reach their reader are not a success: a full disk, a closed output.
bool scrivi(const QByteArray& dati)
{
    const bool scritto = std::fwrite(dati.constData(), 1, static_cast<size_t>(dati.size()), stdout) == static_cast<size_t>(dati.size());
    if (scritto && std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    std::fprintf(stderr, "corvatto-calc: impossibile scrivere i risultati sullo standard output (%s).\n", std::strerror(errno));
    return false;
}

// False when the archive cannot be opened: the message (1045 / 1046, or the archive in use
// by another program) is already shown.
bool apriArchivio(const OpzioniCalcolatrice& o, Impostazioni* lette = nullptr)
{
    // Installed, the settings and the archive are the user's own, as for the program.
    const PercorsiProgramma percorsi = gfPercorsiProgramma(gfCartellaCalcolatrice(QCoreApplication::applicationDirPath()));
    Impostazioni impostazioni = Impostazioni::carica(fileImpostazioni.isEmpty() ? percorsi.fileIni : fileImpostazioni,
                                                     QFileInfo(percorsi.archivioUtente).absolutePath());
    // --archivio names a SQLite file, whatever the settings say.
    if (!o.archivio.isEmpty())
        impostazioni.tipoArchivio = Impostazioni::TipoArchivio::Sqlite;
    if (lette)
        *lette = impostazioni;
    gfImpostaRegolaArrotondamento(o.arrotondamento.value_or(impostazioni.regolaArrotondamento));
    const bool fileDelleImpostazioni = o.archivio.isEmpty() && impostazioni.tipoArchivio == Impostazioni::TipoArchivio::Sqlite;
    if (QString errore; fileDelleImpostazioni && !gfPreparaArchivioUtente(percorsi, impostazioni.percorsoArchivio, errore)) {
        std::fprintf(stderr, "%s\n", errore.toUtf8().constData());
        return false;
    }
    gStato().gsPathApplicazione = percorsi.cartellaDati;
    if (!gfImpostaArchivio(impostazioni, o.archivio.isEmpty() ? impostazioni.percorsoArchivio : QFileInfo(o.archivio).absoluteFilePath()))
        return false;
    gfAvvioStatoProcesso();
    if (!gfApriArchivio())
        return false;
    // The print tables of this version may be missing from an archive no program of this
    // version has opened yet; there is no start-up window here to wait for.
    gfImpostaScalaPause(0);
    if (!gfStrutturaAggiornata()) {
        gfAvvisoStrutturaNonAggiornata();
        return false;
    }
    return true;
}

// One calculation; the reason of a refusal in `numero` and `testo`.
struct EsitoRichiesta {
    int codice = kEsitoRifiutato;
    int numero = 0;
    QString testo;
    QString descrizioneTasso;   // conventional interest: the rate type chosen
};

EsitoRichiesta calcola(const OpzioniCalcolatrice& o, PresentatoreCalcolatrice& presentatore, BusinessRoulesManager& motore,
                       bool batch)
{
    gStato().giDecimali = o.lire ? 0 : 2;
    presentatore.impostaRispondiSi(o.si);
    TipoTassoScelto tipo;
    if (o.scheda == kSchedaInteresseConvenzionale) {
        QString errore;
        if (!gfScegliTipoTasso(o, tipo, errore))
            return {kEsitoUsoErrato, 0, errore, {}};
    }

    presentatore.impostaRispostaForzata(o.devalutazione ? vbYes : vbNo);
    const EsitoControlli controlli = gfControlliIngresso(gfIngressoDaOpzioni(o));
    presentatore.togliRispostaForzata();
    if (!controlli.valido)
        return {kEsitoRifiutato, controlli.numero, gfTestoRisorsa(controlli.numero), {}};

    gfCompilaRichiesta(o, controlli, tipo, motore);
    if (batch)
        motore.setRisposte(o.si ? PoliticaRisposte::SempreSi : PoliticaRisposte::SempreNo);
    const EsitoElabora esito = motore.Elabora();
    if (!esito)
        return {kEsitoRifiutato, esito.numero, esito.testo, {}};
    // A further damage without its yearly yields is missing data, refused as the engine
    // refuses a missing table: the window shows the interest with its warning instead.
    if (const QString& manca = motore.Risultato().maggiorDannoIncalcolabile; !manca.isEmpty()) {
        gPresentatore().mostraMessaggio(gfTestoRisorsa(1002), manca, vbCritical);
        return {kEsitoRifiutato, kNumeroRendimentoMancante, manca, {}};
    }
    return {kEsitoCalcolato, 0, QString(), tipo.descrizione};
}

int unaRichiesta(const OpzioniCalcolatrice& o, PresentatoreCalcolatrice& presentatore)
{
    if (!apriArchivio(o))
        return kEsitoRifiutato;
    BusinessRoulesManager motore;
    const EsitoRichiesta esito = calcola(o, presentatore, motore, false);
    if (esito.codice == kEsitoUsoErrato)
        return usoErrato(esito.testo);
    if (esito.codice != kEsitoCalcolato)
        return esito.codice;
    const QByteArray uscita = o.json ? gfJsonRisultati(motore) : gfTestoRisultati(motore).toUtf8();
    if (!scrivi(uscita))
        return kEsitoRifiutato;
    if (QString errore; !gfEsportaCalcolo(o, motore, esito.descrizioneTasso, errore)) {
        std::fprintf(stderr, "corvatto-calc: %s\n", errore.toUtf8().constData());
        return kEsitoRifiutato;
    }
    return kEsitoCalcolato;
}

// tfr, canone, assegno, coefficienti: the FOI index of the archive, no questions asked.
int calcoloIstat(const OpzioniCalcoloIstat& o)
{
    OpzioniCalcolatrice archivio;
    archivio.archivio = o.archivio;
    archivio.arrotondamento = o.arrotondamento;
    if (!apriArchivio(archivio))
        return kEsitoRifiutato;
    FonteDatiArchivio fonte;
    QByteArray uscita;
    TabellaEsportazione tabella;
    QString errore;
    if (!gfEseguiCalcoloIstat(o, fonte, uscita, tabella, errore)) {
        std::fprintf(stderr, "%s\n", errore.toUtf8().constData());
        return kEsitoRifiutato;
    }
    if (!scrivi(uscita))
        return kEsitoRifiutato;
    if (!gfEsportaCalcoloIstat(o, tabella, errore)) {
        std::fprintf(stderr, "corvatto-calc: %s\n", errore.toUtf8().constData());
        return kEsitoRifiutato;
    }
    return kEsitoCalcolato;
}

// The longest request line of --batch: a request is some hundred bytes; a line without end
// must not grow in memory.
constexpr qsizetype kRigaMassimaSerie = 1 << 20;

// Why a line of --batch is not a request before it is read as JSON: NUL bytes, bytes that are
// not UTF-8, a line beyond the limit. Empty when the line may be parsed.
QString difettoRiga(const QByteArray& riga, bool troppoLunga)
{
    if (troppoLunga)
        return QStringLiteral("riga non valida: più lunga di %1 byte").arg(kRigaMassimaSerie);
    if (riga.contains('\0'))
        return QStringLiteral("riga non valida: contiene un byte nullo");
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    [[maybe_unused]] const QString testo = utf8.decode(riga);
    if (utf8.hasError())
        return QStringLiteral("riga non valida: non è testo UTF-8");
    return QString();
}

// --batch: one request per line of standard input, one result per line of standard output,
// in order, on one open archive. Standard input is read as bytes, as it comes (a script may
// wait for each answer before it writes the next line): whatever a line holds, it gets one
// answer in its place.
int richiesteInSerie(const OpzioniCalcolatrice& generali, PresentatoreCalcolatrice& presentatore)
{
    if (!apriArchivio(generali))
        return kEsitoRifiutato;
    const RegolaArrotondamento regolaGenerale = gfRegolaArrotondamento();
    presentatore.impostaMuto(true);
    BusinessRoulesManager motore;
    bool tutteRiuscite = true;
    QByteArray calcolato;   // reused: a monthly result is some hundred kilobytes
    const auto errore = [](int numero, const QString& testo) {
        return QJsonObject{{QStringLiteral("errore"), QJsonObject{{QStringLiteral("numero"), numero}, {QStringLiteral("testo"), testo}}}};
    };
    // False when the answer could not be written.
    const auto rispondi = [&](const QByteArray& riga, bool troppoLunga) {
        const QByteArray testo = riga.trimmed();
        if (testo.isEmpty() && !troppoLunga)
            return true;
        QJsonObject risultato;
        calcolato.resize(0);
        if (const QString difetto = difettoRiga(testo, troppoLunga); !difetto.isEmpty()) {
            risultato = errore(0, difetto);
        } else {
            QJsonParseError analisi;
            const QJsonDocument documento = QJsonDocument::fromJson(testo, &analisi);
            if (analisi.error != QJsonParseError::NoError || !documento.isObject()) {
                risultato = errore(0, QStringLiteral("riga non valida: serve un oggetto JSON (%1)").arg(analisi.errorString()));
            } else {
                const EsitoArgomenti letta = gfAnalizzaRichiestaJson(documento.object());
                if (letta.stato != EsitoArgomenti::Pronto) {
                    risultato = errore(0, letta.errore);
                } else {
                    // A line's own rule for that line only; the run's rule for the others.
                    gfImpostaRegolaArrotondamento(letta.opzioni.arrotondamento.value_or(regolaGenerale));
                    const EsitoRichiesta esito = calcola(letta.opzioni, presentatore, motore, true);
                    if (esito.codice == kEsitoCalcolato)
                        gfScriviJsonRisultati(calcolato, motore, true);
                    else
                        risultato = errore(esito.numero, esito.testo);
                }
            }
        }
        tutteRiuscite = tutteRiuscite && calcolato.size() > 0;
        if (calcolato.isEmpty())
            calcolato = QJsonDocument(risultato).toJson(QJsonDocument::Compact);
        calcolato += '\n';
        return scrivi(calcolato);
    };

    QByteArray riga;
    bool troppoLunga = false;   // the rest of the line is skipped up to its end
    char blocco[65536];
    for (;;) {
        const ssize_t letti = ::read(STDIN_FILENO, blocco, sizeof blocco);
        if (letti < 0 && errno == EINTR)
            continue;
        if (letti < 0) {
            std::fprintf(stderr, "corvatto-calc: impossibile leggere le richieste dallo standard input (%s).\n", std::strerror(errno));
            return kEsitoRifiutato;
        }
        if (letti == 0)
            break;
        const char* da = blocco;
        const char* const fine = blocco + letti;
        while (da < fine) {
            const char* a = static_cast<const char*>(std::memchr(da, '\n', static_cast<size_t>(fine - da)));
            const char* const stop = a ? a : fine;
            if (!troppoLunga && riga.size() + (stop - da) > kRigaMassimaSerie) {
                troppoLunga = true;
                riga = QByteArray();
            }
            if (!troppoLunga)
                riga.append(da, stop - da);
            if (!a)
                break;
            if (!rispondi(riga, troppoLunga))
                return kEsitoRifiutato;
            riga.resize(0);
            troppoLunga = false;
            da = a + 1;
        }
    }
    // The last line may have no line end.
    if ((!riga.isEmpty() || troppoLunga) && !rispondi(riga, troppoLunga))
        return kEsitoRifiutato;
    return tutteRiuscite ? kEsitoCalcolato : kEsitoRifiutato;
}

#ifndef CORVATTO_CALC_SENZA_REPORT
// aggiorna-istat, aggiorna-bce, stato-dati.
int comandoDati(const QStringList& argomenti)
{
    const EsitoOpzioniDati esito = gfAnalizzaComandoDati(argomenti);
    if (esito.stato != EsitoOpzioniDati::Pronto)
        return usoErrato(esito.errore);
    PresentatoreCalcolatrice presentatore(esito.opzioni.si);
    gfInstallaPresentatore(&presentatore);
    OpzioniCalcolatrice archivio;
    archivio.archivio = esito.opzioni.archivio;
    Impostazioni impostazioni;
    const int codice = apriArchivio(archivio, &impostazioni) ? gfEseguiComandoDati(esito.opzioni, impostazioni) : kEsitoRifiutato;
    gfInstallaPresentatore(nullptr);
    ConnectionManager::istanza().CloseAllConnection();
    return codice;
}
#endif

}  // namespace

int main(int argc, char** argv)
{
    // A reader that went away is a write error to report, not a signal that ends us silently.
    std::signal(SIGPIPE, SIG_IGN);
#ifdef CORVATTO_CALC_SENZA_REPORT
    if (gfChiedeEsportazioni(argc, argv))
        return gfEseguiProgrammaReport(argv);
    QCoreApplication applicazione(argc, argv);
    QCoreApplication& app = applicazione;
#else
    // The report of --pdf lays out text and draws its chart on a graphics scene: it needs the
    // widget side of Qt, without a screen.
    std::unique_ptr<QCoreApplication> applicazione;
    if (gfChiedeReportPdf(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        applicazione = std::make_unique<QApplication>(argc, argv);
    } else {
        applicazione = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication& app = *applicazione;
#endif
    gfFonteArchivioPredefinita();
    QStringList argomenti = app.arguments();
    argomenti.removeFirst();
    // Valid before every command: taken out here so that each command reads its own options.
    if (const qsizetype i = argomenti.indexOf(QStringLiteral("--impostazioni")); i >= 0) {
        if (i + 1 >= argomenti.size())
            return usoErrato(QStringLiteral("--impostazioni vuole il percorso del file delle impostazioni"));
        fileImpostazioni = QFileInfo(argomenti.at(i + 1)).absoluteFilePath();
        if (!QFileInfo(fileImpostazioni).isFile())
            return usoErrato(QStringLiteral("file delle impostazioni non trovato: ") + argomenti.at(i + 1));
        if (const QString troppo = gfFileTroppoGrande(argomenti.at(i + 1), QFileInfo(fileImpostazioni).size()); !troppo.isEmpty())
            return usoErrato(troppo);
        argomenti.remove(i, 2);
    }
#ifdef CORVATTO_CALC_SENZA_REPORT
    // The updates download through Qt Network: the report part carries it.
    if (gfComandoDati(argomenti))
        return gfEseguiProgrammaReport(argv);
#else
    if (gfComandoDati(argomenti))
        return comandoDati(argomenti);
#endif

    if (gfModoCalcoloIstat(argomenti)) {
        const EsitoArgomentiIstat istat = gfAnalizzaCalcoloIstat(argomenti);
        if (istat.stato != EsitoArgomentiIstat::Pronto)
            return usoErrato(istat.errore);
        PresentatoreCalcolatrice presentatore(false);
        gfInstallaPresentatore(&presentatore);
        const int codice = calcoloIstat(istat.opzioni);
        gfInstallaPresentatore(nullptr);
        ConnectionManager::istanza().CloseAllConnection();
        return codice;
    }
    if (gfRigaPratica(argomenti)) {
        // A case file brings its own options; messages go to standard error.
        PresentatoreCalcolatrice presentatore(false);
        gfInstallaPresentatore(&presentatore);
        const auto apri = [](const QString& archivio) {
            OpzioniCalcolatrice o;
            o.archivio = archivio;
            return apriArchivio(o);
        };
        const int codice = gfComandoPratica(argomenti, {apri, scrivi});
        gfInstallaPresentatore(nullptr);
        ConnectionManager::istanza().CloseAllConnection();
        return codice;
    }

    const EsitoArgomenti esito = gfAnalizzaArgomenti(argomenti);
    if (esito.stato == EsitoArgomenti::Aiuto)
        return scrivi(testoUso().toUtf8()) ? kEsitoCalcolato : kEsitoRifiutato;
    if (esito.stato == EsitoArgomenti::Errore)
        return usoErrato(esito.errore);

    PresentatoreCalcolatrice presentatore(esito.opzioni.si);
    gfInstallaPresentatore(&presentatore);
    const int codice = esito.opzioni.batch ? richiesteInSerie(esito.opzioni, presentatore) : unaRichiesta(esito.opzioni, presentatore);
    gfInstallaPresentatore(nullptr);
    ConnectionManager::istanza().CloseAllConnection();
    return codice;
}

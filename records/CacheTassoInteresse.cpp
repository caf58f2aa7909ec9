/*
 * Keeps the selectable interest rate types in memory and publishes the properties of the chosen
 * one as flags in the process-wide state. Refresh reloads the list only when
 * gbRicaricaTassiInteresse asks for it, so code that changes the archive must set that flag.
 * ImpostaValoriByID works on the list as it was last loaded, while vocePerTesto refreshes it
 * first. The legal rate, hidden rates and government bond yields are kept out of the list by the
 * query.
 */
#include "records/CacheTassoInteresse.h"

#include "comune/StatoProcesso.h"
#include "comune/Traccia.h"
#include "archive/DBConnectionMaster.h"

#include <QStringList>
#include <QSqlError>
#include <QSqlQuery>

namespace {
const QString kModulo = QStringLiteral("CacheTassoInteresse");
}

CacheTassoInteresse& CacheTassoInteresse::istanza()
{
    // Created at the first call, which also clears the rate flags in the shared state through the
    // constructor.
    static CacheTassoInteresse cache;
    return cache;
}

CacheTassoInteresse::CacheTassoInteresse()
{
    gfTraccia(TracciaIngresso, QStringLiteral("Class_Initialize"), kModulo);
    azzeraValoriCorrenti();
}

CacheTassoInteresse::~CacheTassoInteresse()
{
    azzeraValoriCorrenti();
}

void CacheTassoInteresse::azzeraValoriCorrenti()
{
    // The late-payment flag is deliberately kept: the main window still reads it.
    StatoProcesso& s = gStato();
    s.gbTassoAutomatico = false;
    s.gbTassoFisso = false;
    s.gbTassoSconto = false;
    s.gbTassoPrimeRate = false;
    s.gbTassoLegale = false;
}

void CacheTassoInteresse::Refresh()
{
    StatoProcesso& stato = gStato();
    if (!stato.gbRicaricaTassiInteresse)
        return;
    gfTraccia(TracciaIngresso, QStringLiteral("Refresh"), kModulo);

    DBConnectionMaster db;
    QSqlQuery q = db.Prepara(QStringLiteral(
        "SELECT ID_TassoInteresse, Descrizione, Automatico, TassoLegale, PrimeRate, TassoSconto, TassoFisso, "
        "InteressiMoratori FROM TassoInteresse WHERE NOT TassoLegale AND NOT IsNascondiTasso AND NOT RendimentoTitoliStato "
        "ORDER BY Descrizione"));
    if (!q.exec()) {
        gfTraccia(TracciaErrore, QStringLiteral("Errore nel caricamento degli articoli.\n") + q.lastError().text(), kModulo);
        return;
    }
    // Rows are collected in a local list, so a failure further down leaves voci_ untouched.
    QVector<Voce> nuove;
    long idFisso = 0;
    while (q.next()) {
        Voce v;
        v.id = q.value(0).toInt();
        v.descrizione = q.value(1).toString();
        v.automatico = q.value(2).toBool();
        v.tassoLegale = q.value(3).toBool();
        v.primeRate = q.value(4).toBool();
        v.tassoSconto = q.value(5).toBool();
        v.tassoFisso = q.value(6).toBool();
        v.interessiMoratori = q.value(7).toBool();
        // The first fixed rate in order of description wins: if ids 7 and 3 come in that order, 7
        // is kept. An id of 0 means none was found.
        if (v.tassoFisso && idFisso == 0)
            idFisso = v.id;
        nuove.push_back(v);
    }

    QSqlQuery nascosti = db.Prepara(QStringLiteral(
        "SELECT ID_TassoInteresse FROM TassoInteresse WHERE IsNascondiTasso ORDER BY ID_TassoInteresse"));
    if (!nascosti.exec()) {
        gfTraccia(TracciaErrore, QStringLiteral("Errore nel caricamento degli articoli.\n") + nascosti.lastError().text(), kModulo);
        return;
    }
    // Hidden rates are not in the list, so the lowest of their ids is fetched separately; 0 means
    // there is none.
    const long idNascosto = nascosti.next() ? nascosti.value(0).toInt() : 0;

    // List and ids change only after both queries have succeeded. After an error the old values
    // stay and the reload flag is still set, so the next Refresh tries again.
    voci_ = std::move(nuove);
    stato.glIdTassoFisso = idFisso;
    stato.glIdTassoNascosto = idNascosto;
    stato.gbRicaricaTassiInteresse = false;
}

bool CacheTassoInteresse::ImpostaValoriByID(int32_t id)
{
    // Cleared first, so an id that is not in the list leaves these five flags false, while
    // gbTassoMoratori keeps its earlier value. The result is true in that case too.
    azzeraValoriCorrenti();
    const int i = posizioneDi(id);
    if (i >= 0) {
        StatoProcesso& s = gStato();
        const Voce& v = voci_[i];
        s.gbTassoAutomatico = v.automatico;
        s.gbTassoLegale = v.tassoLegale;
        s.gbTassoPrimeRate = v.primeRate;
        s.gbTassoSconto = v.tassoSconto;
        s.gbTassoFisso = v.tassoFisso;
        s.gbTassoMoratori = v.interessiMoratori;
    }
    return true;
}

int CacheTassoInteresse::posizioneDi(int32_t id) const
{
    for (int i = 0; i < voci_.size(); ++i)
        if (voci_[i].id == id)
            return i;
    return -1;
}

int CacheTassoInteresse::posizionePerTesto(const QString& testo) const
{
    // An empty text is a prefix of every description and would match the first entry, so blank
    // input is turned away here.
    if (testo.trimmed().isEmpty())
        return -1;
    for (int i = 0; i < voci_.size(); ++i)
        if (voci_[i].descrizione.left(testo.size()).compare(testo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const CacheTassoInteresse::Voce* CacheTassoInteresse::vocePerTesto(const QString& testo, QString& errore)
{
    Refresh();
    const int posizione = posizionePerTesto(testo);
    // The pointer refers to an element of voci_, so it must not be kept across a later reload of
    // the list.
    if (posizione >= 0)
        return &voci_[posizione];
    QStringList tipi;
    for (const Voce& v : voci_)
        tipi << QStringLiteral("  ") + v.descrizione;
    // Passing both texts in one arg call keeps a "%2" typed by the user from being replaced as a
    // placeholder. errore is written only when nothing matches.
    errore = QStringLiteral("nessuna tipologia di interesse inizia con \"%1\"; tipologie in archivio:\n%2")
                 .arg(testo, tipi.join(QLatin1Char('\n')));
    return nullptr;
}

#include "update/ScritturaTassi.h"

#include "app/Traccia.h"
#include "archive/DBConnectionMaster.h"
#include "records/clsIndicePercentuale.h"
#include "records/clsIndiceRaccordo.h"
#include "records/clsTassoDettaglio.h"
#include "records/clsTassoInteresse.h"

namespace {

namespace F = FormatoFileTassi;
using T = TabellaAppoggio;

const QString kModulo = QStringLiteral("ScritturaTassi");

ErroreAggiornamento valoreNonValido(const F::Tabella& tabella, int riga, int colonna, const QString& testo)
{
    return {ErroreAggiornamento::kValoreNonValido,
            QStringLiteral("Nel record %1 n. %2 il campo %3 (\"%4\") non è valido.")
                .arg(QString::fromLatin1(tabella.elemento))
                .arg(riga + 1)
                .arg(QString::fromLatin1(tabella.colonne[colonna].nome), testo)};
}

// Reads a number or a flag of a row; the first column that fails is the one reported.
double numero(const F::Tabella& def, const T::Riga& r, int i, int colonna, ErroreAggiornamento& errore)
{
    bool ok = true;
    const double v = T::numero(r, colonna, ok);
    if (!ok && !errore.presente())
        errore = valoreNonValido(def, i, colonna, T::testo(r, colonna));
    return v;
}

bool flag(const F::Tabella& def, const T::Riga& r, int i, int colonna, ErroreAggiornamento& errore)
{
    bool ok = true;
    const bool v = T::flag(r, colonna, ok);
    if (!ok && !errore.presente())
        errore = valoreNonValido(def, i, colonna, T::testo(r, colonna));
    return v;
}

// A record operation that failed: its own error state says why; the trace keeps it.
bool operazioneFallita(const RecordRiferimento& record, const QString& operazione)
{
    gfTraccia(TracciaErrore, QStringLiteral("%1 non riuscita: %2 %3").arg(operazione).arg(record.NumeroErrore()).arg(record.DescrizioneErrore()),
              kModulo);
    return false;
}

}  // namespace

bool ScritturaTassi::scrivi(const TabellaAppoggio& indici, const TabellaAppoggio& raccordi, const TabellaAppoggio& tassi,
                            ErroreAggiornamento& errore)
{
    gfTraccia(TracciaIngresso, QStringLiteral("scrivi"), kModulo);
    return scriviIndici(indici, errore) && scriviRaccordi(raccordi, errore) && scriviTassi(tassi, errore);
}

bool ScritturaTassi::scriviIndici(const TabellaAppoggio& indici, ErroreAggiornamento& errore)
{
    passo(kRigaIndici);
    if (indici.numeroRighe() == 0) {
        errore = {ErroreAggiornamento::kNessunIndice, QStringLiteral("Il file dei tassi non contiene alcun indice ISTAT.")};
        return false;
    }
    clsIndicePercentuale indice;
    if (!indice.DeleteDBDaImport(F::kAnnoPrimoMeseSostituito, F::kPrimoMeseSostituito))
        return operazioneFallita(indice, QStringLiteral("DeleteDBDaImport"));

    // One month, one value: a second row for a month would make a revaluation pick either.
    DBConnectionMaster db;
    QSqlQuery presente = db.Prepara(QStringLiteral("SELECT COUNT(*) FROM IndicePercentuale WHERE Anno = ? AND Mese = ?"));
    const F::Tabella& def = indici.definizione();
    for (int i = 0; i < indici.numeroRighe(); ++i) {
        const T::Riga& r = indici.riga(i);
        const int anno = T::intero(r, F::Indice::Anno);
        const int mese = T::intero(r, F::Indice::Mese);
        if (anno < 1900 || anno > 2099)
            errore = valoreNonValido(def, i, F::Indice::Anno, T::testo(r, F::Indice::Anno));
        else if (mese < 1 || mese > 12)
            errore = valoreNonValido(def, i, F::Indice::Mese, T::testo(r, F::Indice::Mese));
        const double percentuale = numero(def, r, i, F::Indice::Percentuale, errore);
        const bool costoVita = flag(def, r, i, F::Indice::CostoVita, errore);
        const bool scalaMobile = flag(def, r, i, F::Indice::ScalaMobile, errore);
        if (errore.presente())
            return false;

        presente.addBindValue(anno);
        presente.addBindValue(mese);
        if (!presente.exec() || !presente.next()) {
            errore = {DBConnectionMaster::kCodiceErroreSql, QStringLiteral("Errore nella lettura degli indici ISTAT in archivio.")};
            return false;
        }
        const bool doppio = presente.value(0).toLongLong() > 0;
        presente.finish();
        if (doppio) {
            errore = {ErroreAggiornamento::kMeseDuplicato,
                      QStringLiteral("Il file dei tassi porta l'indice ISTAT di %1/%2, mese che l'archivio ha già o che il "
                                     "file ripete: due valori per lo stesso mese renderebbero incerta la rivalutazione. "
                                     "L'aggiornamento è annullato e l'archivio resta com'era.")
                          .arg(mese, 2, 10, QLatin1Char('0'))
                          .arg(anno)};
            return false;
        }

        indice.setAnno(anno);
        indice.setMese(static_cast<uint8_t>(mese));
        indice.setPercentuale(percentuale);
        indice.setCostoVita(costoVita);
        indice.setScalaMobile(scalaMobile);
        indice.setAutomatico(true);
        if (!indice.NuovoDBDaImport())
            return operazioneFallita(indice, QStringLiteral("NuovoDBDaImport"));
    }
    return true;
}

bool ScritturaTassi::scriviRaccordi(const TabellaAppoggio& raccordi, ErroreAggiornamento& errore)
{
    passo(kRigaRaccordi);
    clsIndiceRaccordo raccordo;
    if (!raccordo.DeleteDBDaImport())
        return operazioneFallita(raccordo, QStringLiteral("DeleteDBDaImport"));
    const F::Tabella& def = raccordi.definizione();
    for (int i = 0; i < raccordi.numeroRighe(); ++i) {
        const T::Riga& r = raccordi.riga(i);
        const double coefficiente = numero(def, r, i, F::Raccordo::Coefficiente, errore);
        const bool costoVita = flag(def, r, i, F::Raccordo::CostoVita, errore);
        const bool scalaMobile = flag(def, r, i, F::Raccordo::ScalaMobile, errore);
        if (errore.presente())
            return false;
        raccordo.setDecorrenza(T::data(r, F::Raccordo::Decorrenza));
        raccordo.setCoefficiente(coefficiente);
        raccordo.setCostoVita(costoVita);
        raccordo.setScalaMobile(scalaMobile);
        raccordo.setAutomatico(true);
        if (!raccordo.NuovoDBDaImport())
            return operazioneFallita(raccordo, QStringLiteral("NuovoDBDaImport"));
    }
    return true;
}

bool ScritturaTassi::scriviTassi(const TabellaAppoggio& tassi, ErroreAggiornamento& errore)
{
    passo(kRigaTassi);
    clsTassoDettaglio periodo;
    if (!periodo.DeleteDBDaImport(F::kPrimaDecorrenzaSostituita))
        return operazioneFallita(periodo, QStringLiteral("DeleteDBDaImport"));
    clsTassoInteresse tipo;
    const F::Tabella& def = tassi.definizione();
    for (int i = 0; i < tassi.numeroRighe(); ++i) {
        const T::Riga& r = tassi.riga(i);
        tipo.setDescrizione(T::testo(r, F::Tasso::Descrizione));
        if (!tipo.LetturaPerDescrizione()) {
            gfTraccia(TracciaErrore, QStringLiteral("Tipo di tasso non presente in archivio: %1").arg(tipo.Descrizione()), kModulo);
            return false;
        }
        const double tasso = numero(def, r, i, F::Tasso::Tasso, errore);
        if (errore.presente())
            return false;
        periodo.setDecorrenza(T::data(r, F::Tasso::Decorrenza));
        periodo.setTasso(tasso);
        periodo.setID_TassoInteresse(tipo.ID_TassoInteresse());
        periodo.setAutomatico(true);
        if (!periodo.NuovoDBDaImport())
            return operazioneFallita(periodo, QStringLiteral("NuovoDBDaImport"));
    }
    return true;
}

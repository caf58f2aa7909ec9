/*
 * Keeps the program's user texts under fixed numbers and builds its messages from them.
 * gfDisplayMessage takes the title from number 1000, has gfTestoMessaggio join the two lines, and
 * hands both with the style to the presenter that gPresentatore returns, so no window is opened
 * here. gfTestoRisorsa is the one way into the table, which is never changed once built. Two
 * archive texts stand outside the table and have no number. Table texts holding %1 or %2 leave
 * here unfilled: the caller must complete them before they are shown.
 */
#include "comune/Messaggi.h"

#include "comune/Presentatore.h"

#include <QHash>

namespace {

const QHash<int, QString>& tabella()
{
    // Built once, at the first lookup, and constant afterwards, so lookups from several threads do
    // not disturb each other. The numbers are the contract with the callers, and 1000 and 1253 are
    // also used by number below; changing one changes what those calls show. The order of the
    // entries is irrelevant (1238 stands before 1237), but each number may appear only once,
    // because the hash keeps a single text per key. Long texts are adjacent literals that join
    // without a separator, so each piece but the last must end with its own space.
    static const QHash<int, QString> testi = {
        {1000, QStringLiteral("Applicazione Corvatto")},
        {1001, QStringLiteral("Errore imprevisto durante la lettura dei parametri.")},
        {1002, QStringLiteral("Attenzione !!!")},
        {1003, QStringLiteral("Avviso !!!")},
        {1007, QStringLiteral("Errore imprevisto.")},
        {1010, QStringLiteral("Confermi aggiornamento ?")},
        {1011, QStringLiteral("Confermi annullamento ?")},
        {1012, QStringLiteral("Confermi la cancellazione del Record selezionato?")},
        {1013, QStringLiteral("Impossibile eliminare il Record Selezionato.")},
        {1014, QStringLiteral("Errore nel tentativo di creare il record.")},
        {1015, QStringLiteral("Non è possibile cancellare un record che ha altri dati collegati ad esso.")},
        {1016, QStringLiteral("Errore nel tentativo di cancellare il record.")},
        {1017, QStringLiteral("Confermi l'uscita ?")},
        {1018, QStringLiteral("Confermi la copia dei tassi a partire dal Record selezionato?")},
        {1029, QStringLiteral("Nessun Record da Stampare.")},
        {1030, QStringLiteral("Impossibile effettuare il Calcolo.")},
        {1045, QStringLiteral("File dati non valido o non trovato.")},
        {1046, QStringLiteral("Impossibile continuare.")},
        {1050, QStringLiteral("Per uscire è necessario fare prima click su uno dei pulsanti Conferma o Annulla.")},
        {1051, QStringLiteral("Impossibile continuare con l'operazione richiesta. Chiamare la consulenza.")},
        {1052, QStringLiteral("Errore imprevisto durante la creazione del Record di stampa.")},
        {1058, QStringLiteral("Selezionare un giorno.")},
        {1100, QStringLiteral("Data Decorrenza non valida.")},
        {1101, QStringLiteral("Data Scadenza non valida.")},
        {1102, QStringLiteral("Inserire un importo valido.")},
        {1103, QStringLiteral("La Data di Decorrenza non può essere maggiore della Data di Scadenza.")},
        {1104, QStringLiteral("Inserire il montante.")},
        {1105, QStringLiteral("Inserire il Tasso Fisso.")},
        {1140, QStringLiteral("Percentuale non valida.")},
        {1141, QStringLiteral("Periodo non valido.")},
        {1145, QStringLiteral("Non può essere inserito un coefficiente antecedente all'ultimo automatico presente in archivio.")},
        {1150, QStringLiteral("Percentuale già presente per il periodo impostato.")},
        {1160, QStringLiteral("Errore imprevisto durante la lettura dei valori limiti.")},
        {1210, QStringLiteral("Tipologia Tasso non impostata.")},
        {1211, QStringLiteral("Impossibile modificare o cancellare un Tasso Automatico.")},
        {1212, QStringLiteral("Impossibile modificare un Indice di Raccordo Scala Mobile")},
        {1213, QStringLiteral("Impossibile inserire un nuovo Indice di Raccordo Scala Mobile")},
        {1214, QStringLiteral("Indice ISTAT della Decorrenza non presente in archivio.")},
        {1215, QStringLiteral("Indice ISTAT della Scadenza non presente in archivio.")},
        {1216, QStringLiteral("Attenzione le date inserite non permettono il calcolo della rivalutazione.")},
        {1217, QStringLiteral("Si vuole effettuare una devalutazione?")},
        {1218, QStringLiteral("Non è possibile effettuare la devalutazione con il relativo calcolo degli interessi.")},
        {1219, QStringLiteral("Si vuole effettuare il calcolo con l'Indice ISTAT Costo Vita di Gennaio 1947?")},
        {1220, QStringLiteral("Si vuole effettuare il calcolo con l'Indice ISTAT Scala Mobile di Gennaio 1957?")},
        {1221, QStringLiteral("Per la Decorrenza richiesta l'indice ISTAT Scala Mobile non è disponibile verrà utilizzato al suo posto l'Indice Costo Vita.")},
        {1222, QStringLiteral("Per la Scadenza richiesta l'indice ISTAT Scala Mobile non è disponibile verrà utilizzato al suo posto l'Indice Costo Vita.")},
        {1223, QStringLiteral("Attenzione!!! Non sono stati inseriti tassi per la tipologia selezionata.")},
        {1224, QStringLiteral("Impossibile effettuare il calcolo richiesto.")},
        {1225, QStringLiteral("Aggiornamento terminato con successo.")},
        {1226, QStringLiteral("Impossibile modificare o cancellare un Coefficiente di Raccordo automatico.")},
        // The engine's refusals; %1, %2 are filled by the engine.
        {1230, QStringLiteral("Impossibile leggere la tabella %1 dell'archivio (%2): il calcolo non è stato effettuato.")},
        {1231, QStringLiteral("Indice ISTAT di %1 mancante o non valido in archivio: impossibile effettuare il calcolo. "
                              "Inserire l'indice nella tabella degli Indici ISTAT.")},
        {1232, QStringLiteral("Il risultato supera l'importo massimo gestito (%1): il calcolo non è stato effettuato. "
                              "Controllare gli indici e i tassi in archivio.")},
        {1235, QStringLiteral("Per il calcolo inverso la Scadenza deve essere successiva alla Decorrenza.")},
        {1236, QStringLiteral("Con la capitalizzazione il montante non può essere negativo.")},
        {1238, QStringLiteral("Il tasso medio non è calcolabile: con queste date e questi importi supera ogni valore "
                              "significativo.")},
        {1237, QStringLiteral("Nessun indice ISTAT %1 in archivio: impossibile effettuare il calcolo.")},
        // The firm's shared archive on PostgreSQL.
        {1250, QStringLiteral("Impossibile collegarsi all'archivio condiviso %1: %2")},
        {1251, QStringLiteral("Un'altra postazione ha modificato gli stessi dati nello stesso momento: la modifica non è "
                              "stata salvata. Ricaricare i dati e ripetere la modifica.")},
        {1252, QStringLiteral("Tipo di archivio non valido nelle impostazioni: \"%1\" (ammessi sqlite e postgresql).")},
        {1253, QStringLiteral("L'archivio non consente la scrittura a questo utente: i dati si possono leggere e usare nei "
                              "calcoli, ma non modificare, e nulla è stato cambiato. Per modificarli serve un utente con "
                              "il permesso di scrittura sull'archivio (o sul suo file): chiederlo a chi amministra "
                              "l'archivio.")},
        {1254, QStringLiteral("Errore nel tentativo di correggere il record.")},
        {1255, QStringLiteral("L'archivio %1 è di una versione precedente del programma: non ha %2. Questa versione deve "
                              "aggiungerle prima di usarlo, ma l'archivio non consente la scrittura a questo utente, e nulla "
                              "è stato cambiato. Aprirlo una volta con un utente che può scriverlo (o dopo aver reso "
                              "scrivibile il file), così che il programma lo aggiorni; da allora si potrà usare anche in "
                              "sola lettura.")},
        {1256, QStringLiteral("Maggior danno incalcolabile: manca in archivio il rendimento medio annuo netto dei titoli di "
                              "Stato di durata non superiore a dodici mesi per l'anno %1. Inserirlo tra i tassi (Tabelle > "
                              "Tasso Interesse) e ripetere il calcolo.")},
    };
    return testi;
}

}  // namespace

QString gfTestoRisorsa(int numero)
{
    // An unknown number is not reported: it gives an empty string, which in a message shows up as
    // a blank line. The string is returned by value, so filling its placeholders with arg() leaves
    // the table's copy as it was.
    return tabella().value(numero);
}

QString gfTestoArchivioInUso()
{
    // This text has no number, so gfDisplayMessage can show it only through `testo`, with
    // `secondo` at 0.
    return QStringLiteral("L'archivio dati è in uso da un altro programma che lo sta modificando: attendere che finisca o "
                          "chiuderlo, poi riprovare.");
}

QString gfTestoArchivioDanneggiato(const QString& percorso, const QString& motivo)
{
    // Both values go in with one arg() call, which replaces the markers in a single pass. A path
    // such as "dati%2/a.db" therefore keeps its own "%2"; with two chained calls the second would
    // put the reason inside the path as well.
    return QStringLiteral("L'archivio dati %1 è danneggiato (%2): non viene usato, perché potrebbe dare cifre errate. "
                          "Ripristinare l'ultima copia di sicurezza dell'archivio.")
        .arg(percorso, motivo);
}

QString gfTestoScritturaNonConsentita()
{
    // 1253 has no placeholders, so it can be shown as it is, without arg().
    return gfTestoRisorsa(1253);
}

QString gfTestoMessaggio(int primo, int secondo, const QString& testo)
{
    // (1030, 1214) gives "Impossibile effettuare il Calcolo.", a line break and the text of 1214.
    // A nonzero `secondo` wins even when `testo` is filled, and the break stays when either part
    // is empty. Nothing is substituted here: to show 1231, fill its %1 first and pass the result
    // as `testo` with `secondo` 0; passing 1231 as `secondo` would show the bare "%1".
    return gfTestoRisorsa(primo) + QLatin1Char('\n') + (secondo != 0 ? gfTestoRisorsa(secondo) : testo);
}

int gfDisplayMessage(int primo, int secondo, int stile, const QString& testo)
{
    // The answer comes back unchanged from the presenter and is one of the RispostaMessaggio
    // numbers, not a bool: vbNo is 7, so a confirmation must be compared with vbYes. With no
    // presenter installed, the two question styles are answered vbNo, and nothing is confirmed by
    // default.
    return gPresentatore().mostraMessaggio(gfTestoRisorsa(1000), gfTestoMessaggio(primo, secondo, testo), stile);
}

/*
 * Turns the cause of a failed page load into a sentence and sets it, with the address, in a fixed
 * HTML document returned as a string; both are escaped, as they land inside markup.
 */
#include "update/PaginaErroreWeb.h"

namespace {

QString spiegazione(CausaErroreWeb causa, int codice)
{
    switch (causa) {
    case CausaErroreWeb::Connessione:
        return QStringLiteral("Il sito non risponde. Verificare il collegamento a Internet e riprovare.");
    case CausaErroreWeb::Nome:
        return QStringLiteral("Il nome del sito non è stato trovato. Verificare l'indirizzo e il collegamento a Internet.");
    case CausaErroreWeb::Certificato:
        return QStringLiteral("Il certificato di sicurezza del sito non è valido: la pagina non è stata aperta.");
    case CausaErroreWeb::RispostaHttp:
        return QStringLiteral("Il sito ha risposto con l'errore %1.").arg(codice);
    // There is no default label, so a compiler can warn when a new cause has no sentence.
    case CausaErroreWeb::Altro:
        break;
    }
    return QStringLiteral("La pagina non può essere aperta.");
}

}  // namespace

QString gfPaginaErroreWeb(const QUrl& indirizzo, CausaErroreWeb causa, int codice)
{
    const QString titolo = QStringLiteral("Pagina non disponibile");
    // One arg call fills all the places at once: chained calls would also search the text already
    // inserted, and an address holding "%20" could be altered.
    return QStringLiteral(
               "<!DOCTYPE html><html lang=\"it\"><head><meta charset=\"utf-8\"><title>%1</title></head>"
               "<body style=\"font-family: sans-serif; margin: 2em;\"><h2>%1</h2><p>%2</p>"
               "<p>Indirizzo: <code>%3</code></p></body></html>")
        .arg(titolo, spiegazione(causa, codice).toHtmlEscaped(),
             indirizzo.toDisplayString().toHtmlEscaped());
}

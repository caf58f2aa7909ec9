/*
 * Parses the answer with pugixml and copies one list of records at a time into a holding table.
 * carica comes first, and its true result does not promise data: a blank answer also gives true,
 * so vuoto() has to be consulted as well. leggi takes the XPath, the column order and the widths
 * from the table's own definition, so the same code serves every list. Only text length and, for
 * width 0, whole numbers are checked here.
 */
#include "update/DocumentoTassi.h"

namespace {

// Walks the subtree depth first, so the pieces join in document order: a node holding "1" followed
// by a child holding "2" gives "12".
void accumulaTesto(const pugi::xml_node& nodo, QString& testo)
{
    if (nodo.type() == pugi::node_pcdata || nodo.type() == pugi::node_cdata)
        testo += QString::fromUtf8(nodo.value());
    for (const pugi::xml_node& figlio : nodo.children())
        accumulaTesto(figlio, testo);
}

// The text of a child node: its own text, or all the text inside it, without surrounding blanks.
QString testoNodo(const pugi::xml_node& nodo)
{
    QString testo;
    accumulaTesto(nodo, testo);
    return testo.trimmed();
}

QString motivo(pugi::xml_parse_status stato)
{
    switch (stato) {
    case pugi::status_out_of_memory:
        return QStringLiteral("memoria insufficiente");
    case pugi::status_end_element_mismatch:
        return QStringLiteral("un elemento non è chiuso o è chiuso male (file incompleto?)");
    case pugi::status_no_document_element:
        return QStringLiteral("non contiene alcun elemento");
    case pugi::status_unrecognized_tag:
        return QStringLiteral("contiene un tag non riconosciuto");
    default:
        return QStringLiteral("sintassi non valida");
    }
}

}  // namespace

bool DocumentoTassi::carica(const QByteArray& risposta, ErroreAggiornamento& errore)
{
    // Cleared before anything can fail, so a second call cannot leave the previous document
    // readable, and vuoto() is true after a failure.
    doc_.reset();
    vuoto_ = true;
    if (risposta.trimmed().isEmpty())
        return true;
    // The default parse options drop comments and blank-only text. leggi relies on this: such
    // nodes would count as children of a record and shift its columns.
    const pugi::xml_parse_result esito = doc_.load_buffer(risposta.constData(), static_cast<size_t>(risposta.size()));
    if (!esito) {
        errore = {ErroreAggiornamento::kDocumentoNonValido,
                  QStringLiteral("Il file dei tassi non è un documento XML valido: %1 (carattere %2).")
                      .arg(motivo(esito.status))
                      .arg(esito.offset)};
        // pugixml can keep the part of the tree built before the error; dropping it stops leggi
        // from finding records in a broken file.
        doc_.reset();
        return false;
    }
    vuoto_ = testoNodo(doc_).isEmpty();
    return true;
}

bool DocumentoTassi::leggi(TabellaAppoggio& tabella, ErroreAggiornamento& errore) const
{
    const FormatoFileTassi::Tabella& def = tabella.definizione();
    const QString elemento = QString::fromLatin1(def.elemento);
    pugi::xpath_node_set record = doc_.select_nodes(def.xpath);
    // An XPath result has no guaranteed order until sorted. The record numbers in the messages and
    // the order of the rows added both depend on this.
    record.sort();
    int numero = 0;
    for (const pugi::xpath_node& x : record) {
        // Records without children are counted too, so the number in a message matches the
        // record's place in the list.
        ++numero;
        TabellaAppoggio::Riga riga(tabella.numeroColonne());
        int colonna = 0;
        for (const pugi::xml_node& figlio : x.node().children()) {
            // Tested before `colonna` is used as an index, because the definition has no column
            // past the last. With 6 columns, a seventh child stops the reading.
            if (colonna >= tabella.numeroColonne()) {
                const auto figli = std::distance(x.node().children().begin(), x.node().children().end());
                errore = {ErroreAggiornamento::kTroppiCampi,
                          QStringLiteral("Il record %1 n. %2 ha %3 campi, ne sono previsti al massimo %4.")
                              .arg(elemento)
                              .arg(numero)
                              .arg(figli)
                              .arg(tabella.numeroColonne())};
                return false;
            }
            const FormatoFileTassi::Colonna& c = def.colonne[colonna];
            const QString testo = testoNodo(figlio);
            // The length is measured after trimming, so surrounding blanks do not count. With
            // width 4, "2003" passes and "20031" is refused.
            if (c.larghezza > 0 && testo.size() > c.larghezza) {
                errore = {ErroreAggiornamento::kTestoTroppoLungo,
                          QStringLiteral("Nel record %1 n. %2 il campo %3 (\"%4\") supera i %5 caratteri ammessi.")
                              .arg(elemento)
                              .arg(numero)
                              .arg(QString::fromLatin1(c.nome), testo.left(60))
                              .arg(c.larghezza)};
                return false;
            }
            // An empty text is accepted in a numeric column. Otherwise it must be a whole number
            // that fits 64 bits: "12" passes, "12.5" does not. The conversion is only a test,
            // since the row keeps the text.
            if (c.larghezza == 0 && !testo.isEmpty()) {
                bool ok = false;
                testo.toLongLong(&ok);
                if (!ok) {
                    errore = {ErroreAggiornamento::kValoreNonValido,
                              QStringLiteral("Nel record %1 n. %2 il campo %3 (\"%4\") non è un numero.")
                                  .arg(elemento)
                                  .arg(numero)
                                  .arg(QString::fromLatin1(c.nome), testo.left(60))};
                    return false;
                }
            }
            riga[colonna++] = testo;
        }
        // Rows go in one by one, so after a failure `tabella` still holds the records that came
        // before the bad one.
        if (colonna > 0)
            tabella.aggiungi(std::move(riga));
    }
    return true;
}

#pragma once
// The downloaded rates file as an XML document, and the reading of its three record lists
// into holding tables. A record's children fill the columns by position, whatever their
// names; a record without children adds nothing; more children than columns, or a text
// longer than its column, stops the reading.

#include "update/ErroreAggiornamento.h"
#include "update/TabellaAppoggio.h"

#include <QByteArray>
#include <pugixml.hpp>

class DocumentoTassi {
public:
    // Parses the answer. False, with the reason, when it is not a well-formed document; an
    // answer that is only blanks parses as an empty document.
    bool carica(const QByteArray& risposta, ErroreAggiornamento& errore);
    // True when the document holds no text at all: the server answered, but not the file.
    bool vuoto() const { return vuoto_; }
    // Appends to `tabella` the records of its list, in document order.
    bool leggi(TabellaAppoggio& tabella, ErroreAggiornamento& errore) const;

private:
    pugi::xml_document doc_;
    bool vuoto_ = true;
};

#pragma once
// The report holder (table Intestatario): name, address and contacts printed at the foot
// of a calculation report. The archive keeps one holder: reads take the first row, saves
// write it (adding it when the table is empty).

#include "records/RecordRiferimento.h"

#include <QString>
#include <cstdint>

class clsIntestatario : public RecordRiferimento {
public:
    clsIntestatario();

    int32_t ID_Intestatario() const { return id_; }
    void setID_Intestatario(int32_t v) { id_ = v; }
    QString Nominativo() const { return nominativo_; }
    void setNominativo(const QString& v) { nominativo_ = v; }
    QString Indirizzo() const { return indirizzo_; }
    void setIndirizzo(const QString& v) { indirizzo_ = v; }
    QString Cap() const { return cap_; }
    void setCap(const QString& v) { cap_ = v; }
    QString Localita() const { return localita_; }
    void setLocalita(const QString& v) { localita_ = v; }
    QString Provincia() const { return provincia_; }
    void setProvincia(const QString& v) { provincia_ = v; }
    QString Telefono() const { return telefono_; }
    void setTelefono(const QString& v) { telefono_ = v; }
    QString Fax() const { return fax_; }
    void setFax(const QString& v) { fax_ = v; }

    // Reads the first row (its key too); empty texts when the table is empty.
    bool LetturaRecord();
    // Writes the texts into the first row, adding it when needed (empty texts become Null);
    // the row is stored only when a field changed. Sets ID_Intestatario.
    bool SalvaDB();
    // Deletes the row ID_Intestatario.
    bool DeleteIntestatario();

private:
    int32_t id_ = 0;
    QString nominativo_, indirizzo_, cap_, localita_, provincia_, telefono_, fax_;
};

/*
 * Holds a complete copy of a record set in memory and serves it to Qt views as a read-only table.
 * Loading fills parallel lists, one entry per field, that give names, types, titles, formats and
 * alignments the same column index. Sorting and lookups work on the raw values, while formats
 * affect only the displayed text. Changes are announced through the Qt model signals, so attached
 * views stay in step.
 */
#include "ui/controls/ModelloGriglia.h"

#include "ui/controls/FormatoGriglia.h"

#include <QDate>
#include <algorithm>

// Titles, formats and alignments go back to their defaults here, so a caller must set them again
// after each load. The record set's cursor is moved through to the end.
void ModelloGriglia::carica(Recordset& rs)
{
    beginResetModel();
    const int n = rs.numeroCampi();
    nomi_.resize(n);
    tipi_.resize(n);
    for (int i = 0; i < n; ++i) {
        nomi_[i] = rs.nomeCampo(i);
        tipi_[i] = rs.Fields(i).tipo();
    }
    // Field names serve as titles until impostaIntestazione replaces them.
    intestazioni_ = nomi_;
    formati_ = QVector<QString>(n);
    allineamenti_ = QVector<Qt::Alignment>(n, Qt::AlignLeft | Qt::AlignVCenter);
    righe_.clear();
    righe_.reserve(rs.RecordCount());
    // An empty record set skips the cursor moves but still gives the model its columns.
    if (rs.RecordCount() > 0) {
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            QVector<QVariant> riga(n);
            for (int i = 0; i < n; ++i)
                riga[i] = rs.Fields(i).valore();
            righe_.push_back(std::move(riga));
        }
    }
    endResetModel();
}

// Only the rows go; columns, titles and formats stay.
void ModelloGriglia::svuota()
{
    beginResetModel();
    righe_.clear();
    endResetModel();
}

int ModelloGriglia::rowCount(const QModelIndex& genitore) const
{
    // A table has no children, so a valid parent has no rows.
    return genitore.isValid() ? 0 : static_cast<int>(righe_.size());
}

int ModelloGriglia::columnCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : static_cast<int>(nomi_.size());
}

QVariant ModelloGriglia::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid() || indice.row() >= righe_.size() || indice.column() >= nomi_.size())
        return QVariant();
    const QVariant& v = righe_[indice.row()][indice.column()];
    switch (ruolo) {
    case Qt::DisplayRole: return gfTestoFormattato(v, formati_[indice.column()]);
    case Qt::TextAlignmentRole: return QVariant::fromValue(allineamenti_[indice.column()]);
    // UserRole gives the raw value, without the display format.
    case Qt::UserRole: return v;
    default: return QVariant();
    }
}

QVariant ModelloGriglia::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    if (orientamento == Qt::Horizontal && ruolo == Qt::DisplayRole)
        return intestazioni_.value(sezione);
    // An empty string keeps Qt's default row numbers out of the vertical header.
    if (orientamento == Qt::Vertical && ruolo == Qt::DisplayRole)
        return QString();
    return QAbstractTableModel::headerData(sezione, orientamento, ruolo);
}

Qt::ItemFlags ModelloGriglia::flags(const QModelIndex& indice) const
{
    return indice.isValid() ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::NoItemFlags;
}

// Ignores case and returns the first match, or -1, which valore and the setters accept as a field
// that does not exist.
int ModelloGriglia::indiceCampo(const QString& nome) const
{
    for (int i = 0; i < nomi_.size(); ++i)
        if (nomi_[i].compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ModelloGriglia::valore(int riga, int campo) const
{
    if (riga < 0 || riga >= righe_.size() || campo < 0 || campo >= nomi_.size())
        return QVariant();
    return righe_[riga][campo];
}

void ModelloGriglia::impostaIntestazione(int campo, const QString& testo)
{
    if (campo < 0 || campo >= intestazioni_.size())
        return;
    intestazioni_[campo] = testo;
    emit headerDataChanged(Qt::Horizontal, campo, campo);
}

void ModelloGriglia::impostaFormato(int campo, const QString& formato)
{
    if (campo < 0 || campo >= formati_.size())
        return;
    formati_[campo] = formato;
    // With no rows there is no last cell to name in the signal, so it is skipped; the format is
    // kept for later reads.
    if (!righe_.isEmpty())
        emit dataChanged(index(0, campo), index(rowCount() - 1, campo));
}

void ModelloGriglia::impostaAllineamento(int campo, Qt::Alignment allineamento)
{
    if (campo < 0 || campo >= allineamenti_.size())
        return;
    allineamenti_[campo] = allineamento;
    if (!righe_.isEmpty())
        emit dataChanged(index(0, campo), index(rowCount() - 1, campo));
}

namespace {

// Returns a negative, zero or positive number. Two nulls are equal and a null comes before a
// value; ordina reverses this when descending, so nulls then come last.
int confronta(const QVariant& a, const QVariant& b, TipoCampo tipo)
{
    const bool na = !a.isValid() || a.isNull();
    const bool nb = !b.isValid() || b.isNull();
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    switch (tipo) {
    case TipoCampo::Data: {
        const QDate da = a.toDate(), db = b.toDate();
        return da < db ? -1 : (db < da ? 1 : 0);
    }
    case TipoCampo::Intero:
    case TipoCampo::Numero:
    case TipoCampo::Flag: {
        const double da = a.toDouble(), db = b.toDouble();
        return da < db ? -1 : (db < da ? 1 : 0);
    }
    default:
        return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    }
}

}  // namespace

void ModelloGriglia::ordina(int campo, bool discendente)
{
    if (campo < 0 || campo >= nomi_.size())
        return;
    // Must be sent before the persistent indices are read, because views may save their own in
    // answer to it.
    emit layoutAboutToBeChanged();
    const QModelIndexList prima = persistentIndexList();
    // Each row remembers where it was, so that persistent indices (the current row) follow it.
    QVector<int> ordine(righe_.size());
    for (int i = 0; i < ordine.size(); ++i)
        ordine[i] = i;
    const TipoCampo tipo = tipi_[campo];
    // Sorts row numbers, not rows. Descending tests c > 0 instead of reversing the result, so
    // equal rows keep their earlier order in both directions.
    std::stable_sort(ordine.begin(), ordine.end(), [&](int x, int y) {
        const int c = confronta(righe_[x][campo], righe_[y][campo], tipo);
        return discendente ? c > 0 : c < 0;
    });
    QVector<QVector<QVariant>> nuove;
    nuove.reserve(righe_.size());
    QVector<int> nuovaPosizione(righe_.size());
    for (int i = 0; i < ordine.size(); ++i) {
        nuove.push_back(righe_[ordine[i]]);
        // The inverse of `ordine`: if `ordine` is 2, 0, 1, old row 2 is now row 0, old row 0 is
        // row 1 and old row 1 is row 2.
        nuovaPosizione[ordine[i]] = i;
    }
    righe_ = std::move(nuove);
    QModelIndexList dopo;
    for (const QModelIndex& p : prima)
        dopo.push_back(index(nuovaPosizione.value(p.row()), p.column()));
    // Both lists must have the same length and order, since each old index is replaced by the one
    // at the same place.
    changePersistentIndexList(prima, dopo);
    emit layoutChanged();
}

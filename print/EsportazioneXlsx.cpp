/*
 * Writes a table as an xlsx workbook through libxlsxwriter: the rows on a first sheet and, when
 * there are any, the notes on a second. The book is built in memory and reaches the disk only when
 * it is closed, so a failure before that leaves nothing written by the library. One cell writer
 * serves both sheets and shares its formats between them. The outcome goes back to the shared
 * export routine as true, or as false with a reason.
 */
#include "print/EsportazioneXlsx.h"

#include "print/ScritturaEsportazione.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <xlsxwriter.h>

namespace {

// Sheet names: at most 31 characters, none of []:*?/\ .
QByteArray nomeFoglio(const QString& titolo, const QString& riserva)
{
    // Forbidden characters become hyphens, so "A/B: 2024" gives "A-B- 2024". The cut comes before
    // the conversion to UTF-8 because the limit counts characters, not bytes; accented letters
    // take more than one byte.
    QString nome = titolo.trimmed();
    nome.replace(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")), QStringLiteral("-"));
    if (nome.isEmpty())
        nome = riserva;
    return nome.left(31).toUtf8();
}

// The display format of a number cell: Italian grouping, its decimals, its sign beside it
// ("€ "#,##0.00, 0.000" %").
QByteArray formatoNumero(const CellaEsportazione& cella)
{
    // The quotes make the sign plain text. An unquoted percent sign in a number format would make
    // the spreadsheet show the value multiplied by 100.
    const auto letterale = [](const QString& t) {
        return t.isEmpty() ? QByteArray() : QByteArrayLiteral("\"") + t.toUtf8() + QByteArrayLiteral("\"");
    };
    const QByteArray cifre = cella.decimali <= 0 ? QByteArrayLiteral("#,##0")
                                                 : QByteArrayLiteral("#,##0.") + QByteArray(cella.decimali, '0');
    return letterale(cella.prefisso) + cifre + letterale(cella.suffisso);
}

// Owns the workbook for the length of one export, so that each early return releases it.
class Cartella {
public:
    explicit Cartella(const QByteArray& file) : libro_(workbook_new(file.constData())) {}
    // A book never closed is discarded without writing anything.
    ~Cartella()
    {
        if (libro_)
            lxw_workbook_free(libro_);
    }
    lxw_workbook* libro() const { return libro_; }
    // Closing writes the file; after it the destructor has nothing left to do.
    lxw_error chiudi()
    {
        const lxw_error e = workbook_close(libro_);
        // workbook_close frees the book even when it reports an error, so the pointer is cleared
        // in both cases; otherwise the destructor would free it a second time.
        libro_ = nullptr;
        return e;
    }

private:
    lxw_workbook* libro_;
};

// Writes typed cells, with one format per display form.
class ScrittoreCelle {
public:
    explicit ScrittoreCelle(lxw_workbook* libro) : libro_(libro)
    {
        formatoData_ = workbook_add_format(libro);
        format_set_num_format(formatoData_, "dd/mm/yyyy");
        formatoMese_ = workbook_add_format(libro);
        format_set_num_format(formatoMese_, "mmmm yyyy");
    }

    void scrivi(lxw_worksheet* foglio, lxw_row_t riga, lxw_col_t colonna, const CellaEsportazione& cella,
                lxw_format* formatoTesto)
    {
        switch (cella.tipo) {
        case CellaEsportazione::Tipo::Numero:
            // The exact value is rounded to the cell's decimals before it becomes a double, so the
            // stored number carries no hidden digits beyond those displayed and sums in the sheet
            // start from the visible amounts.
            worksheet_write_number(foglio, riga, colonna, gfEsattoInDouble(gfArrotondaEsatto(cella.numero, cella.decimali)),
                                   formato(formatoNumero(cella)));
            break;
        case CellaEsportazione::Tipo::Data:
        case CellaEsportazione::Tipo::Mese:
            // An invalid date leaves the cell blank. A month is stored as its first day, since a
            // spreadsheet date needs one: 17 March 2024 is written as 1 March 2024 and shown as
            // month and year.
            if (cella.data.isValid()) {
                const bool mese = cella.tipo == CellaEsportazione::Tipo::Mese;
                lxw_datetime d{cella.data.year(), cella.data.month(), mese ? 1 : cella.data.day(), 0, 0, 0};
                worksheet_write_datetime(foglio, riga, colonna, &d, mese ? formatoMese_ : formatoData_);
            }
            break;
        case CellaEsportazione::Tipo::Testo:
            worksheet_write_string(foglio, riga, colonna, cella.testo.toUtf8().constData(), formatoTesto);
            break;
        }
    }

private:
    lxw_format* formato(const QByteArray& forma)
    {
        // A new key enters the hash as a null pointer, and assigning through the reference fills
        // that entry. Cells with the same form thus share one format, which belongs to the
        // workbook and is freed with it.
        lxw_format*& f = formati_[forma];
        if (!f) {
            f = workbook_add_format(libro_);
            format_set_num_format(f, forma.constData());
        }
        return f;
    }

    lxw_workbook* libro_;
    lxw_format* formatoData_;
    lxw_format* formatoMese_;
    QHash<QByteArray, lxw_format*> formati_;
};

bool scriviCelle(Cartella& cartella, const TabellaEsportazione& t)
{
    lxw_workbook* libro = cartella.libro();
    // The title in full goes to the file's properties; the sheet's name is the short one.
    lxw_doc_properties proprieta{};
    // Kept in a named variable because the properties hold a bare pointer to its bytes, which must
    // stay alive until the call below has copied them.
    QByteArray titolo = t.titolo.toUtf8();
    proprieta.title = titolo.data();
    workbook_set_properties(libro, &proprieta);
    lxw_worksheet* foglio = workbook_add_worksheet(
        libro, nomeFoglio(t.foglio.isEmpty() ? t.titolo : t.foglio, QStringLiteral("Dettaglio")).constData());
    if (!foglio)
        return false;
    lxw_format* grassetto = workbook_add_format(libro);
    format_set_bold(grassetto);
    ScrittoreCelle celle(libro);

    // Widths are in characters and start at 10. A heading asks for its length plus 2, so "Indice
    // iniziale", 15 characters, widens its column to 17; the cells below can only widen it
    // further.
    QVector<int> larghezze(t.intestazione.size(), 10);
    for (int c = 0; c < t.intestazione.size(); ++c) {
        worksheet_write_string(foglio, 0, static_cast<lxw_col_t>(c), t.intestazione[c].toUtf8().constData(), grassetto);
        larghezze[c] = std::max(larghezze[c], static_cast<int>(t.intestazione[c].size()) + 2);
    }
    for (int r = 0; r < t.righe.size(); ++r) {
        for (int c = 0; c < t.righe[r].size(); ++c) {
            const CellaEsportazione& cella = t.righe[r][c];
            // Row 0 holds the headings, so table row r lands on sheet row r + 1.
            celle.scrivi(foglio, static_cast<lxw_row_t>(r + 1), static_cast<lxw_col_t>(c), cella, nullptr);
            // A row may be longer than the headings: its extra cells are written, but their
            // columns keep the default width.
            if (c < larghezze.size())
                larghezze[c] = std::max(larghezze[c], static_cast<int>(cella.testoCsv().size() + cella.prefisso.size()
                                                                       + cella.suffisso.size()) + 4);
        }
    }
    // The cap stops one long text from stretching its column: 80 characters ask for 84 and get 60.
    for (int c = 0; c < larghezze.size(); ++c)
        worksheet_set_column(foglio, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), std::min(larghezze[c], 60), nullptr);
    worksheet_freeze_panes(foglio, 1, 0);

    if (!t.note.isEmpty()) {
        lxw_worksheet* note = workbook_add_worksheet(libro, "Metodo e fonti");
        if (!note)
            return false;
        lxw_format* testo = workbook_add_format(libro);
        format_set_text_wrap(testo);
        format_set_align(testo, LXW_ALIGN_VERTICAL_TOP);
        worksheet_set_column(note, 0, 0, 24, grassetto);
        worksheet_set_column(note, 1, 1, 100, testo);
        for (int r = 0; r < t.note.size(); ++r) {
            worksheet_write_string(note, static_cast<lxw_row_t>(r), 0, t.note[r].first.toUtf8().constData(), grassetto);
            // The wrapping format reaches text values only; a number or date in the notes keeps
            // its own display format.
            celle.scrivi(note, static_cast<lxw_row_t>(r), 1, t.note[r].second, testo);
        }
    }
    return true;
}

}  // namespace

bool gfScriviXlsx(const TabellaEsportazione& tabella, const QString& percorso, QString* errore)
{
    return gfScriviEsportazione(
        percorso,
        [&](QFile& file, QString& motivo) {
            const auto fallito = [&](const QString& dettaglio) {
                motivo = QStringLiteral("Impossibile scrivere il file %1: %2").arg(percorso, dettaglio);
                return false;
            };
            // The library writes the file by its name.
            Cartella cartella(QFile::encodeName(file.fileName()));
            if (!cartella.libro())
                return fallito(QStringLiteral("cartella non accessibile"));
            if (!scriviCelle(cartella, tabella))
                return fallito(QStringLiteral("foglio non creato"));
            // The file is produced here, so a full disk or a denied path shows up in this result
            // and not in the earlier steps.
            const lxw_error esito = cartella.chiudi();
            if (esito != LXW_NO_ERROR)
                return fallito(QString::fromUtf8(lxw_strerror(esito)));
            return true;
        },
        errore);
}

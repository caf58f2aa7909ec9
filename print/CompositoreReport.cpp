/*
 * Builds a paged document from a report definition, its queries and its formulas. componi gathers
 * formulas and query results in one root object, renders each sub-report into a value of that
 * object, then renders the body and tries out heading and foot. A query with rows becomes a lambda
 * that renders them one by one, and it needs the context of the running rendering, which
 * renderizza publishes in a shared StatoResa. Heading and foot are rendered again for each page
 * through callbacks, so these keep the root data and the state alive in a DatiPagina.
 */
#include "print/CompositoreReport.h"

#include "comune/Helpers.h"
#include "print/DatiReport.h"
#include "print/DefinizioneReport.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QPageSize>
#include <QFont>
#include <kainjow/mustache.hpp>
#include <memory>
#include <utility>

namespace km = kainjow::mustache;

namespace {
// The template library works on std::string, so text goes in as UTF-8, and renderizza converts the
// result back from UTF-8.
std::string utf8(const QString& s)
{
    return s.toStdString();
}

// Values are plain text: HTML characters escaped, line breaks kept.
std::string escapeHtml(const std::string& s)
{
    std::string r;
    r.reserve(s.size() + 16);
    // Going byte by byte does not harm UTF-8, since the bytes of a multi-byte character never
    // equal one of these ASCII characters. A carriage return is dropped so that a Windows line end
    // gives one break: "A & B\r\nC" becomes "A &amp; B<br/>C".
    for (const char c : s) {
        switch (c) {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        case '"': r += "&quot;"; break;
        case '\'': r += "&#39;"; break;
        case '\n': r += "<br/>"; break;
        case '\r': break;
        default: r += c;
        }
    }
    return r;
}

// The context a template is being rendered in, for the lists that render their rows
// themselves (listaDi).
struct StatoResa {
    // Not owned: it points to the context of the rendering in progress and is null outside one.
    km::context<std::string>* contesto = nullptr;
    // A list's lambda can only return text, so it leaves its failure here for renderizza to read
    // afterwards.
    std::string errore;
};

// Returns false with `errore` filled and `html` untouched when the template does not parse, when
// rendering fails, or when a list inside it reports an error.
bool renderizza(const QString& modello, km::context<std::string>& contesto, QString& html, QString& errore,
                StatoResa& stato)
{
    km::mustache m(utf8(modello));
    if (!m.is_valid()) {
        errore = QString::fromStdString(m.error_message());
        return false;
    }
    m.set_custom_escape(escapeHtml);
    // The previous pointer is put back after rendering, so the state does not keep the address of
    // a context that is about to go out of scope.
    km::context<std::string>* prima = std::exchange(stato.contesto, &contesto);
    // The state is shared by successive renderings; an error left by an earlier one would make
    // this one fail.
    stato.errore.clear();
    const std::string testo = m.render(contesto);
    stato.contesto = prima;
    if (!m.is_valid() || !stato.errore.empty()) {
        errore = QString::fromStdString(m.is_valid() ? stato.errore : m.error_message());
        return false;
    }
    html = QString::fromStdString(testo);
    return true;
}

// The rows of one query as a Mustache list: per column its formatted value and a flag
// se_<Colonna>, true when the value is not empty. A section over the list renders its rows
// one at a time, each made into template data only while it is rendered: a report of
// thousands of rows never holds them all as template data, which takes many times the
// memory of the rows themselves.
struct RigheLista {
    TabellaReport tabella;
    // Parallel to the table's columns, as is `formati`: the same index gives the column's name,
    // its flag name and its format.
    std::vector<std::string> chiavi, chiaviSe;
    std::vector<FormatoCampo> formati;
    int decimali = 2;

    km::data riga(int r) const
    {
        km::data riga(km::data::type::object);
        const auto& valori = tabella.righe.at(r);
        for (size_t c = 0; c < chiavi.size(); ++c) {
            // The flag is taken from the formatted text, not from the raw value, so a value that
            // its format turns into blanks counts as empty.
            const QString testo = formati[c].formatta(valori.at(static_cast<int>(c)), decimali);
            riga[chiaviSe[c]] = km::data(!testo.trimmed().isEmpty());
            riga[chiavi[c]] = km::data(utf8(testo));
        }
        // Rows are counted from 0 here, so the flag is true for the second, fourth and sixth row
        // as printed.
        riga["riga_pari"] = km::data(r % 2 == 1);
        return riga;
    }
};

km::data listaDi(const QueryReport& q, TabellaReport t, int decimali, const std::shared_ptr<StatoResa>& stato)
{
    // An empty list, not a lambda, so that Mustache skips the section and renders an inverted one
    // ("no rows") if the template has it.
    if (t.righe.isEmpty())
        return km::data(km::list{});
    // Shared, because the lambda is copied along with the template data and the rows must not be
    // copied with it.
    auto righe = std::make_shared<RigheLista>();
    const int n = static_cast<int>(t.colonne.size());
    for (int c = 0; c < n; ++c) {
        righe->chiavi.push_back(utf8(t.colonne.at(c)));
        righe->chiaviSe.push_back("se_" + righe->chiavi.back());
        // Formats are looked up by the lower-case column name, while the template keys keep the
        // column's own spelling. A column without a format gets a default one.
        righe->formati.push_back(q.formati.value(t.colonne.at(c).toLower()));
    }
    righe->tabella = std::move(t);
    righe->decimali = decimali;
    // The section's text arrives unrendered. It is parsed once and then rendered for each row with
    // that row on top of the current context, so a name the row lacks is still found in the
    // report's data.
    return km::data(km::lambda2{[righe, stato](const std::string& testo, const km::renderer&) -> std::string {
        km::context<std::string>* contesto = stato->contesto;
        km::mustache m(testo);
        if (!contesto || !m.is_valid()) {
            stato->errore = m.is_valid() ? std::string("lista fuori dal modello") : m.error_message();
            return {};
        }
        // This is a separate template object, so it needs the escape function again; the library's
        // default would not turn line breaks into <br/>.
        m.set_custom_escape(escapeHtml);
        std::string uscita;
        for (int r = 0; r < righe->tabella.righe.size(); ++r) {
            const km::data riga = righe->riga(r);
            // The context keeps only the address of the row, so the row must be popped before it
            // goes out of scope at the end of the turn. Popping before the error check keeps the
            // stack balanced when the loop breaks.
            contesto->push(&riga);
            uscita += m.render(*contesto);
            contesto->pop();
            if (!m.is_valid()) {
                stato->errore = m.error_message();
                break;
            }
        }
        return uscita;
    }});
}

// The decimals of a report's amounts come from the first row of the query the definition names.
// With no such query, column, row or value they are 2; a figure outside the range is brought into
// 0 to 6, so 9 gives 6.
int decimaliDi(const DefinizioneReport& def, const QHash<QString, TabellaReport>& tabelle)
{
    if (def.decimaliQuery.isEmpty())
        return 2;
    const TabellaReport& t = tabelle[def.decimaliQuery];
    const int c = static_cast<int>(t.colonne.indexOf(def.decimaliColonna));
    if (c < 0 || t.righe.isEmpty() || t.righe.first().at(c).isNull())
        return 2;
    return std::clamp(t.righe.first().at(c).toInt(), 0, 6);
}

// Reads every query of a report into `radice`.
bool caricaDati(const DefinizioneReport& def, km::data& radice, ErroreReport& errore,
                const std::shared_ptr<StatoResa>& stato)
{
    // All the queries are read before any list is made, because the decimals that every list needs
    // come from one of them.
    QHash<QString, TabellaReport> tabelle;
    for (const QueryReport& q : def.query) {
        TabellaReport t;
        QString motivo;
        if (!gfLeggiDatiReport(q, t, motivo)) {
            errore.imposta(kDatiReportNonLeggibili,
                           QStringLiteral("Errore nella lettura dei dati del report %1: %2").arg(def.nomeFile, motivo));
            return false;
        }
        tabelle.insert(q.nome, std::move(t));
    }
    const int decimali = decimaliDi(def, tabelle);
    for (const QueryReport& q : def.query) {
        TabellaReport& t = tabelle[q.nome];
        // The flag must be set before the next line, which moves the rows out of the table.
        radice["se_" + utf8(q.nome)] = km::data(!t.righe.isEmpty());
        radice[utf8(q.nome)] = listaDi(q, std::move(t), decimali, stato);
    }
    radice["DataStampa"] = km::data(utf8(gfFormattaData(QDate::currentDate())));
    return true;
}

bool leggiDefinizione(const QString& cartella, const QString& nome, DefinizioneReport& def, ErroreReport& errore)
{
    const QString percorso = QDir(cartella).filePath(nome);
    // Tested apart from the reading, so that a missing file and an invalid one give different
    // error codes.
    if (!QFileInfo::exists(percorso)) {
        errore.imposta(kReportNonTrovato, QStringLiteral("Impossibile aprire il report %1.").arg(QDir::toNativeSeparators(percorso)));
        return false;
    }
    QString motivo;
    if (!DefinizioneReport::leggiFile(percorso, def, motivo)) {
        errore.imposta(kReportNonValido, QStringLiteral("Il report %1 non è valido: %2").arg(nome, motivo));
        return false;
    }
    return true;
}

// What the page heading and foot need after the body is built.
struct DatiPagina {
    std::shared_ptr<StatoResa> stato = std::make_shared<StatoResa>();
    // The lambdas in it own the query rows, so the rows live as long as the page callbacks do.
    km::data radice{km::data::type::object};
    QString testata;
    QString piede;
};

// "€" and "L." before an amount and "%" after a figure never part at a line end, whatever
// text or formula they came from.
QString conSpaziUnificatori(QString html)
{
    // The lookahead asks for a digit, with or without a sign, so "€ 1.250,00" is joined but "€ per
    // mese" is not. The word boundary leaves the end of a longer word such as "SRL. 5" alone.
    static const QRegularExpression valuta(QStringLiteral("(€|\\bL\\.) (?=[-−]?\\d)"));
    static const QRegularExpression percento(QStringLiteral("(?<=\\d) %"));
    html.replace(valuta, QStringLiteral("\\1&nbsp;"));
    html.replace(percento, QStringLiteral("&nbsp;%"));
    return html;
}

QString htmlPagina(const std::shared_ptr<DatiPagina>& dati, const QString& modello, int pagina, int pagine)
{
    if (modello.trimmed().isEmpty())
        return QString();
    km::data numeri(km::data::type::object);
    numeri["Pagina"] = km::data(std::to_string(pagina));
    numeri["Pagine"] = km::data(std::to_string(pagine));
    // A page after the first: its heading says whose continuation it is.
    numeri["se_Seguito"] = km::data(pagina > 1);
    // The page numbers are pushed over the root data, so they hide any formula or query of the
    // same name.
    km::context<std::string> contesto(&dati->radice);
    contesto.push(&numeri);
    QString html, errore;
    // The templates rendered once already while the report was built.
    renderizza(modello, contesto, html, errore, *dati->stato);
    // Still empty if the rendering failed, since renderizza writes it only on success.
    return html;
}
}  // namespace

std::unique_ptr<DocumentoReport> CompositoreReport::componi(const QString& cartella, const QString& nomeReport,
                                                            const QVector<FormulaReport>& formule,
                                                            ErroreReport& errore,
                                                            const DocumentoReport::Immagini& immagini)
{
    DefinizioneReport def;
    if (!leggiDefinizione(cartella, nomeReport, def, errore))
        return nullptr;

    // Shared with the heading and foot callbacks, which are called with page numbers and need this
    // data for as long as the document holds them.
    auto dati = std::make_shared<DatiPagina>();
    km::data& radice = dati->radice;
    for (const FormulaReport& f : formule) {
        radice[utf8(f.nome)] = km::data(utf8(f.testo));
        // Each formula gets a flag like the queries and columns do, so a template can leave out a
        // label whose text is blank.
        radice["se_" + utf8(f.nome)] = km::data(!f.testo.trimmed().isEmpty());
    }
    // Loaded after the formulas into the same object, so a query with the name of a formula
    // replaces it, and so does DataStampa.
    if (!caricaDati(def, radice, errore, dati->stato))
        return nullptr;

    QString stile = def.stile;
    for (const QString& nomeSotto : def.sottoreport) {
        DefinizioneReport sotto;
        if (!leggiDefinizione(cartella, nomeSotto, sotto, errore))
            return nullptr;
        // Only one level is allowed: the nested names would otherwise be ignored, as this loop
        // renders a sub-report without reading any of its own.
        if (!sotto.sottoreport.isEmpty()) {
            errore.imposta(kReportNonValido,
                           QStringLiteral("Il report %1 non è valido: un sottoreport non contiene altri sottoreport").arg(nomeSotto));
            return nullptr;
        }
        // A root of its own: a sub-report's template sees its own queries and DataStampa, not the
        // data or formulas of the main report.
        km::data radiceSotto(km::data::type::object);
        if (!caricaDati(sotto, radiceSotto, errore, dati->stato))
            return nullptr;
        km::context<std::string> contesto(&radiceSotto);
        QString html, motivo;
        if (!renderizza(sotto.corpo, contesto, html, motivo, *dati->stato)) {
            errore.imposta(kModelloNonValido, QStringLiteral("Modello del report %1 non valido: %2").arg(nomeSotto, motivo));
            return nullptr;
        }
        // The key is the file name without its last extension. The value is already HTML, so the
        // main template has to insert it with an unescaped tag, or its markup would appear as
        // text.
        radice[utf8(QFileInfo(nomeSotto).completeBaseName())] = km::data(utf8(html));
        // The sheets are joined into one, so a sub-report's rules are not confined to its own part
        // of the document.
        stile += QLatin1Char('\n') + sotto.stile;
    }

    QString html, motivo;
    {
        km::context<std::string> contesto(&radice);
        if (!renderizza(def.corpo, contesto, html, motivo, *dati->stato)) {
            errore.imposta(kModelloNonValido, QStringLiteral("Modello del report %1 non valido: %2").arg(nomeReport, motivo));
            return nullptr;
        }
    }
    // The sub-reports are already part of the body, so this one pass covers their amounts too.
    html = conSpaziUnificatori(html);
    // Heading and foot are checked now, so that a faulty one fails the report, not a page.
    for (const QString* modello : {&def.testata, &def.piede}) {
        if (modello->trimmed().isEmpty())
            continue;
        // A trial rendering as page 1 of 1; its result is discarded and only its success counts.
        km::data numeri(km::data::type::object);
        numeri["Pagina"] = km::data(std::string("1"));
        numeri["Pagine"] = km::data(std::string("1"));
        km::context<std::string> contesto(&radice);
        contesto.push(&numeri);
        QString prova;
        if (!renderizza(*modello, contesto, prova, motivo, *dati->stato)) {
            errore.imposta(kModelloNonValido, QStringLiteral("Modello del report %1 non valido: %2").arg(nomeReport, motivo));
            return nullptr;
        }
    }
    dati->testata = def.testata;
    dati->piede = def.piede;

    const QPageLayout layout(QPageSize(QPageSize::A4), def.orientamento, def.marginiMm, QPageLayout::Millimeter);
    // A callback stays empty when its template is blank.
    DocumentoReport::ModelloPagina testata, piede;
    if (!def.testata.trimmed().isEmpty())
        testata = [dati](int pagina, int pagine) { return htmlPagina(dati, dati->testata, pagina, pagine); };
    if (!def.piede.trimmed().isEmpty())
        piede = [dati](int pagina, int pagine) { return htmlPagina(dati, dati->piede, pagina, pagine); };
    return std::make_unique<DocumentoReport>(html, QFont(QStringLiteral("DejaVu Sans"), 9), layout, stile,
                                             std::move(testata), std::move(piede), immagini);
}

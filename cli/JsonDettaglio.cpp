#include "cli/JsonDettaglio.h"
#include "cli/NumeroBreve.h"

#include "comune/Esatto.h"
#include "comune/GiorniCalendario.h"
#include "engine/DettaglioInteresse.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// The rows are written straight into the output, grown once to a bound of their length
// (a field's text has at most kMassimoValore bytes, a text six per UTF-16 unit) and cut to
// what was written at the end.
constexpr qsizetype kMassimoValore = 40;

struct Penna {
    char* p;
    void carattere(char c) { *p++ = c; }
    void testo(const char* t, size_t n)
    {
        std::memcpy(p, t, n);
        p += n;
    }
};

void stringa(Penna& u, const QString& testo)
{
    u.carattere('"');
    // The usual row text is ASCII with nothing to escape: copied as it is, with no UTF-8 copy.
    const bool semplice = std::all_of(testo.cbegin(), testo.cend(), [](QChar c) {
        const char16_t v = c.unicode();
        return v >= 0x20 && v < 0x80 && v != u'"' && v != u'\\';
    });
    if (semplice) {
        for (const QChar c : testo)
            u.carattere(static_cast<char>(c.unicode()));
    } else {
        for (const char c : testo.toUtf8()) {
            const auto b = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                u.carattere('\\');
                u.carattere(c);
            } else if (b < 0x20) {
                char esc[8];
                const int n = std::snprintf(esc, sizeof esc, "\\u%04x", b);
                u.testo(esc, static_cast<size_t>(n));
            } else {
                u.carattere(c);
            }
        }
    }
    u.carattere('"');
}

// The last date written: a row starts on the day the one before it ends.
struct RicordoData {
    qint64 giorno = 0;
    bool pieno = false;
    char testo[12];
};

void data(Penna& u, const QDate& d, RicordoData& r)
{
    const qint64 giorno = d.toJulianDay();
    if (r.pieno && r.giorno == giorno) {
        u.testo(r.testo, sizeof r.testo);
        return;
    }
    int anno = 0, mese = 0, g = 0;
    calendario::parti(d, anno, mese, g);
    if (!d.isValid() || anno < 1 || anno > 9999) {
        u.testo("\"\"", 2);
        return;
    }
    const char testo[] = {'"', char('0' + g / 10), char('0' + g % 10), '/', char('0' + mese / 10),
                          char('0' + mese % 10), '/', char('0' + anno / 1000), char('0' + anno / 100 % 10),
                          char('0' + anno / 10 % 10), char('0' + anno % 10), '"'};
    static_assert(sizeof testo == sizeof r.testo);
    std::memcpy(r.testo, testo, sizeof testo);
    r.giorno = giorno;
    r.pieno = true;
    u.testo(testo, sizeof testo);
}

void intero(Penna& u, long long v)
{
    u.p = std::to_chars(u.p, u.p + kMassimoValore, v).ptr;
}

// The shortest decimal that reads back as the same double, as JSON writers print numbers.
std::string_view breve(double v, char (&spazio)[32])
{
    const auto [fine, errore] = std::to_chars(spazio, spazio + sizeof spazio, v + 0.0);
    return errore == std::errc() ? std::string_view(spazio, static_cast<size_t>(fine - spazio)) : std::string_view("0");
}

// The text of a number field, kept from row to row: the start index, the rate and the
// linking coefficient stay the same for long runs of rows.
struct Ricordo {
    uint64_t bit = 0;
    bool pieno = false;
    unsigned char lunghezza = 0;
    char testo[32];

    // The text kept when `v` is the value it was written for; false otherwise.
    bool scrivi(Penna& u, double v) const
    {
        uint64_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        if (!pieno || b != bit)
            return false;
        u.testo(testo, lunghezza);
        return true;
    }
    void tieni(double v, std::string_view t)
    {
        std::memcpy(&bit, &v, sizeof bit);
        pieno = true;
        lunghezza = static_cast<unsigned char>(t.size());
        std::memcpy(testo, t.data(), t.size());
    }
};

// The row's indices, rates and coefficients have at most eight decimals.
constexpr int kDecimaliNumeri = 8;

void numero(Penna& u, double v, Ricordo& r)
{
    if (r.scrivi(u, v))
        return;
    char spazio[32];
    const size_t n = gfNumeroBreveDecimale(v, kDecimaliNumeri, spazio);
    const std::string_view testo = n > 0 ? std::string_view(spazio, n) : breve(v, spazio);
    r.tieni(v, testo);
    u.testo(testo.data(), testo.size());
}

// An amount rounded to the currency's decimals. The rows hold amounts already rounded, whose
// shortest decimal has no more decimals than that: printed as they are; any other value goes
// through the exact rounding.
void importo(Penna& u, double v, int decimali, Ricordo& r)
{
    if (r.scrivi(u, v))
        return;
    char spazio[32];
    // On the grid: its shortest text has no more decimals than the grid, as below.
    if (const size_t n = gfNumeroBreveDecimale(v, decimali, spazio); n > 0) {
        r.tieni(v, std::string_view(spazio, n));
        u.testo(spazio, n);
        return;
    }
    std::string_view testo = breve(v, spazio);
    const size_t punto = testo.find('.');
    const bool giaArrotondato = testo.find('e') == std::string_view::npos
        && (punto == std::string_view::npos || testo.size() - punto - 1 <= static_cast<size_t>(decimali));
    if (!giaArrotondato)
        testo = breve(gfEsattoInDouble(gfArrotondaEsatto(gfEsattoDaDouble(v), decimali)), spazio);
    r.tieni(v, testo);
    u.testo(testo.data(), testo.size());
}

enum class Tipo {
    Id,
    Descrizione,
    Decorrenza,
    Scadenza,
    IndiceDecorrenza,
    IndiceScadenza,
    CoefficienteDiRivalutazione,
    CoefficienteDiRaccordo,
    Tasso,
    Capitale,
    Rivalutazione,
    Interesse,
    Totali,
    DiffGGDate,
    DiffGGAnno,
};

const QHash<QString, Tipo>& tipi()
{
    static const QHash<QString, Tipo> tabella{
        {QStringLiteral("ID_StampaDettaglio"), Tipo::Id},
        {QStringLiteral("DescrizioneDecorrenza"), Tipo::Descrizione},
        {QStringLiteral("Decorrenza"), Tipo::Decorrenza},
        {QStringLiteral("Scadenza"), Tipo::Scadenza},
        {QStringLiteral("IndiceDecorrenza"), Tipo::IndiceDecorrenza},
        {QStringLiteral("IndiceScadenza"), Tipo::IndiceScadenza},
        {QStringLiteral("CoefficienteDiRivalutazione"), Tipo::CoefficienteDiRivalutazione},
        {QStringLiteral("CoefficienteDiRaccordo"), Tipo::CoefficienteDiRaccordo},
        {QStringLiteral("Tasso"), Tipo::Tasso},
        {QStringLiteral("Capitale"), Tipo::Capitale},
        {QStringLiteral("Rivalutazione"), Tipo::Rivalutazione},
        {QStringLiteral("Interesse"), Tipo::Interesse},
        {QStringLiteral("Totali"), Tipo::Totali},
        {QStringLiteral("DiffGGDate"), Tipo::DiffGGDate},
        {QStringLiteral("DiffGGAnno"), Tipo::DiffGGAnno},
    };
    return tabella;
}

struct Campo {
    QByteArray chiave;   // ,"Nome": (the first without the comma)
    Tipo tipo;
    Ricordo ricordo;
};

QVector<Campo> campiOrdinati(const DettaglioInteresse& d)
{
    QStringList nomi = d.campi();
    std::sort(nomi.begin(), nomi.end());
    QVector<Campo> campi;
    for (const QString& nome : nomi) {
        const auto trovato = tipi().constFind(nome);
        if (trovato == tipi().cend())
            continue;
        QByteArray chiave = campi.isEmpty() ? QByteArray() : QByteArray(",");
        chiave += '"' + nome.toUtf8() + "\":";
        campi.push_back({chiave, trovato.value(), {}});
    }
    return campi;
}

void scriviCampo(Penna& u, const RigaDettaglio& r, int decimali, Campo& c, RicordoData& date)
{
    switch (c.tipo) {
    case Tipo::Id:
        return intero(u, r.ID_StampaDettaglio);
    case Tipo::Descrizione:
        return stringa(u, r.DescrizioneDecorrenza);
    case Tipo::Decorrenza:
        return data(u, r.Decorrenza, date);
    case Tipo::Scadenza:
        return data(u, r.Scadenza, date);
    case Tipo::IndiceDecorrenza:
        return numero(u, r.IndiceDecorrenza, c.ricordo);
    case Tipo::IndiceScadenza:
        return numero(u, r.IndiceScadenza, c.ricordo);
    case Tipo::CoefficienteDiRivalutazione:
        return numero(u, r.CoefficienteDiRivalutazione, c.ricordo);
    case Tipo::CoefficienteDiRaccordo:
        return numero(u, r.CoefficienteDiRaccordo, c.ricordo);
    case Tipo::Tasso:
        return numero(u, r.Tasso, c.ricordo);
    case Tipo::Capitale:
        return importo(u, r.Capitale, decimali, c.ricordo);
    case Tipo::Rivalutazione:
        return importo(u, r.Rivalutazione, decimali, c.ricordo);
    case Tipo::Interesse:
        return importo(u, r.Interesse, decimali, c.ricordo);
    case Tipo::Totali:
        return importo(u, r.Totali, decimali, c.ricordo);
    case Tipo::DiffGGDate:
        return intero(u, r.DiffGGDate);
    case Tipo::DiffGGAnno:
        return intero(u, r.DiffGGAnno);
    }
}

}  // namespace

void gfAccodaJsonDettaglio(QByteArray& uscita, const DettaglioInteresse& dettaglio, int decimali, bool rientrato)
{
    static constexpr char kRientro[] = ",\n        ";
    const std::string_view rientro = rientrato ? std::string_view(kRientro + 1) : std::string_view();
    QVector<Campo> campi = campiOrdinati(dettaglio);

    qsizetype perRiga = static_cast<qsizetype>(rientro.size()) + 3;
    for (const Campo& c : campi)
        perRiga += c.chiave.size() + kMassimoValore;
    qsizetype limite = 16;
    for (const RigaDettaglio& r : dettaglio)
        limite += perRiga + 6 * r.DescrizioneDecorrenza.size();

    const qsizetype inizio = uscita.size();
    uscita.resize(inizio + limite);
    Penna u{uscita.data() + inizio};
    u.carattere('[');
    bool primaRiga = true;
    RicordoData date;
    for (const RigaDettaglio& r : dettaglio) {
        if (!primaRiga)
            u.carattere(',');
        primaRiga = false;
        u.testo(rientro.data(), rientro.size());
        u.carattere('{');
        for (Campo& c : campi) {
            u.testo(c.chiave.constData(), static_cast<size_t>(c.chiave.size()));
            scriviCampo(u, r, decimali, c, date);
        }
        u.carattere('}');
    }
    if (rientrato && !primaRiga)
        u.testo("\n    ", 5);
    u.carattere(']');
    uscita.resize(u.p - uscita.constData());
}

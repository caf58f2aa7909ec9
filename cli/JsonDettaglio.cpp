#include "cli/JsonDettaglio.h"

#include "comune/Esatto.h"
#include "engine/DettaglioInteresse.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace {

// A row is written into a plain string and appended whole: thousands of small appends
// cost far less there than on the growing result.
using Testo = std::string;
using Scrivi = std::function<void(Testo&, const RigaDettaglio&, int)>;

template <class Uscita>
void stringa(Uscita& u, const QString& testo)
{
    u += '"';
    for (const char c : testo.toUtf8()) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            u += '\\';
            u += c;
        } else if (b < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", b);
            u += esc;
        } else {
            u += c;
        }
    }
    u += '"';
}

void data(Testo& u, const QDate& d)
{
    int anno = 0, mese = 0, giorno = 0;
    d.getDate(&anno, &mese, &giorno);   // one calendar conversion instead of three
    if (!d.isValid() || anno < 1 || anno > 9999) {
        u += "\"\"";
        return;
    }
    const char testo[] = {'"', char('0' + giorno / 10), char('0' + giorno % 10), '/', char('0' + mese / 10),
                          char('0' + mese % 10), '/', char('0' + anno / 1000), char('0' + anno / 100 % 10),
                          char('0' + anno / 10 % 10), char('0' + anno % 10), '"'};
    u.append(testo, sizeof testo);
}

void intero(Testo& u, long long v)
{
    char spazio[24];
    const auto fine = std::to_chars(spazio, spazio + sizeof spazio, v).ptr;
    u.append(spazio, static_cast<size_t>(fine - spazio));
}

// The shortest decimal that reads back as the same double, as JSON writers print numbers.
std::string_view breve(double v, char (&spazio)[32])
{
    const auto [fine, errore] = std::to_chars(spazio, spazio + sizeof spazio, v + 0.0);
    return errore == std::errc() ? std::string_view(spazio, static_cast<size_t>(fine - spazio)) : std::string_view("0");
}

void numero(Testo& u, double v)
{
    char spazio[32];
    const std::string_view testo = breve(v, spazio);
    u.append(testo.data(), testo.size());
}

// An amount rounded to the currency's decimals. The rows hold amounts already rounded, whose
// shortest decimal has no more decimals than that: printed as they are; any other value goes
// through the exact rounding.
void importo(Testo& u, double v, int decimali)
{
    char spazio[32];
    const std::string_view testo = breve(v, spazio);
    const size_t punto = testo.find('.');
    const bool giaArrotondato = testo.find('e') == std::string_view::npos
        && (punto == std::string_view::npos || testo.size() - punto - 1 <= static_cast<size_t>(decimali));
    if (giaArrotondato)
        u.append(testo.data(), testo.size());
    else
        numero(u, gfEsattoInDouble(gfArrotondaEsatto(gfEsattoDaDouble(v), decimali)));
}

const QHash<QString, Scrivi>& scrittori()
{
    static const QHash<QString, Scrivi> tabella{
        {QStringLiteral("ID_StampaDettaglio"), [](Testo& u, const RigaDettaglio& r, int) { intero(u, r.ID_StampaDettaglio); }},
        {QStringLiteral("DescrizioneDecorrenza"), [](Testo& u, const RigaDettaglio& r, int) { stringa(u, r.DescrizioneDecorrenza); }},
        {QStringLiteral("Decorrenza"), [](Testo& u, const RigaDettaglio& r, int) { data(u, r.Decorrenza); }},
        {QStringLiteral("Scadenza"), [](Testo& u, const RigaDettaglio& r, int) { data(u, r.Scadenza); }},
        {QStringLiteral("IndiceDecorrenza"), [](Testo& u, const RigaDettaglio& r, int) { numero(u, r.IndiceDecorrenza); }},
        {QStringLiteral("IndiceScadenza"), [](Testo& u, const RigaDettaglio& r, int) { numero(u, r.IndiceScadenza); }},
        {QStringLiteral("CoefficienteDiRivalutazione"),
         [](Testo& u, const RigaDettaglio& r, int) { numero(u, r.CoefficienteDiRivalutazione); }},
        {QStringLiteral("CoefficienteDiRaccordo"), [](Testo& u, const RigaDettaglio& r, int) { numero(u, r.CoefficienteDiRaccordo); }},
        {QStringLiteral("Tasso"), [](Testo& u, const RigaDettaglio& r, int) { numero(u, r.Tasso); }},
        {QStringLiteral("Capitale"), [](Testo& u, const RigaDettaglio& r, int d) { importo(u, r.Capitale, d); }},
        {QStringLiteral("Rivalutazione"), [](Testo& u, const RigaDettaglio& r, int d) { importo(u, r.Rivalutazione, d); }},
        {QStringLiteral("Interesse"), [](Testo& u, const RigaDettaglio& r, int d) { importo(u, r.Interesse, d); }},
        {QStringLiteral("Totali"), [](Testo& u, const RigaDettaglio& r, int d) { importo(u, r.Totali, d); }},
        {QStringLiteral("DiffGGDate"), [](Testo& u, const RigaDettaglio& r, int) { intero(u, r.DiffGGDate); }},
        {QStringLiteral("DiffGGAnno"), [](Testo& u, const RigaDettaglio& r, int) { intero(u, r.DiffGGAnno); }},
    };
    return tabella;
}

struct Campo {
    Testo chiave;   // "Nome":
    const Scrivi* scrivi;
};

QVector<Campo> campiOrdinati(const DettaglioInteresse& d)
{
    QStringList nomi = d.campi();
    std::sort(nomi.begin(), nomi.end());
    QVector<Campo> campi;
    for (const QString& nome : nomi) {
        const auto trovato = scrittori().constFind(nome);
        if (trovato == scrittori().cend())
            continue;
        Testo chiave;
        stringa(chiave, nome);
        campi.push_back({chiave + ':', &trovato.value()});
    }
    return campi;
}

}  // namespace

void gfAccodaJsonDettaglio(QByteArray& uscita, const DettaglioInteresse& dettaglio, int decimali, bool rientrato)
{
    const QByteArray rientro = rientrato ? QByteArray(8, ' ') : QByteArray();
    const QVector<Campo> campi = campiOrdinati(dettaglio);
    uscita.reserve(uscita.size() + dettaglio.RecordCount() * (campi.size() * 24 + 8));
    uscita += '[';
    bool primaRiga = true;
    Testo riga;
    for (const RigaDettaglio& r : dettaglio) {
        riga.clear();
        if (!primaRiga)
            riga += ',';
        primaRiga = false;
        if (!rientro.isEmpty()) {
            riga += '\n';
            riga.append(rientro.constData(), static_cast<size_t>(rientro.size()));
        }
        riga += '{';
        for (int i = 0; i < campi.size(); ++i) {
            if (i > 0)
                riga += ',';
            riga += campi[i].chiave;
            (*campi[i].scrivi)(riga, r, decimali);
        }
        riga += '}';
        uscita.append(riga.data(), static_cast<qsizetype>(riga.size()));
    }
    if (!rientro.isEmpty() && !primaRiga)
        uscita += '\n' + QByteArray(4, ' ');
    uscita += ']';
}

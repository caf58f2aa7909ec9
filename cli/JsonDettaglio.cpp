#include "cli/JsonDettaglio.h"

#include "app/Esatto.h"
#include "engine/DettaglioInteresse.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <string_view>

namespace {

using Scrivi = std::function<void(QByteArray&, const RigaDettaglio&, int)>;

void stringa(QByteArray& u, const QString& testo)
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

void data(QByteArray& u, const QDate& d)
{
    if (!d.isValid() || d.year() < 1 || d.year() > 9999) {
        u += "\"\"";
        return;
    }
    const int anno = d.year();
    const char testo[] = {'"', char('0' + d.day() / 10), char('0' + d.day() % 10), '/', char('0' + d.month() / 10),
                          char('0' + d.month() % 10), '/', char('0' + anno / 1000), char('0' + anno / 100 % 10),
                          char('0' + anno / 10 % 10), char('0' + anno % 10), '"'};
    u.append(testo, sizeof testo);
}

// The shortest decimal that reads back as the same double, as JSON writers print numbers.
std::string_view breve(double v, char (&spazio)[32])
{
    const auto [fine, errore] = std::to_chars(spazio, spazio + sizeof spazio, v + 0.0);
    return errore == std::errc() ? std::string_view(spazio, static_cast<size_t>(fine - spazio)) : std::string_view("0");
}

void numero(QByteArray& u, double v)
{
    char spazio[32];
    const std::string_view testo = breve(v, spazio);
    u.append(testo.data(), static_cast<qsizetype>(testo.size()));
}

// An amount rounded to the currency's decimals. The rows hold amounts already rounded, whose
// shortest decimal has no more decimals than that: printed as they are; any other value goes
// through the exact rounding.
void importo(QByteArray& u, double v, int decimali)
{
    char spazio[32];
    const std::string_view testo = breve(v, spazio);
    const size_t punto = testo.find('.');
    const bool giaArrotondato = testo.find('e') == std::string_view::npos
        && (punto == std::string_view::npos || testo.size() - punto - 1 <= static_cast<size_t>(decimali));
    if (giaArrotondato)
        u.append(testo.data(), static_cast<qsizetype>(testo.size()));
    else
        numero(u, gfEsattoInDouble(gfArrotondaEsatto(gfEsattoDaDouble(v), decimali)));
}

const QHash<QString, Scrivi>& scrittori()
{
    static const QHash<QString, Scrivi> tabella{
        {QStringLiteral("ID_StampaDettaglio"), [](QByteArray& u, const RigaDettaglio& r, int) { u += QByteArray::number(r.ID_StampaDettaglio); }},
        {QStringLiteral("DescrizioneDecorrenza"), [](QByteArray& u, const RigaDettaglio& r, int) { stringa(u, r.DescrizioneDecorrenza); }},
        {QStringLiteral("Decorrenza"), [](QByteArray& u, const RigaDettaglio& r, int) { data(u, r.Decorrenza); }},
        {QStringLiteral("Scadenza"), [](QByteArray& u, const RigaDettaglio& r, int) { data(u, r.Scadenza); }},
        {QStringLiteral("IndiceDecorrenza"), [](QByteArray& u, const RigaDettaglio& r, int) { numero(u, r.IndiceDecorrenza); }},
        {QStringLiteral("IndiceScadenza"), [](QByteArray& u, const RigaDettaglio& r, int) { numero(u, r.IndiceScadenza); }},
        {QStringLiteral("CoefficienteDiRivalutazione"),
         [](QByteArray& u, const RigaDettaglio& r, int) { numero(u, r.CoefficienteDiRivalutazione); }},
        {QStringLiteral("CoefficienteDiRaccordo"), [](QByteArray& u, const RigaDettaglio& r, int) { numero(u, r.CoefficienteDiRaccordo); }},
        {QStringLiteral("Tasso"), [](QByteArray& u, const RigaDettaglio& r, int) { numero(u, r.Tasso); }},
        {QStringLiteral("Capitale"), [](QByteArray& u, const RigaDettaglio& r, int d) { importo(u, r.Capitale, d); }},
        {QStringLiteral("Rivalutazione"), [](QByteArray& u, const RigaDettaglio& r, int d) { importo(u, r.Rivalutazione, d); }},
        {QStringLiteral("Interesse"), [](QByteArray& u, const RigaDettaglio& r, int d) { importo(u, r.Interesse, d); }},
        {QStringLiteral("Totali"), [](QByteArray& u, const RigaDettaglio& r, int d) { importo(u, r.Totali, d); }},
        {QStringLiteral("DiffGGDate"), [](QByteArray& u, const RigaDettaglio& r, int) { u += QByteArray::number(r.DiffGGDate); }},
        {QStringLiteral("DiffGGAnno"), [](QByteArray& u, const RigaDettaglio& r, int) { u += QByteArray::number(r.DiffGGAnno); }},
    };
    return tabella;
}

struct Campo {
    QByteArray chiave;   // "Nome":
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
        QByteArray chiave;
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
    for (const RigaDettaglio& riga : dettaglio) {
        if (!primaRiga)
            uscita += ',';
        primaRiga = false;
        if (!rientro.isEmpty())
            uscita += '\n' + rientro;
        uscita += '{';
        for (int i = 0; i < campi.size(); ++i) {
            if (i > 0)
                uscita += ',';
            uscita += campi[i].chiave;
            (*campi[i].scrivi)(uscita, riga, decimali);
        }
        uscita += '}';
    }
    if (!rientro.isEmpty() && !primaRiga)
        uscita += '\n' + QByteArray(4, ' ');
    uscita += ']';
}

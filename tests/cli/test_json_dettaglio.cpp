// The rows' JSON writer against a plain one written field by field from the same rules:
// random rows of both layouts, amounts on and off the currency's grid, values a shortest
// form writes with an exponent, dates out of range, texts to escape. Byte for byte, compact
// and indented. Its short way to a number's text against std::to_chars.
#include "cli/JsonDettaglio.h"
#include "cli/NumeroBreve.h"
#include "comune/Esatto.h"
#include "engine/DettaglioInteresse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <gtest/gtest.h>

namespace {

std::string numero(double v)
{
    char testo[64];
    const auto fine = std::to_chars(testo, testo + sizeof testo, v + 0.0).ptr;
    return std::string(testo, fine);
}

// An amount: the value rounded to the currency's decimals, exactly.
std::string importo(double v, int decimali)
{
    return numero(gfEsattoInDouble(gfArrotondaEsatto(gfEsattoDaDouble(v), decimali)));
}

std::string data(const QDate& d)
{
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return "\"\"";
    return '"' + d.toString(QStringLiteral("dd/MM/yyyy")).toStdString() + '"';
}

std::string stringa(const QString& testo)
{
    std::string u = "\"";
    for (const char c : testo.toUtf8()) {
        if (c == '"' || c == '\\') {
            u += '\\';
            u += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", static_cast<unsigned char>(c));
            u += esc;
        } else {
            u += c;
        }
    }
    return u + '"';
}

std::string campo(const RigaDettaglio& r, const QString& nome, int decimali)
{
    if (nome == QLatin1String("ID_StampaDettaglio"))
        return std::to_string(r.ID_StampaDettaglio);
    if (nome == QLatin1String("DescrizioneDecorrenza"))
        return stringa(r.DescrizioneDecorrenza);
    if (nome == QLatin1String("Decorrenza"))
        return data(r.Decorrenza);
    if (nome == QLatin1String("Scadenza"))
        return data(r.Scadenza);
    if (nome == QLatin1String("IndiceDecorrenza"))
        return numero(r.IndiceDecorrenza);
    if (nome == QLatin1String("IndiceScadenza"))
        return numero(r.IndiceScadenza);
    if (nome == QLatin1String("CoefficienteDiRivalutazione"))
        return numero(r.CoefficienteDiRivalutazione);
    if (nome == QLatin1String("CoefficienteDiRaccordo"))
        return numero(r.CoefficienteDiRaccordo);
    if (nome == QLatin1String("Tasso"))
        return numero(r.Tasso);
    if (nome == QLatin1String("Capitale"))
        return importo(r.Capitale, decimali);
    if (nome == QLatin1String("Rivalutazione"))
        return importo(r.Rivalutazione, decimali);
    if (nome == QLatin1String("Interesse"))
        return importo(r.Interesse, decimali);
    if (nome == QLatin1String("Totali"))
        return importo(r.Totali, decimali);
    if (nome == QLatin1String("DiffGGDate"))
        return std::to_string(r.DiffGGDate);
    if (nome == QLatin1String("DiffGGAnno"))
        return std::to_string(r.DiffGGAnno);
    ADD_FAILURE() << "campo sconosciuto " << nome.toStdString();
    return {};
}

std::string compattoAtteso(const DettaglioInteresse& d, int decimali)
{
    QStringList nomi = d.campi();
    std::sort(nomi.begin(), nomi.end());
    std::string u = "[";
    for (int i = 0; i < d.RecordCount(); ++i) {
        u += i > 0 ? ",{" : "{";
        for (int k = 0; k < nomi.size(); ++k)
            u += (k > 0 ? ",\"" : "\"") + nomi[k].toStdString() + "\":" + campo(d[i], nomi[k], decimali);
        u += '}';
    }
    return u + ']';
}

class Casuale {
public:
    explicit Casuale(uint64_t seme) : g_(seme) {}
    int64_t intero(int64_t da, int64_t a) { return std::uniform_int_distribution<int64_t>(da, a)(g_); }
    // Amounts and rates as the engine leaves them, and the values that test the writer.
    double valore()
    {
        switch (intero(0, 9)) {
        case 0:   // on the grid of cents, any size
            return static_cast<double>(intero(-100000000000000LL, 100000000000000LL)) / 100;
        case 1:   // off the grid, halves included
            return static_cast<double>(intero(-100000000, 100000000)) / 1000;
        case 2:   // written with an exponent: large round values and tiny ones
            return std::pow(10.0, static_cast<double>(intero(-12, 22))) * static_cast<double>(intero(-9, 9));
        case 3:
            return -0.0;
        case 4: {   // any finite double
            double v = 0;
            do {
                const uint64_t bit = std::uniform_int_distribution<uint64_t>()(g_);
                std::memcpy(&v, &bit, sizeof v);
            } while (!std::isfinite(v));
            return v;
        }
        case 5:   // an index, one decimal
            return static_cast<double>(intero(1, 99999)) / 10;
        case 6:   // a coefficient, eight decimals
            return static_cast<double>(intero(1, 9999999999LL)) / 100000000;
        default:
            return static_cast<double>(intero(-10000000, 10000000)) / 100;
        }
    }
    QDate data()
    {
        switch (intero(0, 9)) {
        case 0:
            return QDate();
        case 1:
            return QDate(static_cast<int>(intero(-50, 0) - 1), 1, 1);   // before year 1
        case 2:
            return QDate(10000 + static_cast<int>(intero(0, 50)), 6, 30);
        default:
            return QDate(1, 1, 1).addDays(intero(0, 3652058));   // 01/01/0001 to 31/12/9999
        }
    }
    QString testo()
    {
        static const QString pezzi[] = {QStringLiteral("1/2020"), QStringLiteral("\""), QStringLiteral("\\"),
                                        QStringLiteral("\n"), QString(QChar(0x01)), QStringLiteral("è"),
                                        QStringLiteral("€"), QString::fromUtf8("\xF0\x9F\x98\x80"), QStringLiteral("2026"),
                                        QString(QChar(0x1f))};
        QString t;
        for (int i = intero(0, 4); i > 0; --i)
            t += pezzi[intero(0, 9)];
        return t;
    }

private:
    std::mt19937_64 g_;
};

}  // namespace

TEST(JsonDettaglio, RigheCasualiComeLoScrittoreSemplice)
{
    Casuale c(20261218);
    int righe = 0;
    for (int giro = 0; giro < 300; ++giro) {
        const auto tracciato = c.intero(0, 1) ? DettaglioInteresse::Tracciato::Rivalutazione : DettaglioInteresse::Tracciato::Interessi;
        DettaglioInteresse d(tracciato);
        // Runs of equal values, as real runs have: the rate and the start index row after row,
        // a row's start on the end of the one before.
        RigaDettaglio r;
        for (int i = c.intero(0, 40); i > 0; --i) {
            if (c.intero(0, 2) == 0 || i % 7 == 0) {
                r.ID_StampaDettaglio = static_cast<int32_t>(c.intero(-5, 100000));
                r.DescrizioneDecorrenza = c.intero(0, 3) ? QStringLiteral("%1/%2").arg(c.intero(1, 12)).arg(c.intero(1900, 2100)) : c.testo();
                r.IndiceDecorrenza = c.valore();
                r.CoefficienteDiRaccordo = c.valore();
                r.Tasso = c.valore();
                r.DiffGGAnno = static_cast<int32_t>(c.intero(-1, 366));
            }
            // A row mostly starts where the one before it ends.
            r.Decorrenza = c.intero(0, 3) ? r.Scadenza : c.data();
            r.Scadenza = c.intero(0, 5) ? r.Decorrenza.addDays(c.intero(0, 40)) : c.data();
            r.IndiceScadenza = c.valore();
            r.CoefficienteDiRivalutazione = c.valore();
            r.Capitale = c.valore();
            r.Rivalutazione = c.intero(0, 1) ? 0 : c.valore();
            r.Interesse = c.valore();
            r.Totali = c.valore();
            r.DiffGGDate = static_cast<int32_t>(c.intero(INT32_MIN, INT32_MAX));
            d.aggiungi(r);
            ++righe;
        }
        const int decimali = c.intero(0, 2) == 0 ? 0 : 2;
        const std::string atteso = compattoAtteso(d, decimali);

        QByteArray compatto = "prima";   // the rows go after what is there
        gfAccodaJsonDettaglio(compatto, d, decimali, false);
        ASSERT_EQ(compatto.toStdString(), "prima" + atteso) << "giro " << giro;

        // Indented: the same values, one row a line.
        QByteArray rientrato;
        gfAccodaJsonDettaglio(rientrato, d, decimali, true);
        const QJsonDocument letto = QJsonDocument::fromJson("{\"d\":" + rientrato + "}");
        ASSERT_TRUE(letto.isObject()) << rientrato.toStdString();
        EXPECT_EQ(letto.object().value(QStringLiteral("d")).toArray(),
                  QJsonDocument::fromJson(QByteArray::fromStdString(atteso)).array()) << "giro " << giro;
        const QList<QByteArray> linee = rientrato.split('\n');
        ASSERT_EQ(linee.size(), d.vuoto() ? 1 : d.RecordCount() + 2) << rientrato.toStdString();
        for (int i = 1; i + 1 < linee.size(); ++i)
            EXPECT_TRUE(linee[i].startsWith("        {")) << linee[i].toStdString();
        if (!d.vuoto()) {
            EXPECT_EQ(linee.back(), "    ]");
        }
    }
    EXPECT_GT(righe, 3000);
}

TEST(JsonDettaglio, NumeroBreveComeToChars)
{
    Casuale c(8);
    int scritti = 0;
    const auto confronta = [&scritti](double v, int decimali) {
        char breve[32], atteso[64];
        const size_t n = gfNumeroBreveDecimale(v, decimali, breve);
        if (n == 0)
            return;
        ++scritti;
        const auto fine = std::to_chars(atteso, atteso + sizeof atteso, v + 0.0).ptr;
        ASSERT_EQ(std::string(breve, n), std::string(atteso, fine)) << decimali;
    };
    for (int i = 0; i < 2000000; ++i) {
        // Decimals of every length and scale the short way takes, and round values near the
        // switch between fixed and exponent form.
        const int decimali = static_cast<int>(c.intero(0, 8));
        int64_t unita = c.intero(-9, 9);
        for (int k = c.intero(0, 14); k > 0; --k)
            unita = unita * 10 + (c.intero(0, 2) == 0 ? c.intero(0, 9) : 0);
        double v = static_cast<double>(unita);
        for (int k = 0; k < decimali; ++k)
            v /= 10;
        confronta(v, decimali);
        confronta(static_cast<double>(unita) / std::pow(10.0, decimali), static_cast<int>(c.intero(0, 8)));
        if (HasFatalFailure())
            return;
        // Any value: written only when it is such a decimal, then as to_chars writes it.
        confronta(c.valore(), decimali);
        if (HasFatalFailure())
            return;
    }
    for (const double v : {0.0, -0.0, 1e-8, -1e-8, 999999999999999.0, 99999999.99999999, 0.1, 1e5, 1e6, 1500000.0, 0.001, 0.0001})
        for (int decimali = 0; decimali <= 8; ++decimali)
            confronta(v, decimali);
    EXPECT_GT(scritti, 2000000);
    // What it does not write: off the grid, too many digits, not finite.
    char t[32];
    EXPECT_EQ(gfNumeroBreveDecimale(1.0 / 3, 8, t), 0u);
    EXPECT_EQ(gfNumeroBreveDecimale(0.125, 2, t), 0u);
    EXPECT_EQ(gfNumeroBreveDecimale(1e15, 0, t), 0u);
    EXPECT_EQ(gfNumeroBreveDecimale(1234567.123456789, 8, t), 0u);
    EXPECT_EQ(gfNumeroBreveDecimale(std::nan(""), 2, t), 0u);
    EXPECT_EQ(gfNumeroBreveDecimale(-HUGE_VAL, 2, t), 0u);
    EXPECT_EQ(gfNumeroBreveDecimale(1.0, 9, t), 0u);
}

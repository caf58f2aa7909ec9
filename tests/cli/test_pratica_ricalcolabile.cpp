// Labour credits and a debt of value whose rows recompute from what the page prints: each
// index with its base, and the linking coefficient between two bases beside the coefficient,
// in the text, the PDF and the CSV alike.
#include "EsecuzioneProgramma.h"
#include "support/ArchivioTemporaneo.h"

#include <QDir>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// "1.234,56" as a number.
double cifra(QString testo)
{
    return testo.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// The coefficient as the engine rounds it, from the printed indices and chain.
double coefficiente(double indiceDal, double indiceAl, double raccordo)
{
    return std::round(indiceAl / indiceDal * raccordo * 1000) / 1000;
}

// A damage of 100.000,00 at the values of December 2020, the fact in December 2015: the
// index of the fact is in base 2010, that of the values in base 2015, linked by 1,071.
// A payment in 2018 is devalued across the same change of base.
const QByteArray kValore = R"({"natura": "valore", "interessi": "annuale", "al": "31/12/2021",
    "danno": {"importo": "100.000,00", "valori_al": "31/12/2020", "data_fatto": "31/12/2015"},
    "movimenti": [{"data": "30/06/2018", "tipo": "acconto", "importo": "10.000,00"}]})";

// A credit of December 2015 revalued month by month into 2016.
const QByteArray kLavoro = R"({"natura": "lavoro", "al": "31/03/2016",
    "movimenti": [{"data": "31/12/2015", "tipo": "credito", "importo": "1.000,00"}]})";

class PraticaRicalcolabile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(archivio.valido()); }

    Esito calcola(const QByteArray& json, const QStringList& altre = {})
    {
        const QString file = QDir(archivio.cartella()).filePath(QStringLiteral("pratica.json"));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json);
        f.close();
        return esegui(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"),
                      QStringList{QStringLiteral("--archivio"), archivio.percorso(), QStringLiteral("pratica"),
                                  QStringLiteral("--file"), file}
                          + altre);
    }
    QString percorso(const QString& nome) const { return QDir(archivio.cartella()).filePath(nome); }

    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
};

// The figures of a devaluation sentence: amount / coefficient (indice A al .., base ..;
// indice D al .., base ..[; coefficiente di raccordo R]).
struct Devalutazione {
    double coefficiente = 0, indiceAl = 0, indiceDal = 0, raccordo = 1;
    QString baseAl, baseDal;
};

QList<Devalutazione> devalutazioni(const QString& testo)
{
    static const QRegularExpression forma(QStringLiteral(
        "/ (\\d+,\\d{3}) \\(indice ([\\d.,]+) al \\d\\d/\\d\\d/\\d{4}, (base \\d{4}=100); indice ([\\d.,]+) al "
        "\\d\\d/\\d\\d/\\d{4}, (base \\d{4}=100)(?:; coefficiente di raccordo (\\d+,\\d{8}))?\\)"));
    QList<Devalutazione> trovate;
    auto it = forma.globalMatch(QString(testo).simplified());
    while (it.hasNext()) {
        const auto m = it.next();
        trovate.append({cifra(m.captured(1)), cifra(m.captured(2)), cifra(m.captured(4)),
                        m.captured(6).isEmpty() ? 1.0 : cifra(m.captured(6)), m.captured(3), m.captured(5)});
    }
    return trovate;
}

}  // namespace

TEST_F(PraticaRicalcolabile, LaDevalutazioneDiceLeBasiEIlRaccordo)
{
    const QString pdf = percorso(QStringLiteral("valore.pdf"));
    const Esito e = calcola(kValore, {QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    EXPECT_TRUE(e.uscita.contains(QStringLiteral(
        "100.000,00 / 1,024 (indice 102,3 al 31/12/2020, base 2015=100; indice 107,0 al 31/12/2015, base 2010=100; "
        "coefficiente di raccordo 1,07100000) = 97.656,25 al 31/12/2015")))
        << e.uscita.toStdString();
    const QString stampato = testoPdf(pdf);
    for (const QString& testo : {e.uscita, stampato}) {
        const QList<Devalutazione> righe = devalutazioni(testo);
        ASSERT_EQ(righe.size(), 2) << testo.toStdString();   // the damage and the payment
        for (const Devalutazione& d : righe) {
            EXPECT_EQ(d.baseDal, QStringLiteral("base 2010=100"));
            EXPECT_EQ(d.baseAl, QStringLiteral("base 2015=100"));
            EXPECT_DOUBLE_EQ(d.raccordo, 1.071);
            EXPECT_DOUBLE_EQ(coefficiente(d.indiceDal, d.indiceAl, d.raccordo), d.coefficiente);
        }
    }
}

// Every period row in the text: "indici D (base ..) -> A (base ..)[ x raccordo R], coeff. C".
TEST_F(PraticaRicalcolabile, OgniPeriodoSiRicalcolaDalTesto)
{
    static const QRegularExpression periodo(QStringLiteral(
        "indici ([\\d.,]+) \\((base \\d{4}=100)\\) -> ([\\d.,]+) \\((base \\d{4}=100)\\)(?: x raccordo (\\d+,\\d{8}))?, "
        "coeff\\. (\\d+,\\d{3})"));
    for (const QByteArray& json : {kLavoro, kValore}) {
        const Esito e = calcola(json);
        ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
        int righe = 0, traBasi = 0;
        for (const QString& linea : e.uscita.split(QLatin1Char('\n'))) {
            if (!linea.contains(QStringLiteral(" gg  indici ")))
                continue;
            const auto m = periodo.match(linea);
            ASSERT_TRUE(m.hasMatch()) << linea.toStdString();
            ++righe;
            const bool raccordo = !m.captured(5).isEmpty();
            EXPECT_EQ(raccordo, m.captured(2) != m.captured(4)) << linea.toStdString();
            traBasi += raccordo;
            EXPECT_DOUBLE_EQ(coefficiente(cifra(m.captured(1)), cifra(m.captured(3)), raccordo ? cifra(m.captured(5)) : 1.0),
                             cifra(m.captured(6)))
                << linea.toStdString();
        }
        EXPECT_GE(righe, 3);
        EXPECT_GE(traBasi, 3) << e.uscita.toStdString();
    }
}

// The PDF's period table and the CSV: each index with its base, the chain in its column.
TEST_F(PraticaRicalcolabile, OgniPeriodoSiRicalcolaDalPdfEDalCsv)
{
    const QString pdf = percorso(QStringLiteral("lavoro.pdf"));
    const QString csv = percorso(QStringLiteral("lavoro.csv"));
    const Esito e = calcola(kLavoro, {QStringLiteral("--pdf"), pdf, QStringLiteral("--csv"), csv});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();

    static const QRegularExpression periodo(QStringLiteral(
        "\\d\\d/\\d\\d/\\d{4} \\d\\d/\\d\\d/\\d{4} \\d+ ([\\d.,]+) \\((base \\d{4}=100)\\) ([\\d.,]+) \\((base \\d{4}=100)\\) "
        "(\\d+,\\d{8}) (\\d+,\\d{3}) "));
    int righe = 0;
    for (const QString& linea : testoPdf(pdf).split(QLatin1Char('\n'))) {
        const auto m = periodo.match(linea.simplified());
        if (!m.hasMatch())
            continue;
        ++righe;
        EXPECT_EQ(m.captured(2), QStringLiteral("base 2010=100")) << linea.toStdString();
        EXPECT_EQ(m.captured(4), QStringLiteral("base 2015=100")) << linea.toStdString();
        EXPECT_DOUBLE_EQ(coefficiente(cifra(m.captured(1)), cifra(m.captured(3)), cifra(m.captured(5))), cifra(m.captured(6)))
            << linea.toStdString();
    }
    EXPECT_EQ(righe, 3) << testoPdf(pdf).toStdString();

    const QStringList linee = righeCsv(csv);
    ASSERT_FALSE(linee.isEmpty());
    const QStringList intestazione = linee.first().split(QLatin1Char(';'));
    const qsizetype dal = intestazione.indexOf(QStringLiteral("Indice iniziale"));
    ASSERT_GE(dal, 0) << linee.first().toStdString();
    EXPECT_EQ(intestazione.mid(dal, 6), (QStringList{QStringLiteral("Indice iniziale"), QStringLiteral("Base indice iniziale"),
                                                     QStringLiteral("Indice finale"), QStringLiteral("Base indice finale"),
                                                     QStringLiteral("Raccordo"), QStringLiteral("Coefficiente")}));
    int periodi = 0;
    for (const QString& linea : linee) {
        const QStringList c = linea.split(QLatin1Char(';'));
        if (c.size() < dal + 6 || !c.value(3).startsWith(QStringLiteral("Credito n.")) || c.value(dal).isEmpty())
            continue;
        ++periodi;
        EXPECT_EQ(c[dal + 1], QStringLiteral("base 2010=100"));
        EXPECT_EQ(c[dal + 3], QStringLiteral("base 2015=100"));
        EXPECT_EQ(c[dal + 4], QStringLiteral("1,07100000"));
        EXPECT_DOUBLE_EQ(coefficiente(cifra(c[dal]), cifra(c[dal + 2]), cifra(c[dal + 4])), cifra(c[dal + 5])) << linea.toStdString();
    }
    EXPECT_EQ(periodi, 3);
}

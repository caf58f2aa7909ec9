// Every figure of the everyday ISTAT reports and of the inverse rate recomputed from what the
// printed page shows: the indices, linking coefficients, months and days each result comes
// from are on the page, and each index says its base.
#include "EsecuzioneProgramma.h"
#include "support/ArchivioTemporaneo.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <gtest/gtest.h>

namespace {

QStringList parole(const char* riga)
{
    return QString::fromUtf8(riga).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// "1.234,56" as a number.
double cifra(QString testo)
{
    return testo.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

double arrotonda(double v, int decimali)
{
    const double p = std::pow(10.0, decimali);
    return std::round(v * p) / p;
}

// The figures of a printed line that follow a text, in order.
QList<double> cifreDopo(const QString& linea, const QString& dopo)
{
    static const QRegularExpression numero(QStringLiteral("(?<![\\d/])-?\\d{1,3}(?:\\.\\d{3})*(?:,\\d+)?(?![\\d/])"));
    QList<double> cifre;
    const int inizio = linea.indexOf(dopo);
    if (inizio < 0)
        return cifre;
    auto it = numero.globalMatch(linea.mid(inizio + dopo.size()));
    while (it.hasNext())
        cifre << cifra(it.next().captured(0));
    return cifre;
}

// The words of a page's top line, left to right, as its boxes place them.
QString rigaInAlto(const QString& pdf, int pagina)
{
    static const QRegularExpression parola(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    const Esito e = esegui(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(pagina),
                                                         QStringLiteral("-l"), QString::number(pagina), pdf, QStringLiteral("-")});
    QList<std::tuple<double, double, QString>> parole;   // y, x, text
    auto it = parola.globalMatch(e.uscita);
    while (it.hasNext()) {
        const auto m = it.next();
        parole.append({m.captured(2).toDouble(), m.captured(1).toDouble(), m.captured(3)});
    }
    if (parole.isEmpty())
        return QString();
    const double alto = std::get<0>(*std::min_element(parole.cbegin(), parole.cend()));
    QList<std::pair<double, QString>> riga;
    for (const auto& [y, x, testo] : parole)
        if (y < alto + 1)
            riga.append({x, testo});
    std::sort(riga.begin(), riga.end());
    QStringList testi;
    for (const auto& p : riga)
        testi << p.second;
    return testi.join(QLatin1Char(' ')).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

class ReportRicalcolabili : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(a.valido()); }
    // The report's text, one printed line per line.
    QString pdf(const QStringList& argomenti)
    {
        const QString file = cartella.filePath(QStringLiteral("r%1.pdf").arg(++n));
        const Esito e = esegui(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"),
                               QStringList{QStringLiteral("--archivio"), a.percorso(), QStringLiteral("--pdf"), file} + argomenti);
        EXPECT_EQ(e.codice, 0) << e.errori.toStdString();
        return testoPdf(file);
    }
    ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
    QTemporaryDir cartella;
    int n = 0;
};

}  // namespace

TEST_F(ReportRicalcolabili, FondoTfrDagliIndiciStampati)
{
    // Each share: 1,5 % × months / 12 + 75 % of the rise from December's index to the month's,
    // through the linking coefficient; the revaluation is the share times that coefficient.
    const QString testo = pdf(parole("tfr --fondo 20.000,00 --al 20/09/2025 --anticipo 10/04/2025:5.000,00"));
    int quote = 0;
    for (const QString& linea : testo.split(QLatin1Char('\n'))) {
        // A long share's name may wrap: its figures stay on the first line.
        static const QRegularExpression riga(QStringLiteral("^\\s*(.+?)\\s+([\\d.]+,\\d\\d)\\s+\\d{2}/\\d{2}/\\d{4}\\s+(\\d+)\\s+\\w+ 2025\\s"));
        const auto m = riga.match(linea);
        if (!m.hasMatch())
            continue;
        SCOPED_TRACE(linea.toStdString());
        const double importo = cifra(m.captured(2));
        const int mesi = m.captured(3).toInt();
        const QList<double> c = cifreDopo(linea, QStringLiteral(" 2025 "));
        ASSERT_EQ(c.size(), 5);   // December's index, the month's, the linking coefficient, the coefficient, the revaluation
        const double variazione = (c[1] / c[0] * c[2] - 1) * 100;
        const double coefficiente = arrotonda(1.5 * mesi / 12 + 0.75 * std::max(0.0, variazione), 6);
        EXPECT_NEAR(c[3], coefficiente, 5e-7);
        EXPECT_NEAR(c[4], arrotonda(importo * coefficiente / 100, 2), 0.005);
        ++quote;
    }
    EXPECT_EQ(quote, 2) << testo.toStdString();   // the fund less the advance, and the advance
    EXPECT_TRUE(testo.contains(QStringLiteral("base 2015=100"))) << testo.toStdString();
}

TEST_F(ReportRicalcolabili, AssegnoDalleCoppieDiIndici)
{
    // Each updated year: the change from the index of the same month a year before to the
    // month's, to one decimal; the allowance grows by it on the one before.
    const QString testo = pdf(parole("assegno --importo 500,00 --dal 03/2014 --al 06/2018"));
    static const QRegularExpression riga(QStringLiteral("^\\s*\\w+ (\\d{4})\\s+\\w+ \\d{4}\\s"));
    double assegno = 500;
    int aggiornati = 0;
    for (const QString& linea : testo.split(QLatin1Char('\n'))) {
        const auto m = riga.match(linea);
        if (!m.hasMatch() || m.captured(1).toInt() < 2014)
            continue;
        SCOPED_TRACE(linea.toStdString());
        const QList<double> c = cifreDopo(linea, m.captured(0));
        if (m.captured(1).toInt() == 2014 && linea.contains(QStringLiteral(" - "))) {
            ASSERT_GE(c.size(), 4);
            EXPECT_NEAR(c[0], 500, 0.001);
            continue;
        }
        // Index a year before, index of the month, linking coefficient, change, increase,
        // allowance, months, monthly difference, arrears.
        ASSERT_EQ(c.size(), 9);
        const double variazione = arrotonda((c[1] * c[2] / c[0] - 1) * 100, 1);
        EXPECT_NEAR(c[3], variazione, 1e-9);
        assegno = arrotonda(assegno * (1 + std::max(0.0, variazione) / 100), 2);
        EXPECT_NEAR(c[5], assegno, 0.005);
        EXPECT_NEAR(c[8], arrotonda((assegno - 500) * c[6], 2), 0.005);
        ++aggiornati;
    }
    EXPECT_EQ(aggiornati, 4) << testo.toStdString();
    // March 2015 to March 2016 crosses the base of January 2016.
    EXPECT_TRUE(testo.contains(QStringLiteral("base 2010=100 (Marzo 2014 – Marzo 2015), base 2015=100 (Marzo 2016 – Marzo 2018)")))
        << testo.toStdString();
}

TEST_F(ReportRicalcolabili, CoefficientiDallIndiceAlNumeratore)
{
    // Coefficient = the printed index of the chosen month / the year's average (or the month's
    // index) × the linking coefficient.
    struct Caso {
        const char* nome;
        QStringList argomenti;
        QRegularExpression riga;   // the row's first cell
        int decimali;
    };
    const QList<Caso> casi{
        {"annuali", parole("coefficienti --al 09/2026 --annuali"), QRegularExpression(QStringLiteral("^\\s*(19[5-9]\\d|20[0-2]\\d)\\s")), 4},
        {"mensili", parole("coefficienti --dal 01/2009 --al 09/2026"), QRegularExpression(QStringLiteral("^\\s*\\w+ (?:2009|201\\d|202\\d)\\s")), 3},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString testo = pdf(c.argomenti);
        double numeratore = 0;
        int righe = 0;
        for (const QString& linea : testo.split(QLatin1Char('\n'))) {
            if (linea.contains(QStringLiteral("Indice di Settembre 2026")))
                numeratore = cifreDopo(linea, QStringLiteral("Settembre 2026")).value(0);
            const auto m = c.riga.match(linea);
            if (!m.hasMatch())
                continue;
            ASSERT_GT(numeratore, 0) << "l'indice di settembre 2026 precede le righe\n" << testo.toStdString();
            const QList<double> x = cifreDopo(linea, m.captured(0));
            ASSERT_EQ(x.size(), 3) << linea.toStdString();
            EXPECT_NEAR(x[2], arrotonda(numeratore / x[0] * x[1], c.decimali), 0.6 * std::pow(10.0, -c.decimali))
                << linea.toStdString();
            ++righe;
        }
        EXPECT_GE(righe, 17) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral("base 2025=100"))) << testo.toStdString();
    }
}

TEST_F(ReportRicalcolabili, TassoInversoDaiGiorniStampati)
{
    // (final − capital) / capital × 365 / days, to the three decimals printed.
    const QString testo = pdf(
        parole("calcolo-inverso --decorrenza 31/12/2012 --scadenza 29/06/2024 --capitale 10.000,00 --montante 12.500,00"));
    static const QRegularExpression giorni(QStringLiteral("([\\d.]+) giorni dal 31/12/2012 al 29/06/2024"));
    const auto g = giorni.match(testo.simplified());
    ASSERT_TRUE(g.hasMatch()) << testo.toStdString();
    EXPECT_EQ(g.captured(1), QStringLiteral("4.198"));
    static const QRegularExpression tasso(QStringLiteral("Tasso di interesse medio annuo\\s+([\\d,]+) %"));
    const auto t = tasso.match(testo);
    ASSERT_TRUE(t.hasMatch()) << testo.toStdString();
    EXPECT_NEAR(cifra(t.captured(1)), arrotonda(2500.0 / 10000 * 365 / cifra(g.captured(1)) * 100, 3), 1e-9);
}

TEST_F(ReportRicalcolabili, OgniIndiceConLaSuaBaseEOgniOpzioneInParoleSemplici)
{
    // The archive's "cost of living" figures are FOI figures and the page says so; every index
    // printed says its base; options read as a reader says them, not as commands or in Title Case.
    struct Caso {
        const char* nome;
        QStringList argomenti;
        QStringList attesi;
        QStringList esclusi;
    };
    const QList<Caso> casi{
        {"rivalutazione", parole("rivalutazione --decorrenza 15/03/2010 --scadenza 30/06/2014 --capitale 10.000,00"),
         {QStringLiteral("Marzo 2010 (base 1995=100):"), QStringLiteral("Giugno 2014 (base 2010=100):"),
          QStringLiteral("Marzo 2010 (136,5, base 1995=100) e Giugno 2014 (107,4, base 2010=100)"),
          QStringLiteral("Indice di rivalutazione FOI (famiglie di operai e impiegati)"),
          QStringLiteral("Calcolo degli interessi Non calcolati")},
         {QStringLiteral("Costo vita"), QStringLiteral("Non calcolare")}},
        {"maggior danno",
         parole("interesse-legale --decorrenza 31/03/2001 --scadenza 31/12/2006 --capitale 20.000,00 "
                "--maggior-danno costo-vita --anatocismo annuale --anno 360"),
         {QStringLiteral("Capitalizzazione annuale"), QStringLiteral("Maggior danno Sull’indice FOI"),
          QStringLiteral("360 giorni (anno commerciale)"), QStringLiteral("Criterio della rivalutazione monetaria"),
          QStringLiteral("Marzo 2001 (114,4, base 1995=100)")},
         {QStringLiteral("Capitalizzazione Annuale"), QStringLiteral("Costo Vita"), QStringLiteral("Anno Commerciale")}},
        // The plain rent update has its method too; percentages one way in every report.
        {"canone", parole("canone --canone 1.000,00 --mese 06/2025"),
         {QStringLiteral("Metodo variazione = (indice finale / indice iniziale × raccordo − 1) × 100"),
          QStringLiteral("indici ISTAT FOI in base 2015=100"), QStringLiteral("75 % della variazione")},
         {QStringLiteral("75%")}},
        {"tfr", parole("tfr --fondo 20.000,00 --al 20/09/2025"),
         {QStringLiteral("Imposta sostitutiva 17 %"), QStringLiteral("1,5 % × mesi / 12 + 75 % ×")},
         {QStringLiteral("17%"), QStringLiteral("75%")}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString testo = pdf(c.argomenti).simplified();
        for (const QString& atteso : c.attesi)
            EXPECT_TRUE(testo.contains(atteso)) << atteso.toStdString() << "\n" << testo.toStdString();
        for (const QString& escluso : c.esclusi)
            EXPECT_FALSE(testo.contains(escluso)) << escluso.toStdString();
    }
}

TEST_F(ReportRicalcolabili, LaRegolaDiArrotondamentoValeNelleRigheBatchENeiCalcoliIstat)
{
    const QString calc = QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc");
    // 2023 at the legal 5 %: 36.532,90 × 5 % = 1.826,645 exactly. Each --batch line answers
    // by its own rule when it names one, by the run's otherwise.
    const QByteArray legale = R"({"modo": "interesse-legale", "decorrenza": "31/12/2022", "scadenza": "31/12/2023", )"
                              R"("capitale": "36.532,90")";
    const QByteArray righe = legale + "}\n" + legale + R"(, "arrotondamento": "eccesso"})" + "\n" + legale
                             + R"(, "arrotondamento": "pari"})" + "\n" + legale + R"(, "arrotondamento": "su"})" + "\n";
    struct Serie {
        const char* nome;
        QStringList prima;
        QList<double> interessi;   // of the first three lines
    };
    const QList<Serie> serie{
        {"regola predefinita", {}, {1826.64, 1826.65, 1826.64}},
        {"eccesso per la corsa", {QStringLiteral("--arrotondamento"), QStringLiteral("eccesso")}, {1826.65, 1826.65, 1826.64}},
    };
    for (const Serie& s : serie) {
        SCOPED_TRACE(s.nome);
        QProcess p;
        p.start(calc, QStringList{QStringLiteral("--archivio"), a.percorso()} + s.prima + QStringList{QStringLiteral("--batch")});
        p.write(righe);
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(120000));
        const QStringList risposte = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(risposte.size(), 4) << risposte.join(QLatin1Char('\n')).toStdString();
        for (int i = 0; i < 3; ++i) {
            static const QRegularExpression interesse(QStringLiteral("\"Interesse\":([\\d.]+)"));
            const auto m = interesse.match(risposte[i]);
            ASSERT_TRUE(m.hasMatch()) << risposte[i].toStdString();
            EXPECT_DOUBLE_EQ(m.captured(1).toDouble(), s.interessi[i]) << risposte[i].toStdString();
        }
        EXPECT_TRUE(risposte[3].contains(QStringLiteral("valore non valido per --arrotondamento: su"))) << risposte[3].toStdString();
    }

    // Rent of 4,00 raised by 1,125 %: 4,045 exactly, to the even cent or upwards.
    struct Caso {
        QStringList prima;
        QString canone;
    };
    for (const Caso& c : QList<Caso>{{{}, QStringLiteral("Nuovo canone € 4,04")},
                                     {{QStringLiteral("--arrotondamento"), QStringLiteral("eccesso")}, QStringLiteral("Nuovo canone € 4,05")}}) {
        const Esito e = esegui(calc, QStringList{QStringLiteral("--archivio"), a.percorso()}
                                         + parole("canone --canone 4,00 --mese 06/2025") + c.prima);
        ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
        EXPECT_TRUE(e.uscita.simplified().contains(c.canone)) << e.uscita.toStdString();
    }
    const Esito errato = esegui(calc, QStringList{QStringLiteral("--archivio"), a.percorso()}
                                          + parole("tfr --mese 01/2026 --arrotondamento su"));
    EXPECT_EQ(errato.codice, 2);
    EXPECT_TRUE(errato.errori.contains(QStringLiteral("valore non valido per --arrotondamento: su"))) << errato.errori.toStdString();
}

TEST_F(ReportRicalcolabili, LaTabellaMesePerMeseSiLeggeEDiceCosaContinua)
{
    // Ten million over 34 years, month by month: totals of tens of millions in a table that
    // runs over many pages.
    const QString file = cartella.filePath(QStringLiteral("mensile.pdf"));
    const Esito e = esegui(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"),
                           QStringList{QStringLiteral("--archivio"), a.percorso(), QStringLiteral("--pdf"), file}
                               + parole("rivalutazione --decorrenza 15/03/1990 --scadenza 30/06/2024 "
                                        "--capitale 10.000.000,00 --interessi mensile"));
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    const QStringList pagine = testoPdf(file).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pagine.size(), 4);
    EXPECT_FALSE(pagine[0].contains(QStringLiteral("(segue)")));
    EXPECT_TRUE(pagine[1].simplified().startsWith(
        QStringLiteral("Rivalutazione monetaria dal 15/03/1990 al 30/06/2024, capitale € 10.000.000,00 (segue)")))
        << pagine[1].left(300).toStdString();
    static const QRegularExpression periodo(QStringLiteral("\\d{2}/\\d{2}/\\d{4} – \\d{2}/\\d{2}/\\d{4}"));
    int conPeriodi = 0;
    for (int i = 1; i < pagine.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const QString pagina = pagine[i].simplified();
        if (!periodo.match(pagina).hasMatch())
            continue;
        ++conPeriodi;
        // On a page of the table the running title is the top line, the column heads follow.
        EXPECT_EQ(rigaInAlto(file, i + 1),
                  QStringLiteral("Rivalutazione monetaria dal 15/03/1990 al 30/06/2024, capitale € 10.000.000,00 (segue)"));
        EXPECT_TRUE(pagina.contains(QStringLiteral("Dal – al Giorni Indice Indice"))) << pagina.left(400).toStdString();
    }
    EXPECT_GE(conPeriodi, 3);
    // The rows are set at 6,5 points (they were at 5,5): a date's box is as tall.
    const Esito riquadri = esegui(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("2"),
                                                                 QStringLiteral("-l"), QStringLiteral("2"), file, QStringLiteral("-")});
    static const QRegularExpression data(
        QStringLiteral("<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">\\d{2}/\\d{2}/\\d{4}</word>"));
    int date = 0;
    auto it = data.globalMatch(riquadri.uscita);
    while (it.hasNext()) {
        const auto m = it.next();
        EXPECT_GE(m.captured(2).toDouble() - m.captured(1).toDouble(), 7.0);
        ++date;
    }
    EXPECT_GT(date, 50);
}

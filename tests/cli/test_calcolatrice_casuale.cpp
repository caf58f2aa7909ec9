// corvatto-calc on random command lines: well-formed requests of every mode, bent by a few
// random changes (bad or missing values, unknown or repeated options, malformed numbers and
// dates, unicode, empty strings). Whatever the line, the program ends by itself within its
// time with 0, 1 or 2, explains 1 and 2 on standard error, and prints only finite figures.
//
// Run k uses std::mt19937_64(seed + k); a failure names the seed of its run, which
// CORVATTO_SEME=<that seed> replays as run 0.
#include "support/ArchivioTemporaneo.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <random>
#include <gtest/gtest.h>

namespace {

// Also sets the minimum of calculated results checked at the end: 150 / 30 is 5, so at least six
// runs must exit with 0.
constexpr int kEsecuzioni = 150;
constexpr int kLimiteMs = 15000;

// One generator feeds each choice in sequence, so the seed fixes the whole command line. Adding,
// removing or reordering a draw changes the line a given seed produces. The standard distributions
// may also differ between standard libraries, so a seed is meant to be replayed with the same
// build.
class Casuale {
public:
    explicit Casuale(quint64 seme) : g_(seme) {}
    // Only well-formed values: the request reaches the input checks and the engine.
    bool soloValidi = false;
    // Both ends are included, and da must not exceed a.
    int intero(int da, int a) { return std::uniform_int_distribution<int>(da, a)(g_); }
    bool moneta(double p = 0.5) { return std::bernoulli_distribution(p)(g_); }
    // The list must not be empty: its last index would be -1, outside what intero accepts.
    QString uno(const QStringList& l) { return l[intero(0, static_cast<int>(l.size()) - 1)]; }

    QString dataValida()
    {
        // The offset runs from 0 to 73048 days, so both 01/01/1900 and 31/12/2099 can come out.
        // Start and end dates are drawn independently, so the end may well precede the start.
        const QDate d = QDate(1900, 1, 1).addDays(intero(0, static_cast<int>(QDate(1900, 1, 1).daysTo(QDate(2099, 12, 31)))));
        return d.toString(QStringLiteral("dd/MM/yyyy"));
    }
    QString data()
    {
        // With soloValidi set, the coin is not tossed at all, so the flag changes the later draws
        // as well as this value.
        if (soloValidi || moneta(0.85))
            return dataValida();
        // Not all of these are malformed: 29/02/2024 exists, and 01/01/1900 and 31/12/2099 are the
        // ends of the valid range, listed beside their neighbours just outside it.
        return uno({QStringLiteral("31/02/2020"), QStringLiteral("00/00/0000"), QStringLiteral("29/02/2021"),
                    QStringLiteral("29/02/2024"), QStringLiteral("31/12/2099"), QStringLiteral("01/01/1900"),
                    QStringLiteral("31/12/1899"), QStringLiteral("01/01/2100"), QStringLiteral("1/1/2000"),
                    QStringLiteral("2000-01-01"), QStringLiteral("32/13/2000"), QStringLiteral("31/12/9999"),
                    QStringLiteral("99999999999999999999"), QStringLiteral("-1/-1/-1"), QStringLiteral("abc"), QString(),
                    QStringLiteral(" "), QString::fromUtf8("٠١/٠١/٢٠٠٠"), QString::fromUtf8("01/01/２０００"),
                    QStringLiteral("01/01/2000/01"), QStringLiteral("01//2000")});
    }
    QString importoValido()
    {
        // The exponent is uniform, so small and huge amounts are equally likely by order of
        // magnitude. An exponent of 5.5 gives 316227.76, floored to 316227 cents, that is 3162,27.
        // The range goes from 0,01 to just under a million million.
        const double v = std::floor(std::pow(10.0, std::uniform_real_distribution<double>(0, 14)(g_))) / 100;
        QString t = QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        // Half of the amounts lose their decimals by cutting, not rounding: 3162,27 becomes 3162,
        // and 0,01 becomes 0.
        return moneta() ? t : t.section(QLatin1Char(','), 0, 0);
    }
    QString importo()
    {
        if (soloValidi || moneta(0.85))
            return importoValido();
        // A mix of readable, doubtful and unreadable amounts; the test does not say which is
        // which, only that the program must end properly with each. The 400-digit numbers exceed
        // the range of a double, while 1 followed by 300 zeros still fits.
        return uno({QStringLiteral("1..2"), QStringLiteral("1,2,3"), QStringLiteral("abc"), QString(), QStringLiteral("0"),
                    QStringLiteral("0,01"), QStringLiteral("999.999.999.999,99"), QStringLiteral("-5"), QStringLiteral("1e10"),
                    QStringLiteral("1") + QString(300, QLatin1Char('0')), QString(400, QLatin1Char('9')),
                    QString(400, QLatin1Char('9')) + QStringLiteral(",99"), QString::fromUtf8("１２３"),
                    QStringLiteral("1.2345"), QStringLiteral(",5"), QStringLiteral("+3"), QStringLiteral(" 12 "),
                    QStringLiteral("1,999"), QStringLiteral("NaN"), QStringLiteral("inf"), QStringLiteral("-inf"),
                    QStringLiteral("0x10"), QStringLiteral("1.000.000"), QStringLiteral("1.00.000"), QStringLiteral("-0"),
                    QStringLiteral("0,00000000000000000001"), QString::fromUtf8("€ 5")});
    }
    QString tasso()
    {
        // Doubtful rates are more frequent than doubtful dates or amounts: 40 % against 15 % when
        // soloValidi is off.
        if (soloValidi || moneta(0.6))
            return QString::number(intero(0, 100));
        // Includes the ends 0 and 100, a value just beyond (100,01), a negative one and fractions
        // of differing length.
        return uno({QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("100,01"), QStringLiteral("-0,25"),
                    QStringLiteral("5,25"), QStringLiteral("5,1"), QStringLiteral("1e2"), QStringLiteral("nan"),
                    QStringLiteral("0,25"), QStringLiteral("99,75"), QStringLiteral("12,345"), QStringLiteral("abc"), QString(),
                    QString(50, QLatin1Char('9')), QStringLiteral("7")});
    }

private:
    std::mt19937_64 g_;
};

// Each option carries the function that makes its value, called only when the option is put on the
// line. The entries in interruttori stand alone, without a value.
struct Modo {
    QString nome;
    QList<QPair<QString, std::function<QString(Casuale&)>>> opzioni;
    QStringList interruttori;
};

QList<Modo> modi()
{
    // The list is captured by value because the returned function outlives this call. In the
    // remaining 15 % the value comes from a list of wrong ones, including a different letter case
    // and an empty string.
    const auto scelta = [](QStringList valide) {
        return [valide](Casuale& c) {
            return c.soloValidi || c.moneta(0.85) ? c.uno(valide)
                                  : c.uno({QStringLiteral("MENSILE"), QStringLiteral("x"), QString(), QStringLiteral("366"),
                                           QString::fromUtf8("è")});
        };
    };
    const auto importo = [](Casuale& c) { return c.importo(); };
    const auto tasso = [](Casuale& c) { return c.tasso(); };
    const auto anno = scelta({QStringLiteral("360"), QStringLiteral("365")});
    const auto anatocismo = scelta({QStringLiteral("nessuno"), QStringLiteral("trimestrale"), QStringLiteral("semestrale"),
                                    QStringLiteral("annuale")});
    const auto danno = scelta({QStringLiteral("nessuno"), QStringLiteral("costo-vita"), QStringLiteral("scala-mobile")});
    // Ignores soloValidi, so even an otherwise well-formed request may name a type that does not
    // exist. The text with a quote and SQL words must be handled as a name like the others.
    const auto tipo = [](Casuale& c) {
        return c.uno({QStringLiteral("Tasso"), QStringLiteral("Moratori"), QStringLiteral("Interesse"), QStringLiteral("BCE"),
                      QStringLiteral("zzz"), QString(), QStringLiteral("'; DROP TABLE TassoInteresse; --"),
                      QString::fromUtf8("Tasso ☃")});
    };
    // The dates and the capital are common to the modes and are added by rigaDiComando; this table
    // holds what differs. A new option has to be entered here to be exercised with suitable
    // values.
    return {
        {QStringLiteral("rivalutazione"),
         {{QStringLiteral("--indice"), scelta({QStringLiteral("costo-vita"), QStringLiteral("scala-mobile")})},
          {QStringLiteral("--interessi"), scelta({QStringLiteral("nessuno"), QStringLiteral("mensile"), QStringLiteral("annuale"),
                                                  QStringLiteral("indice-medio"), QStringLiteral("totale")})},
          {QStringLiteral("--tasso-imposto"), tasso},
          {QStringLiteral("--parziale"), tasso}},
         {QStringLiteral("--devalutazione")}},
        {QStringLiteral("interesse-legale"),
         {{QStringLiteral("--anno"), anno}, {QStringLiteral("--anatocismo"), anatocismo}, {QStringLiteral("--maggior-danno"), danno}},
         {}},
        {QStringLiteral("interesse-convenzionale"),
         {{QStringLiteral("--anno"), anno},
          {QStringLiteral("--anatocismo"), anatocismo},
          {QStringLiteral("--maggior-danno"), danno},
          {QStringLiteral("--tipo"), tipo},
          {QStringLiteral("--tasso-fisso"), tasso}},
         {QStringLiteral("--dopo-2012")}},
        {QStringLiteral("calcolo-inverso"),
         {{QStringLiteral("--montante"), importo}, {QStringLiteral("--anno"), anno}, {QStringLiteral("--anatocismo"), anatocismo}},
         {}},
    };
}

// A well-formed request of a random mode, then up to three random changes.
QStringList rigaDiComando(Casuale& c, const QString& archivio, const QString& archivioMancante)
{
    const QList<Modo> tutti = modi();
    const Modo& m = tutti[c.intero(0, static_cast<int>(tutti.size()) - 1)];
    // Set before any value is drawn, because the value functions consult it. About 40 % of the
    // lines are of this kind, which gives the calculation itself enough runs.
    c.soloValidi = c.moneta(0.4);
    // The pair takes positions 0 and 1, which the changes below rely on. One line in twenty names
    // a file that does not exist, to exercise the failure to open.
    QStringList a{QStringLiteral("--archivio"), c.moneta(0.05) ? archivioMancante : archivio};
    for (const QString& g : {QStringLiteral("--json"), QStringLiteral("--lire"), QStringLiteral("--si")})
        if (c.moneta(g == QLatin1String("--lire") ? 0.1 : 0.3))
            a << g;
    a << m.nome;
    // The values are drawn from left to right, an order C++17 guarantees for <<, so the same seed
    // puts the same date in the same place.
    a << QStringLiteral("--decorrenza") << c.data() << QStringLiteral("--scadenza") << c.data() << QStringLiteral("--capitale")
      << c.importo();
    // The reverse calculation gets its --montante each time; other options appear with a
    // probability of 40 %.
    for (const auto& [nome, valore] : m.opzioni)
        if (nome == QLatin1String("--montante") || c.moneta(0.4))
            a << nome << valore(c);
    for (const QString& i : m.interruttori)
        if (c.moneta(0.3))
            a << i;

    // No change is made in 58 % of the lines: the 40 % with soloValidi, plus 30 % of the rest.
    // Those of the second group may still hold a bad value from the functions above.
    const int cambi = c.soloValidi || c.moneta(0.3) ? 0 : c.intero(1, 3);
    for (int k = 0; k < cambi; ++k) {
        // Never touch the archive pair: without it the program would use the archive of the
        // settings beside the binary.
        const int da = 2;
        // The position may equal the size, which is right for an insertion at the end but is no
        // element. The cases that remove or replace therefore test it first.
        const int posto = c.intero(da, static_cast<int>(a.size()));
        switch (c.intero(0, 7)) {
        case 0:   // an unknown or misspelt option
            a.insert(posto, c.uno({QStringLiteral("--sconosciuta"), QStringLiteral("-x"), QStringLiteral("--"),
                                   QStringLiteral("-"), QStringLiteral("--capitale="), QStringLiteral("--DECORRENZA"),
                                   QString::fromUtf8("--décorrenza"), QStringLiteral("--archivio")}));
            break;
        case 1:   // a value dropped: the option takes the next argument, or none at the end
            // The size test leaves at least one argument after the archive pair. The position is
            // random, so an option name can go as well as a value.
            if (posto < a.size() && a.size() > da + 1)
                a.removeAt(posto);
            break;
        case 2:   // a stray value
            a.insert(posto, c.uno({QString(), QStringLiteral("abc"), QStringLiteral("rivalutazione"), QStringLiteral("1..2"),
                                   QString::fromUtf8("日本語"), QString(1000, QLatin1Char('x'))}));
            break;
        case 3:   // an option repeated
            // An amount follows whichever option is chosen: a second value for --capitale, a wrong
            // one for --decorrenza, a stray argument after --json or --si.
            a << c.uno({QStringLiteral("--capitale"), QStringLiteral("--decorrenza"), QStringLiteral("--json"), QStringLiteral("--si")})
              << c.importo();
            break;
        case 4:   // cut short: a trailing option without its value
            if (a.size() > da + 1)
                a = a.mid(0, c.intero(da + 1, static_cast<int>(a.size())));
            break;
        case 5:   // a value swapped for a malformed one
            if (posto < a.size())
                a[posto] = c.moneta() ? c.importo() : c.data();
            break;
        case 6:   // a global option after the mode, or a second mode
            a.insert(posto, c.uno({QStringLiteral("--lire"), QStringLiteral("--json"), QStringLiteral("calcolo-inverso"),
                                   QStringLiteral("--help")}));
            break;
        default:   // the options of another mode
            // The option and the value are drawn separately, so they often do not fit each other,
            // and an option that takes no value is followed by a stray argument.
            a << c.uno({QStringLiteral("--indice"), QStringLiteral("--tipo"), QStringLiteral("--montante"),
                        QStringLiteral("--dopo-2012"), QStringLiteral("--devalutazione")})
              << c.uno({QStringLiteral("costo-vita"), QStringLiteral("Tasso"), QStringLiteral("100")});
            break;
        }
    }
    return a;
}

quint64 semeIniziale()
{
    // An empty variable counts as unset. The text is read as decimal, and one that does not begin
    // with a number gives seed 0.
    if (const char* s = std::getenv("CORVATTO_SEME"); s && *s)
        return std::strtoull(s, nullptr, 10);
    // A random_device draw gives 32 bits, so two are combined to fill the 64-bit seed.
    return std::random_device{}() ^ (static_cast<quint64>(std::random_device{}()) << 32);
}

// The quotes make empty and blank arguments visible. Long ones are cut at 60 characters, so the
// printed line cannot always be pasted back; the seed is what reproduces it.
QString mostra(const QStringList& a)
{
    QStringList t;
    for (const QString& s : a)
        t << QLatin1Char('\'') + s.left(60) + (s.size() > 60 ? QStringLiteral("...") : QString()) + QLatin1Char('\'');
    return t.join(QLatin1Char(' '));
}

// Every number of a JSON value is finite (QJsonDocument refuses nan and inf as text already).
bool numeriFiniti(const QJsonValue& v)
{
    // Arrays and objects are searched to any depth and the first bad number ends the search.
    // Strings, booleans and nulls pass.
    if (v.isDouble())
        return std::isfinite(v.toDouble());
    if (v.isArray()) {
        for (const QJsonValue& x : v.toArray())
            if (!numeriFiniti(x))
                return false;
    }
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto i = o.begin(); i != o.end(); ++i)
            if (!numeriFiniti(i.value()))
                return false;
    }
    return true;
}

}  // namespace

TEST(CalcolatriceCasuale, RigheDiComandoCasualiFinisconoConUnEsitoPrevisto)
{
    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
    ASSERT_TRUE(archivio.valido());
    QTemporaryDir vuota;
    // Only the name is made; the folder stays empty, so the file is missing in each run.
    const QString mancante = vuota.filePath(QStringLiteral("manca.db"));
    const quint64 seme = semeIniziale();
    std::printf("seme %llu\n", static_cast<unsigned long long>(seme));
    // The word boundaries keep ordinary words that merely contain these letters, such as
    // "informazioni", from matching.
    const QRegularExpression nonFinito(QStringLiteral("\\b-?(nan|inf|infinity)\\b"), QRegularExpression::CaseInsensitiveOption);
    int esiti[3] = {0, 0, 0};

    for (int k = 0; k < kEsecuzioni; ++k) {
        const quint64 semeRiga = seme + static_cast<quint64>(k);
        // A fresh generator for each run makes a line independent of the runs before it, which is
        // what lets one be replayed alone. The unsigned sum simply wraps at the top of the range.
        Casuale c(semeRiga);
        const QStringList argomenti = rigaDiComando(c, archivio.percorso(), mancante);
        SCOPED_TRACE(QStringLiteral("seme %1: %2").arg(semeRiga).arg(mostra(argomenti)).toStdString());

        QProcess p;
        p.start(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"), argomenti);
        ASSERT_TRUE(p.waitForStarted(kLimiteMs));
        if (!p.waitForFinished(kLimiteMs)) {
            // The process is killed and waited for before the failure is reported, because FAIL
            // leaves the test at once.
            p.kill();
            p.waitForFinished(kLimiteMs);
            FAIL() << "corvatto-calc non termina";
        }
        const QString uscita = QString::fromUtf8(p.readAllStandardOutput());
        const QString errori = QString::fromUtf8(p.readAllStandardError());
        // Comes before the exit code is read, which has no meaning after a crash.
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << "terminato da un segnale; stderr: " << errori.toStdString();
        const int codice = p.exitCode();
        ASSERT_TRUE(codice == 0 || codice == 1 || codice == 2) << codice << " " << errori.toStdString();
        // The code serves as an index, so the assertion that limits it to 0, 1 or 2 has to come
        // first.
        ++esiti[codice];
        // A refused line owes only an explanation; its standard output is not examined.
        if (codice != 0) {
            EXPECT_FALSE(errori.trimmed().isEmpty()) << "esito " << codice << " senza spiegazione";
            continue;
        }
        ASSERT_FALSE(uscita.isEmpty());
        // Help also ends with 0 but is plain text, which the JSON check would reject if --json
        // were on the same line.
        if (argomenti.contains(QStringLiteral("--help")))
            continue;
        EXPECT_FALSE(nonFinito.match(uscita).hasMatch()) << uscita.toStdString();
        if (argomenti.contains(QStringLiteral("--json"))) {
            QJsonParseError errore;
            const QJsonDocument d = QJsonDocument::fromJson(uscita.toUtf8(), &errore);
            // An assertion, since the search for numbers is pointless on a document that could not
            // be parsed.
            ASSERT_EQ(errore.error, QJsonParseError::NoError) << uscita.left(2000).toStdString();
            EXPECT_TRUE(numeriFiniti(d.object())) << uscita.left(2000).toStdString();
        }
    }
    std::printf("esiti: %d calcolati, %d rifiutati, %d uso errato\n", esiti[0], esiti[1], esiti[2]);
    // Both the engine and the checks must have been reached, not only the argument reader.
    EXPECT_GT(esiti[0], kEsecuzioni / 30);
    // Needs at least one refusal with code 1. Usage errors are counted and printed but no minimum
    // is required of them.
    EXPECT_GT(esiti[1], 0);
}

TEST(CalcolatriceCasuale, ImportiOltreIlMassimoDelCampoSonoUsoErrato)
{
    // Amounts beyond what the window's field takes are a usage error; a result beyond it
    // (the largest capital plus its interest) is refused.
    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
    ASSERT_TRUE(archivio.valido());
    // Uses EXPECT and not ASSERT because the lambda returns a value, while ASSERT leaves with a
    // plain return.
    const auto esegui = [&](const QStringList& coda) {
        QProcess p;
        p.start(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"),
                QStringList{QStringLiteral("--archivio"), archivio.percorso()} + coda);
        EXPECT_TRUE(p.waitForFinished(kLimiteMs));
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardError()));
    };
    const QStringList date{QStringLiteral("--decorrenza"), QStringLiteral("01/01/2001"), QStringLiteral("--scadenza"),
                           QStringLiteral("01/01/2002")};
    struct Caso {
        QStringList argomenti;
        int esito;
    };
    // The largest amount accepted as input. The refused 1.000.000.000.000 is just 0,01 above it.
    const QString massimo = QStringLiteral("999.999.999.999,99");
    // Code 1 is for an accepted amount whose result is too large, code 2 for an amount not
    // accepted at all. A year of interest on the largest capital passes the limit, with either
    // sign. The cases with code 2 cover the plain, the 301-digit and the lire capital, and
    // --montante.
    const Caso casi[] = {
        {QStringList{QStringLiteral("interesse-legale")} + date + QStringList{QStringLiteral("--capitale"), massimo}, 1},
        {QStringList{QStringLiteral("interesse-legale")} + date + QStringList{QStringLiteral("--capitale"), QStringLiteral("-") + massimo}, 1},
        // Within one month the coefficient is 1: the largest capital is its own result.
        {QStringList{QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"), QStringLiteral("01/01/2001"),
                     QStringLiteral("--scadenza"), QStringLiteral("31/01/2001"), QStringLiteral("--capitale"), massimo}, 0},
        {QStringList{QStringLiteral("interesse-legale")} + date + QStringList{QStringLiteral("--capitale"), QStringLiteral("1.000.000.000.000")}, 2},
        {QStringList{QStringLiteral("rivalutazione")} + date
             + QStringList{QStringLiteral("--capitale"), QStringLiteral("1") + QString(300, QLatin1Char('0'))}, 2},
        {QStringList{QStringLiteral("--lire"), QStringLiteral("rivalutazione")} + date
             + QStringList{QStringLiteral("--capitale"), QStringLiteral("1000000000000")}, 2},
        {QStringList{QStringLiteral("calcolo-inverso")} + date
             + QStringList{QStringLiteral("--capitale"), QStringLiteral("1"), QStringLiteral("--montante"), QStringLiteral("1.000.000.000.000,00")}, 2},
    };
    for (const Caso& c : casi) {
        const auto [codice, errori] = esegui(c.argomenti);
        EXPECT_EQ(codice, c.esito) << qPrintable(c.argomenti.join(QLatin1Char(' '))) << "\n" << qPrintable(errori);
        // The text is checked too, so a refusal for another reason, such as an archive that cannot
        // be read, does not pass.
        if (c.esito == 1)
            EXPECT_TRUE(errori.contains(QStringLiteral("supera l'importo massimo gestito"))) << qPrintable(errori);
        if (c.esito == 2) {
            // The message must come first on standard error. The comparison stops at the dashes,
            // so it holds for both --capitale and --montante.
            EXPECT_TRUE(errori.startsWith(QStringLiteral("corvatto-calc: importo non valido per --"))) << qPrintable(errori);
        }
    }
}

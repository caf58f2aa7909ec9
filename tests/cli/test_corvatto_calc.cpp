// corvatto-calc as a user runs it: a real process over archives in temporary folders.
#include "support/ArchivioTemporaneo.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Readable texts in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
// gtest finds PrintTo by argument-dependent lookup, so the overload has to sit in the namespace of
// QString. That is what the two Qt macros provide when Qt itself is built inside a namespace.
QT_END_NAMESPACE

namespace {

// Outcome of one run. The tests below expect 0 for a finished calculation, 1 when the data or a
// question stops it and 2 for a malformed command line.
struct Esito {
    // Stays -1 when the process did not start, ran out of time or crashed, so such a run cannot
    // match any of the codes expected here.
    int codice = -1;
    QString uscita;
    QString errori;
};

// Arguments go to the process as a list, with no shell between, so spaces, € signs and empty
// strings need no quoting. The second parameter lets a test run a copy of the program from another
// folder.
Esito esegui(const QStringList& argomenti, const QString& programma = QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"))
{
    QProcess p;
    p.start(programma, argomenti);
    // False both when the program cannot start and after 60 seconds. The default Esito then fails
    // the caller's check on the code, and the QProcess destructor kills a process that is still
    // running.
    if (!p.waitForFinished(60000))
        return {};
    // exitCode() means something only after a normal exit, hence the -1 for a crash. Both streams
    // are decoded as UTF-8 because the expected texts hold € and accented letters.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The whole of standard output must be one JSON document: a stray line before or after it is a
// parse error. Warnings therefore have to stay on the error stream.
QJsonObject jsonDi(const Esito& e)
{
    QJsonParseError errore;
    const QJsonDocument d = QJsonDocument::fromJson(e.uscita.toUtf8(), &errore);
    // EXPECT and not ASSERT, since the fatal form can only be used in functions returning void.
    // After a parse error the caller gets an empty object, whose missing keys read as 0 or as
    // empty strings.
    EXPECT_EQ(errore.error, QJsonParseError::NoError) << qPrintable(e.uscita);
    return d.object();
}

// gtest builds a new fixture object for each test, so every TEST_F works on its own temporary
// archive and no test sees what another one left.
class CalcolatriceTest : public ::testing::Test {
protected:
    // Puts --archivio and its path ahead of the caller's arguments, so the global option comes
    // before the command name. An empty list still reaches the program as these two arguments.
    Esito calc(QStringList argomenti) { return esegui(QStringList{QStringLiteral("--archivio"), a.percorso()} + argomenti); }
    ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
};

}  // namespace

TEST_F(CalcolatriceTest, RivalutazioneTestoConDidascalieDellaFinestra)
{
    // ISTAT: 119.5 / 186.9 x 4.72923054 = 3.02377 -> 3.024 on 10,000.00.
    const Esito e = calc({QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"), QStringLiteral("15/03/1985"),
                          QStringLiteral("--scadenza"), QStringLiteral("15/06/2024"), QStringLiteral("--capitale"),
                          QStringLiteral("10.000,00")});
    // The code is checked first, with the error stream as message, so that a refusal shows its
    // reason before the text comparison fails.
    EXPECT_EQ(e.codice, 0) << qPrintable(e.errori);
    // The coefficient is rounded to three decimals before it multiplies the capital: 10,000 x
    // 3.024 = 30,240.00, where the unrounded 3.02377 would give 30,237.70. The comparison is
    // exact, so labels, column widths, decimals and line order are all part of what is fixed here.
    EXPECT_EQ(e.uscita, QStringLiteral("Rivalutazione                   € 20.240,00\n"
                                       "Capitale Rivalutato             € 30.240,00\n"
                                       "Indice di Marzo 1985                 186,90\n"
                                       "Indice di Giugno 2024                119,50\n"
                                       "Coefficiente di raccordo:        4,72923054\n"
                                       "Coefficiente di rivalutazione:        3,024\n"));
    EXPECT_TRUE(e.errori.isEmpty());
}

TEST_F(CalcolatriceTest, InteresseLegaleConTabellaDeiPeriodi)
{
    // Yearly compounding over five whole years, each with its own rate. The capital is written
    // without separators here and with them in the test above: both forms are accepted.
    const Esito e = calc({QStringLiteral("interesse-legale"), QStringLiteral("--decorrenza"), QStringLiteral("31/12/2019"),
                          QStringLiteral("--scadenza"), QStringLiteral("31/12/2024"), QStringLiteral("--capitale"),
                          QStringLiteral("10000"), QStringLiteral("--anatocismo"), QStringLiteral("annuale")});
    EXPECT_EQ(e.codice, 0) << qPrintable(e.errori);
    // Days exclude the start date and the divisor stays 365 in leap years: 10,000 x 0.05 % x 366 /
    // 365 = 5.01. Each row's interest is rounded to cents and then added to the next capital,
    // 10,005.01 and so on. The five rounded amounts add up to 904.31, the total in the first line.
    EXPECT_EQ(e.uscita, QStringLiteral("Interessi                € 904,31\n"
                                       "Capitale + Interessi  € 10.904,31\n"
                                       "\n"
                                       "Decorrenza    Scadenza  Tasso  DiffGGDate   Capitale  Interesse\n"
                                       "31/12/2019  31/12/2020   0,05         366  10.000,00       5,01\n"
                                       "31/12/2020  31/12/2021   0,01         365  10.005,01       1,00\n"
                                       "31/12/2021  31/12/2022   1,25         365  10.006,01     125,08\n"
                                       "31/12/2022  31/12/2023   5,00         365  10.131,09     506,55\n"
                                       "31/12/2023  31/12/2024   2,50         366  10.637,64     266,67\n"));
}

TEST_F(CalcolatriceTest, JsonConLeChiaviDeiRisultatiEIlDettaglio)
{
    // The dot groups thousands, so "1.000" is one thousand and not one.
    const Esito e = calc({QStringLiteral("--json"), QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"),
                          QStringLiteral("01/01/1947"), QStringLiteral("--scadenza"), QStringLiteral("30/09/2026"),
                          QStringLiteral("--capitale"), QStringLiteral("1.000"), QStringLiteral("--interessi"),
                          QStringLiteral("mensile")});
    ASSERT_EQ(e.codice, 0) << qPrintable(e.errori);
    const QJsonObject o = jsonDi(e);
    QStringList chiavi = o.keys();
    chiavi.sort();
    QStringList attese{QStringLiteral("CapitaleRivalutato"), QStringLiteral("Rivalutazione"), QStringLiteral("Interesse"),
                       QStringLiteral("MaggiorDanno"), QStringLiteral("TassoInteresseInverso"),
                       QStringLiteral("CoefficienteDiRaccordo"), QStringLiteral("CoefficienteDiRivalutazione"),
                       QStringLiteral("IndiceMeseDecorrenza"), QStringLiteral("IndiceMeseScadenza"),
                       QStringLiteral("MessaggioIndiceMinimo"), QStringLiteral("MessaggioIndiceMassimo"),
                       QStringLiteral("dettaglio")};
    attese.sort();
    // Both lists are sorted, so the order does not matter, but the set must match exactly: adding,
    // renaming or dropping a key in the output breaks this line.
    EXPECT_EQ(chiavi, attese);
    // The same figures as the engine test on the real archive.
    EXPECT_DOUBLE_EQ(o[QStringLiteral("CapitaleRivalutato")].toDouble(), 122112.17);
    // The revalued capital of the JSON result includes the interest: 1,000 x 61.227 = 61,227, plus
    // 60,885.17 makes the 122,112.17 above. The revaluation alone is 61,227 - 1,000 = 60,227.
    EXPECT_DOUBLE_EQ(o[QStringLiteral("Interesse")].toDouble(), 60885.17);
    EXPECT_DOUBLE_EQ(o[QStringLiteral("Rivalutazione")].toDouble(), 60227.0);
    EXPECT_DOUBLE_EQ(o[QStringLiteral("CoefficienteDiRivalutazione")].toDouble(), 61.227);
    // A missing key would also read as an empty string. The key comparison above is what proves
    // that the message is present and empty.
    EXPECT_EQ(o[QStringLiteral("MessaggioIndiceMinimo")].toString(), QString());
    const QJsonArray righe = o[QStringLiteral("dettaglio")].toArray();
    // January 1947 to September 2026 is 79 x 12 + 9 = 957 months, and the split December adds one
    // row. It is an ASSERT because the rows at 956 and 957 are read below.
    ASSERT_EQ(righe.size(), 958);   // December 1990 in its two segments
    const QJsonObject prima = righe[0].toObject();
    EXPECT_EQ(prima.keys().size(), 15);
    EXPECT_DOUBLE_EQ(prima[QStringLiteral("CoefficienteDiRaccordo")].toDouble(), 1.0);
    // The last row carries the whole chain from 1947, 1992 factor included, as the result.
    EXPECT_DOUBLE_EQ(righe[957].toObject()[QStringLiteral("CoefficienteDiRaccordo")].toDouble(),
                     o[QStringLiteral("CoefficienteDiRaccordo")].toDouble());
    EXPECT_EQ(prima[QStringLiteral("Decorrenza")].toString(), QStringLiteral("01/01/1947"));
    EXPECT_EQ(prima[QStringLiteral("Scadenza")].toString(), QStringLiteral("31/01/1947"));
    EXPECT_EQ(prima[QStringLiteral("DescrizioneDecorrenza")].toString(), QStringLiteral("1/1947"));
    // From the 1st to the 31st is 30 days, the start date being excluded. The interest on the next
    // line agrees with 1,000 x 5 % x 30 / 365 = 4.11.
    EXPECT_EQ(prima[QStringLiteral("DiffGGDate")].toInt(), 30);
    EXPECT_DOUBLE_EQ(prima[QStringLiteral("Interesse")].toDouble(), 4.11);
    // Next to last row, August 2026. The split December 1990 moves every later month on by one
    // position, so a change to the splitting shifts this index too.
    EXPECT_DOUBLE_EQ(righe[956].toObject()[QStringLiteral("Rivalutazione")].toDouble(), 352.0);
}

TEST_F(CalcolatriceTest, CalcoloInversoELire)
{
    // Inverse calculation: the rate that turns 1,000 into 1,100 in one year with quarterly
    // compounding. 4 x (1.1^(1/4) - 1) = 0.09645, printed as 9,645 %.
    Esito e = calc({QStringLiteral("calcolo-inverso"), QStringLiteral("--decorrenza"), QStringLiteral("01/01/2001"),
                    QStringLiteral("--scadenza"), QStringLiteral("01/01/2002"), QStringLiteral("--capitale"),
                    QStringLiteral("1000"), QStringLiteral("--montante"), QStringLiteral("1.100"), QStringLiteral("--anatocismo"),
                    QStringLiteral("trimestrale")});
    EXPECT_EQ(e.codice, 0);
    EXPECT_EQ(e.uscita, QStringLiteral("Tasso di interesse medio  9,645 %\n"));
    e = calc({QStringLiteral("--lire"), QStringLiteral("--json"), QStringLiteral("interesse-legale"), QStringLiteral("--decorrenza"),
              QStringLiteral("31/12/2000"), QStringLiteral("--scadenza"), QStringLiteral("31/12/2001"), QStringLiteral("--capitale"),
              QStringLiteral("1.936.270")});
    ASSERT_EQ(e.codice, 0) << qPrintable(e.errori);
    // 1,936,270 x 3.5 % = 67,769.45 -> 67,769 lire.
    EXPECT_DOUBLE_EQ(jsonDi(e)[QStringLiteral("Interesse")].toDouble(), 67769.0);
    e = calc({QStringLiteral("--lire"), QStringLiteral("interesse-legale"), QStringLiteral("--decorrenza"),
              QStringLiteral("31/12/2000"), QStringLiteral("--scadenza"), QStringLiteral("31/12/2001"), QStringLiteral("--capitale"),
              QStringLiteral("1000,50")});
    // Decimals in a lire amount count as a malformed argument, so the code is 2 and not the 1 of a
    // value refused by the checks.
    EXPECT_EQ(e.codice, 2) << "le lire non hanno decimali";
}

// Each case has one or more wrong inputs and names the single message that must win. The first two
// fix the order: start date, then capital, then end date. Moving a check in the program changes
// which message the user sees.
TEST_F(CalcolatriceTest, ControlliNellOrdineDellaFinestra)
{
    struct Caso {
        const char* nome;
        QStringList argomenti;
        // The complete error stream: a heading line, the text and the final newline. The question
        // about devaluation has no heading of its own.
        QString messaggio;
    };
    const QString d = QStringLiteral("--decorrenza"), s = QStringLiteral("--scadenza"), c = QStringLiteral("--capitale");
    // In the first case all three inputs are wrong and only the start date is reported. In the
    // second the start date is good, so the zero capital is reported although the end date is
    // still unreadable. The years 1899 and 2100 are both refused, even though the dates exist in
    // the calendar. Reversed dates are an error for interest, but for revaluation they lead to the
    // devaluation question.
    const Caso casi[] = {
        {"decorrenza prima del capitale", {QStringLiteral("rivalutazione"), d, QStringLiteral("31/02/2001"), s, QStringLiteral("x"), c, QStringLiteral("0")},
         QStringLiteral("Applicazione Corvatto\nData Decorrenza non valida.\n")},
        {"capitale prima della scadenza", {QStringLiteral("rivalutazione"), d, QStringLiteral("01/01/2001"), s, QStringLiteral("x"), c, QStringLiteral("0")},
         QStringLiteral("Applicazione Corvatto\nInserire un importo valido.\n")},
        {"anno 2100", {QStringLiteral("interesse-legale"), d, QStringLiteral("01/01/2001"), s, QStringLiteral("01/01/2100"), c, QStringLiteral("5")},
         QStringLiteral("Applicazione Corvatto\nData Scadenza non valida.\n")},
        {"anno 1899", {QStringLiteral("interesse-legale"), d, QStringLiteral("15/06/1899"), s, QStringLiteral("01/01/2001"), c, QStringLiteral("5")},
         QStringLiteral("Applicazione Corvatto\nData Decorrenza non valida.\n")},
        {"date invertite negli interessi", {QStringLiteral("interesse-legale"), d, QStringLiteral("02/01/2001"), s, QStringLiteral("01/01/2001"), c, QStringLiteral("5")},
         QStringLiteral("Attenzione !!!\nLa Data di Decorrenza non può essere maggiore della Data di Scadenza.\n")},
        {"devalutazione non accettata", {QStringLiteral("rivalutazione"), d, QStringLiteral("02/01/2001"), s, QStringLiteral("01/01/2000"), c, QStringLiteral("5")},
         QStringLiteral("Attenzione le date inserite non permettono il calcolo della rivalutazione.\nSi vuole effettuare una devalutazione?\n")},
        {"devalutazione con interessi", {QStringLiteral("rivalutazione"), d, QStringLiteral("02/01/2001"), s, QStringLiteral("01/01/2000"), c, QStringLiteral("5"),
                                         QStringLiteral("--devalutazione"), QStringLiteral("--interessi"), QStringLiteral("mensile")},
         QStringLiteral("Attenzione !!!\nNon è possibile effettuare la devalutazione con il relativo calcolo degli interessi.\n")},
        {"montante nullo", {QStringLiteral("calcolo-inverso"), d, QStringLiteral("01/01/2001"), s, QStringLiteral("01/01/2002"), c, QStringLiteral("5"),
                            QStringLiteral("--montante"), QStringLiteral("0")},
         QStringLiteral("Applicazione Corvatto\nInserire il montante.\n")},
        {"capitale negativo nell'inverso", {QStringLiteral("calcolo-inverso"), d, QStringLiteral("01/01/2001"), s, QStringLiteral("01/01/2002"), c, QStringLiteral("-5"),
                                            QStringLiteral("--montante"), QStringLiteral("10")},
         QStringLiteral("Applicazione Corvatto\nInserire un importo valido.\n")},
        {"tasso fisso nullo", {QStringLiteral("rivalutazione"), d, QStringLiteral("01/01/2001"), s, QStringLiteral("01/01/2002"), c, QStringLiteral("5"),
                               QStringLiteral("--interessi"), QStringLiteral("annuale"), QStringLiteral("--tasso-imposto"), QStringLiteral("0")},
         QStringLiteral("Applicazione Corvatto\nInserire il Tasso Fisso.\n")},
    };
    // Non-fatal checks let the loop go through all the cases, and the case name in the message
    // tells which one failed.
    for (const Caso& k : casi) {
        const Esito e = calc(k.argomenti);
        EXPECT_EQ(e.codice, 1) << k.nome;
        EXPECT_EQ(e.errori, k.messaggio) << k.nome;
        // A refused calculation must leave standard output empty, so that a script reading it
        // never takes a partial result for a good one.
        EXPECT_TRUE(e.uscita.isEmpty()) << k.nome;
    }
}

TEST_F(CalcolatriceTest, DevalutazioneAccettataEDateUguali)
{
    // The start date is later than the end date, and --devalutazione accepts in advance the
    // question that otherwise ends the run with code 1.
    Esito e = calc({QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"), QStringLiteral("15/01/2026"),
                    QStringLiteral("--scadenza"), QStringLiteral("15/01/2009"), QStringLiteral("--capitale"), QStringLiteral("1336"),
                    QStringLiteral("--devalutazione")});
    ASSERT_EQ(e.codice, 0) << qPrintable(e.errori);
    // 1336 / 1.336 (the ISTAT coefficient from January 2009 to January 2026)
    EXPECT_TRUE(e.uscita.startsWith(QStringLiteral("Rivalutazione                    € -336,00\n"
                                                   "Capitale Rivalutato             € 1.000,00\n")))
        << qPrintable(e.uscita);
    // Equal dates are the boundary of the order check: only a start date after the end date is
    // refused. Just the exit code is checked here, not the figures.
    e = calc({QStringLiteral("interesse-legale"), QStringLiteral("--decorrenza"), QStringLiteral("15/01/2009"),
              QStringLiteral("--scadenza"), QStringLiteral("15/01/2009"), QStringLiteral("--capitale"), QStringLiteral("1000")});
    EXPECT_EQ(e.codice, 0) << "date uguali passano i controlli";
}

TEST_F(CalcolatriceTest, DomandeDelCalcoloNoSalvoSi)
{
    // --json stands first on purpose, because the last run of this test drops it with mid(1) to
    // get the text output.
    const QStringList argomenti{QStringLiteral("--json"), QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"),
                                QStringLiteral("15/01/2026"), QStringLiteral("--scadenza"), QStringLiteral("15/12/2026"),
                                QStringLiteral("--capitale"), QStringLiteral("1000")};
    const QString domanda = QStringLiteral("Indice ISTAT della Scadenza non presente in archivio.\n"
                                           "Si vuole effettuare il calcolo con l'Indice ISTAT Costo Vita di Settembre 2026?\n");
    // No index for December 2026 is in the archive, so the program has to ask. Without --si the
    // answer counts as no: the question goes to the error stream, nothing is calculated and the
    // code is 1.
    Esito e = calc(argomenti);
    EXPECT_EQ(e.codice, 1);
    EXPECT_EQ(e.errori, domanda);
    EXPECT_TRUE(e.uscita.isEmpty());
    e = calc(QStringList{QStringLiteral("--si")} + argomenti);
    ASSERT_EQ(e.codice, 0);
    // With --si the question is still written, so the user can see what was accepted. It goes to
    // the error stream and leaves the JSON readable.
    EXPECT_EQ(e.errori, domanda);
    const QJsonObject o = jsonDi(e);
    EXPECT_EQ(o[QStringLiteral("MessaggioIndiceMassimo")].toString(),
              QStringLiteral("calcolo con l'Indice ISTAT Costo Vita di Settembre 2026"));
    EXPECT_DOUBLE_EQ(o[QStringLiteral("IndiceMeseScadenza")].toDouble(), 104.3);
    // 104.3 / 100.4 = 1.03884 -> 1.039
    EXPECT_DOUBLE_EQ(o[QStringLiteral("CapitaleRivalutato")].toDouble(), 1039.0);
    e = calc(QStringList{QStringLiteral("--si")} + argomenti.mid(1));
    // The text output keeps the month that was asked for, December, and marks it with (**). The
    // note with the same mark closes the output and names September, the month whose index was
    // really used.
    EXPECT_TRUE(e.uscita.contains(QStringLiteral("(**) Indice di Dicembre 2026")));
    EXPECT_TRUE(e.uscita.endsWith(QStringLiteral("(**) calcolo con l'Indice ISTAT Costo Vita di Settembre 2026\n")));
}

TEST_F(CalcolatriceTest, InteresseConvenzionaleTipoTassoFissoEDopo2012)
{
    // Every run below appends its options to this list, after the command and its dates. The
    // period has 366 days, which explains the amounts slightly above a plain year's interest.
    const QStringList base{QStringLiteral("--json"), QStringLiteral("interesse-convenzionale"), QStringLiteral("--decorrenza"),
                           QStringLiteral("31/12/2023"), QStringLiteral("--scadenza"), QStringLiteral("31/12/2024"),
                           QStringLiteral("--capitale"), QStringLiteral("1000")};
    // Default: the fixed-rate type at 5,00 %: 366 x 1000 x 5 % / 365 = 50.14.
    Esito e = calc(base);
    ASSERT_EQ(e.codice, 0) << qPrintable(e.errori);
    EXPECT_DOUBLE_EQ(jsonDi(e)[QStringLiteral("Interesse")].toDouble(), 50.14);
    e = calc(base + QStringList{QStringLiteral("--tasso-fisso"), QStringLiteral("7,25")});
    // 366 x 1000 x 7.25 % / 365 = 72.70, so the given rate replaces the default 5,00.
    EXPECT_DOUBLE_EQ(jsonDi(e)[QStringLiteral("Interesse")].toDouble(), 72.70);
    // Late payment up to 2012: 11.50 % then 11.25 %; after 2012 one point more.
    e = calc(base + QStringList{QStringLiteral("--tipo"), QStringLiteral("MORATORI")});
    QJsonArray righe = jsonDi(e)[QStringLiteral("dettaglio")].toArray();
    // Two rows because the rate changes once within the period. The size is asserted before the
    // first row is read.
    ASSERT_EQ(righe.size(), 2);
    EXPECT_DOUBLE_EQ(righe[0].toObject()[QStringLiteral("Tasso")].toDouble(), 11.5);
    // The short lower-case form picks the same type as "MORATORI" above: 12.5 is its first rate of
    // 11.5 plus the extra point.
    e = calc(base + QStringList{QStringLiteral("--tipo"), QStringLiteral("mor"), QStringLiteral("--dopo-2012")});
    righe = jsonDi(e)[QStringLiteral("dettaglio")].toArray();
    ASSERT_EQ(righe.size(), 2);
    EXPECT_DOUBLE_EQ(righe[0].toObject()[QStringLiteral("Tasso")].toDouble(), 12.5);
    // Asking for the rule after 2012 together with the fixed-rate type is a usage error.
    e = calc(base + QStringList{QStringLiteral("--tipo"), QStringLiteral("Tasso F"), QStringLiteral("--dopo-2012")});
    EXPECT_EQ(e.codice, 2);
    e = calc(base + QStringList{QStringLiteral("--tipo"), QStringLiteral("Interesse Legale")});
    EXPECT_EQ(e.codice, 2) << "il tasso legale non è una tipologia selezionabile";
    // The error text also has to name a type that can be chosen, so the user can correct the
    // option from the message alone.
    EXPECT_TRUE(e.errori.contains(QStringLiteral("BCE - Rifinanziamento principale")));
}

TEST_F(CalcolatriceTest, ScalaMobileEMaggiorDannoMostranoGliAvvisi)
{
    const Esito e = calc({QStringLiteral("interesse-legale"), QStringLiteral("--decorrenza"), QStringLiteral("31/12/2009"),
                          QStringLiteral("--scadenza"), QStringLiteral("31/12/2024"), QStringLiteral("--capitale"),
                          QStringLiteral("1000"), QStringLiteral("--maggior-danno"), QStringLiteral("scala-mobile")});
    ASSERT_EQ(e.codice, 0);
    // Here the same heading that goes with a refusal elsewhere introduces two warnings: the
    // calculation goes on and the code stays 0. Callers must therefore judge by the exit code and
    // not by an empty error stream.
    EXPECT_EQ(e.errori.count(QStringLiteral("Attenzione !!!\n")), 2);
    EXPECT_TRUE(e.uscita.contains(QStringLiteral("Maggior Danno")));
    EXPECT_TRUE(e.uscita.contains(QStringLiteral("Capitale+Interessi+Maggior Danno")));
}

// Mistakes in the command line itself, as opposed to values refused by the checks: code 2 and the
// usage text on the error stream.
TEST_F(CalcolatriceTest, UsoErrato)
{
    const QString d = QStringLiteral("--decorrenza"), s = QStringLiteral("--scadenza"), c = QStringLiteral("--capitale");
    const QString d1 = QStringLiteral("01/01/2001"), d2 = QStringLiteral("01/01/2002");
    // The empty list still gets --archivio from calc, so it tests a missing command. Then come an
    // unknown command, a missing capital and options that are not accepted. "1234.56" fails since
    // the dot only groups thousands, 101 exceeds a hundred per cent, "5,12345" has too many
    // decimals, the inverse calculation lacks its --montante, and --anatocismo ends the line
    // without a value.
    const QStringList casi[] = {
        {},
        {QStringLiteral("rivalutare"), d, d1, s, d2, c, QStringLiteral("5")},
        {QStringLiteral("rivalutazione"), d, d1, s, d2},
        {QStringLiteral("rivalutazione"), d, d1, s, d2, c, QStringLiteral("5"), QStringLiteral("--anno"), QStringLiteral("360")},
        {QStringLiteral("rivalutazione"), d, d1, s, d2, c, QStringLiteral("5"), QStringLiteral("--indice"), QStringLiteral("foi")},
        {QStringLiteral("rivalutazione"), d, d1, s, d2, c, QStringLiteral("1234.56")},
        {QStringLiteral("rivalutazione"), d, d1, s, d2, c, QStringLiteral("5"), QStringLiteral("--parziale"), QStringLiteral("101")},
        {QStringLiteral("interesse-convenzionale"), d, d1, s, d2, c, QStringLiteral("5"), QStringLiteral("--tasso-fisso"), QStringLiteral("5,12345")},
        {QStringLiteral("calcolo-inverso"), d, d1, s, d2, c, QStringLiteral("5")},
        {QStringLiteral("interesse-legale"), d, d1, s, d2, c, QStringLiteral("5"), QStringLiteral("--anatocismo")},
    };
    for (const QStringList& argomenti : casi) {
        const Esito e = calc(argomenti);
        EXPECT_EQ(e.codice, 2) << qPrintable(argomenti.join(QLatin1Char(' ')));
        EXPECT_TRUE(e.errori.contains(QStringLiteral("Uso: corvatto-calc"))) << qPrintable(argomenti.join(QLatin1Char(' ')));
    }
    // Help needs no archive, so this calls esegui directly. Being asked for, the usage text goes
    // to standard output with code 0, not to the error stream.
    const Esito aiuto = esegui({QStringLiteral("--help")});
    EXPECT_EQ(aiuto.codice, 0);
    EXPECT_TRUE(aiuto.uscita.startsWith(QStringLiteral("Uso: corvatto-calc")));
}

TEST(Calcolatrice, ParzialeETassoImpostoSuUnArchivioDiProva)
{
    ArchivioTemporaneo a;
    // Round figures chosen by the test instead of the real data, so the expected results can be
    // worked out by hand: from January to March the index goes from 100 to 123.456.
    ASSERT_TRUE(a.esegui(QStringLiteral("INSERT INTO IndicePercentuale (Anno, Mese, Percentuale, CostoVita, ScalaMobile) VALUES "
                                        "(2001, 1, 100, 1, 1), (2001, 3, 123.456, 1, 1), (2001, 12, 130, 1, 1)")));
    const QStringList base{QStringLiteral("--archivio"), a.percorso(), QStringLiteral("--json"), QStringLiteral("rivalutazione"),
                           QStringLiteral("--decorrenza"), QStringLiteral("10/01/2001"), QStringLiteral("--scadenza"),
                           QStringLiteral("20/03/2001"), QStringLiteral("--capitale"), QStringLiteral("1.000,00")};
    Esito e = esegui(base + QStringList{QStringLiteral("--parziale"), QStringLiteral("75")});
    ASSERT_EQ(e.codice, 0) << qPrintable(e.errori);
    // The coefficient 1.23456 is rounded to 1.235 first, then 75 % of the 0.235 increase is taken:
    // 1,000 x 1.17625 = 1,176.25. Without the first rounding it would be 1,175.92, and rounding
    // again after the share would give 1,176.00.
    EXPECT_DOUBLE_EQ(jsonDi(e)[QStringLiteral("CapitaleRivalutato")].toDouble(), 1176.25);
    // Imposed 10 %: months of 2001 split nowhere; January 10 -> 31 is 21 days: 5.75.
    e = esegui(base + QStringList{QStringLiteral("--interessi"), QStringLiteral("annuale"), QStringLiteral("--tasso-imposto"),
                                  QStringLiteral("10")});
    ASSERT_EQ(e.codice, 0) << qPrintable(e.errori);
    const QJsonArray righe = jsonDi(e)[QStringLiteral("dettaglio")].toArray();
    // A single row covers the whole period, 21 days in January, 28 in February and 20 in March.
    // Its interest is worked out on the original 1,000, not on the revalued capital.
    ASSERT_EQ(righe.size(), 1);
    // 69 days x 1000 x 10 % / 365 = 18.90
    EXPECT_DOUBLE_EQ(righe[0].toObject()[QStringLiteral("Interesse")].toDouble(), 18.90);
    EXPECT_DOUBLE_EQ(righe[0].toObject()[QStringLiteral("Tasso")].toDouble(), 10.0);
}

TEST(Calcolatrice, ArchivioMancanteEArchivioDelleImpostazioni)
{
    // The folder is deleted with its content when the test ends, including the program copy and
    // the settings file made below.
    QTemporaryDir dir;
    Esito e = esegui({QStringLiteral("--archivio"), dir.filePath(QStringLiteral("manca.db")), QStringLiteral("interesse-legale"),
                      QStringLiteral("--decorrenza"), QStringLiteral("01/01/2001"), QStringLiteral("--scadenza"),
                      QStringLiteral("01/01/2002"), QStringLiteral("--capitale"), QStringLiteral("5")});
    // The command line is well formed, so a missing archive gives code 1 with its own message and
    // no usage text.
    EXPECT_EQ(e.codice, 1);
    EXPECT_EQ(e.errori, QStringLiteral("File dati non valido o non trovato.\nImpossibile continuare.\n"));

    // Without --archivio the program takes the archive named by corvatto.ini beside it.
    ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
    const QString programma = dir.filePath(QStringLiteral("corvatto-calc"));
    // The program is copied because it looks for corvatto.ini in its own folder: writing one into
    // the build folder would affect other runs. QFile::copy keeps the permissions, so the copy can
    // be executed.
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"), programma));
    QFile ini(dir.filePath(QStringLiteral("corvatto.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[Archivio]\nPercorso=" + a.percorso() + "\n").toUtf8());
    // Closing flushes the buffered text. The program started next could otherwise find an empty or
    // partial settings file.
    ini.close();
    // Calls esegui and not a helper that adds --archivio, since that option would hide whether the
    // settings file is read at all.
    e = esegui({QStringLiteral("--json"), QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"), QStringLiteral("15/01/2009"),
                QStringLiteral("--scadenza"), QStringLiteral("15/01/2026"), QStringLiteral("--capitale"), QStringLiteral("1000")},
               programma);
    ASSERT_EQ(e.codice, 0) << qPrintable(e.errori);
    // 1,000 x 1.336, the coefficient used in the opposite direction by the devaluation test.
    // Getting it proves that the real archive named in the settings was opened.
    EXPECT_DOUBLE_EQ(jsonDi(e)[QStringLiteral("CapitaleRivalutato")].toDouble(), 1336.0);
}

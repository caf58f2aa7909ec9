// corvatto-calc never reports a wrong figure as a success: damaged archives, refusals that
// must say why, results that cannot be written. Real processes on archive copies.
#include "support/ArchivioTemporaneo.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A default-constructed value stands for "no usable result": -1 lies outside the 0 to 255 range of
// exit codes here, so a run that hung or crashed fails both a check for 0 and a check for 1.
struct Esito {
    int codice = -1;
    // Standard output stays as raw bytes because the tests split it into lines and hand it to the
    // JSON parser, while standard error is decoded for searching by message.
    QByteArray uscita;
    QString errori;
};

// CORVATTO_BIN_DIR must be defined by the build as a string literal, since the path is formed by
// joining adjacent literals.
const QString kCalc = QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc");

// Runs the calculator once as a separate process and collects exit code, output and errors. A
// timeout and a failed start both come back as the default Esito, with empty texts, so callers
// should check codice before reading meaning into an empty uscita.
Esito esegui(const QStringList& argomenti, const QByteArray& ingresso = {})
{
    QProcess p;
    p.start(kCalc, argomenti);
    if (!ingresso.isEmpty())
        p.write(ingresso);
    // Signals end of input once the pending bytes are written. A batch run reads requests from
    // here and would otherwise wait for more until the timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(120000))
        return {};
    // exitCode() means something only after a normal exit, so a crash is mapped to -1 instead of a
    // number that might look like a refusal.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            QString::fromUtf8(p.readAllStandardError())};
}

// Valid arguments for a legal interest calculation over 2000-2020. The mode comes first in the
// list, and callers put --archivio in front of it. The capital uses the Italian thousands point:
// "10.000" is ten thousand.
QStringList legale()
{
    return {QStringLiteral("interesse-legale"), QStringLiteral("--decorrenza"), QStringLiteral("01/01/2000"),
            QStringLiteral("--scadenza"), QStringLiteral("31/12/2020"), QStringLiteral("--capitale"), QStringLiteral("10.000")};
}

// Valid arguments for a revaluation. Callers pass their own dates to shorten the period or to
// reverse it; the defaults start in March 1985, the month whose index one of the damage cases
// alters.
QStringList rivalutazione(const QString& da = QStringLiteral("15/03/1985"), const QString& a = QStringLiteral("15/06/2024"))
{
    return {QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"), da, QStringLiteral("--scadenza"), a,
            QStringLiteral("--capitale"), QStringLiteral("10.000")};
}

}  // namespace

// Each case damages its own archive copy with one SQL statement, then runs a calculation that
// depends on the damaged data. The refusal must show in three ways together: exit 1, nothing on
// standard output and the specific reason on standard error.
TEST(RifiutiCalcolatrice, ArchivioDanneggiatoUscita1ConMessaggioMaiCifre)
{
    struct Caso {
        const char* nome;
        QString sql;
        QStringList calcolo;
        const char* messaggio;
    };
    // Monthly interest makes the calculation go through the months between the two dates, so it
    // meets the gap at April 1985, one month after the start.
    const QStringList mensile = rivalutazione(QStringLiteral("15/03/1985"), QStringLiteral("15/06/1987"))
        + QStringList{QStringLiteral("--interessi"), QStringLiteral("mensile")};
    // The damage ranges from an unreadable value to missing data. The 1e-300 case differs: the
    // index is a positive, readable number, but it belongs to the start month, and the result it
    // leads to is refused for its size.
    const Caso casi[] = {
        {"tasso illeggibile", QStringLiteral("INSERT INTO TassoDettaglio (ID_TassoInteresse,Decorrenza,Tasso) VALUES (1,'abc',1)"),
         legale(), "Impossibile leggere la tabella V_TassoLegale"},
        {"coefficienti tolti", QStringLiteral("DROP TABLE IndiceRaccordo"), rivalutazione(),
         "Impossibile leggere la tabella IndiceRaccordo"},
        {"mese mancante", QStringLiteral("DELETE FROM IndicePercentuale WHERE Anno = 1985 AND Mese = 4"), mensile,
         "Indice ISTAT di Aprile 1985 mancante"},
        {"indice quasi nullo", QStringLiteral("UPDATE IndicePercentuale SET Percentuale = 1e-300 WHERE Anno = 1985 AND Mese = 3"),
         rivalutazione() + QStringList{QStringLiteral("--json")}, "supera l'importo massimo"},
        {"nessun indice", QStringLiteral("DELETE FROM IndicePercentuale"), rivalutazione(), "Nessun indice ISTAT"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Built inside the loop so that the damage of one case cannot leak into the next.
        ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
        // This is the archive's own esegui, which runs SQL, not the free function that starts the
        // process. If the damage cannot be applied the whole test stops, because a run on an
        // intact archive would prove nothing.
        ASSERT_TRUE(a.esegui(c.sql));
        // The connection opened for the SQL is closed before the other process opens the same
        // file.
        gfChiudiArchivio();
        const Esito e = esegui(QStringList{QStringLiteral("--archivio"), a.percorso()} + c.calcolo);
        EXPECT_EQ(e.codice, 1);
        // Even a partial figure on standard output could be picked up by a script, so the output
        // has to be empty, with --json too.
        EXPECT_TRUE(e.uscita.isEmpty()) << e.uscita.constData();
        EXPECT_TRUE(e.errori.contains(QString::fromUtf8(c.messaggio))) << qPrintable(e.errori);
    }
}

// Here the archive is intact and the arguments alone cause the refusal, so one copy serves all the
// cases.
TEST(RifiutiCalcolatrice, OgniRifiutoDiceIlPerche)
{
    ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
    gfChiudiArchivio();
    const QStringList archivio{QStringLiteral("--archivio"), a.percorso()};
    struct Caso {
        QStringList argomenti;
        const char* messaggio;
    };
    const Caso casi[] = {
        {{QStringLiteral("calcolo-inverso"), QStringLiteral("--decorrenza"), QStringLiteral("01/01/2020"), QStringLiteral("--scadenza"),
          QStringLiteral("01/01/2020"), QStringLiteral("--capitale"), QStringLiteral("1.000"), QStringLiteral("--montante"),
          QStringLiteral("2.000")},
         "la Scadenza deve essere successiva"},
        {{QStringLiteral("calcolo-inverso"), QStringLiteral("--decorrenza"), QStringLiteral("01/01/2020"), QStringLiteral("--scadenza"),
          QStringLiteral("02/01/2020"), QStringLiteral("--capitale"), QStringLiteral("0,01"), QStringLiteral("--montante"),
          QStringLiteral("999.999.999.999,99"), QStringLiteral("--anatocismo"), QStringLiteral("annuale")},
         "Il tasso medio non è calcolabile"},
        {rivalutazione(QStringLiteral("15/06/2024"), QStringLiteral("15/03/1985")) + QStringList{QStringLiteral("--interessi"), QStringLiteral("mensile")},
         "Non è possibile effettuare la devalutazione"},
    };
    for (const Caso& c : casi) {
        const Esito e = esegui(archivio + c.argomenti);
        EXPECT_EQ(e.codice, 1) << qPrintable(c.argomenti.join(' '));
        EXPECT_TRUE(e.uscita.isEmpty());
        EXPECT_TRUE(e.errori.contains(QString::fromUtf8(c.messaggio))) << qPrintable(e.errori);
    }
}

// A calculation that succeeds but whose figures never reach the reader must end like a failure.
// Both halves use the same valid arguments, so the exit code can be put down to the output
// channel.
TEST(RifiutiCalcolatrice, RisultatiNonScrittiNonSonoUnSuccesso)
{
    ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
    gfChiudiArchivio();
    const QStringList argomenti = QStringList{QStringLiteral("--archivio"), a.percorso()} + legale();

    // A full disk.
    QProcess pieno;
    // On Linux, writes to /dev/full fail with "no space left on device", which imitates a full
    // disk without filling one.
    pieno.setStandardOutputFile(QStringLiteral("/dev/full"));
    pieno.start(kCalc, argomenti);
    ASSERT_TRUE(pieno.waitForFinished(60000));
    // Checked apart from the code: the program has to notice the failed write and end by itself,
    // not be killed by a signal.
    EXPECT_EQ(pieno.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(pieno.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(pieno.readAllStandardError()).contains(QStringLiteral("impossibile scrivere i risultati")));

    // A closed standard output.
    QStringList comando{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" >&-"), kCalc};
    QProcess chiuso;
    // After -c the shell takes the next word as $0 and the rest as $@, so $0 is the calculator and
    // $@ its arguments, quoted to keep spaces intact. The >&- closes descriptor 1, and exec
    // replaces the shell, so the exit code read below is the calculator's own.
    chiuso.start(QStringLiteral("/bin/sh"), comando + argomenti);
    ASSERT_TRUE(chiuso.waitForFinished(60000));
    EXPECT_EQ(chiuso.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(chiuso.readAllStandardError()).contains(QStringLiteral("impossibile scrivere i risultati")));
}

// Batch mode answers on standard output even for refused lines, unlike a single run, so a caller
// can pair answers with requests by position.
TEST(CalcolatriceInSerie, UnaRispostaPerRigaInOrdine)
{
    ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
    gfChiudiArchivio();
    // Six lines go in: two good ones, one that is not JSON, one with 31 February, an empty one,
    // and a good one with more options. The empty line gets no answer, hence the five expected
    // below.
    const QByteArray richieste =
        "{\"modo\": \"rivalutazione\", \"decorrenza\": \"15/03/1985\", \"scadenza\": \"15/06/2024\", \"capitale\": \"10.000,00\"}\n"
        "{\"modo\": \"interesse-legale\", \"decorrenza\": \"31/12/2001\", \"scadenza\": \"31/12/2002\", \"capitale\": 1234.5}\n"
        "non json\n"
        "{\"modo\": \"interesse-legale\", \"decorrenza\": \"31/02/2020\", \"scadenza\": \"31/12/2020\", \"capitale\": \"1\"}\n"
        "\n"
        "{\"modo\": \"rivalutazione\", \"decorrenza\": \"15/03/1985\", \"scadenza\": \"15/06/2024\", \"capitale\": \"10.000\", "
        "\"lire\": true, \"interessi\": \"annuale\"}\n";
    const Esito e = esegui({QStringLiteral("--archivio"), a.percorso(), QStringLiteral("--batch")}, richieste);
    // Refused lines make the whole run end with 1, although the good lines before and after them
    // are still calculated.
    EXPECT_EQ(e.codice, 1) << "una riga rifiutata";
    // Without trimmed() the final line end would add an empty sixth element after the split.
    const QList<QByteArray> righe = e.uscita.trimmed().split('\n');
    // Must be an ASSERT: the checks below index up to o[4].
    ASSERT_EQ(righe.size(), 5) << e.uscita.constData();
    QVector<QJsonObject> o;
    // Parsing line by line proves that an answer never spreads over several lines.
    for (const QByteArray& r : righe) {
        QJsonParseError errore;
        o.push_back(QJsonDocument::fromJson(r, &errore).object());
        EXPECT_EQ(errore.error, QJsonParseError::NoError) << r.constData();
    }
    // 10.000,00 at a coefficient of 3.024 gives 30240.
    EXPECT_EQ(o[0].value(QStringLiteral("CapitaleRivalutato")).toDouble(), 30240.0);
    // One full year at 3 % on 1234.5 is 37.035, rounded to 37.04. The capital is a JSON number
    // here and a string in the other requests; both forms are accepted.
    EXPECT_EQ(o[1].value(QStringLiteral("Interesse")).toDouble(), 37.04);
    EXPECT_EQ(o[2].value(QStringLiteral("errore")).toObject().value(QStringLiteral("numero")).toInt(), 0);
    // A date that does not exist carries its own error number and text, while a line that cannot
    // be parsed carries 0.
    EXPECT_EQ(o[3].value(QStringLiteral("errore")).toObject().value(QStringLiteral("numero")).toInt(), 1100);
    EXPECT_EQ(o[3].value(QStringLiteral("errore")).toObject().value(QStringLiteral("testo")).toString(),
              QStringLiteral("Data Decorrenza non valida."));
    // The total has to equal capital, revaluation and interest added together from the reported
    // figures, without a cent of difference.
    EXPECT_EQ(o[4].value(QStringLiteral("CapitaleRivalutato")).toDouble(),
              o[4].value(QStringLiteral("Rivalutazione")).toDouble() + 10000 + o[4].value(QStringLiteral("Interesse")).toDouble());
    // 40 years, 1990 in two segments (the legal rate changed on 16/12/1990).
    EXPECT_EQ(o[4].value(QStringLiteral("dettaglio")).toArray().size(), 41);
}

TEST(RifiutiCalcolatrice, ValoriNonNumericiInArchivioFermanoIlCalcolo)
{
    // Stored as text or as an infinity, a rate once read as 0 %: interest at 0 with exit 0.
    const struct {
        const char* nome;
        // '2,5' is quoted, so it is stored as text with a decimal comma. 9e999 exceeds the largest
        // double, about 1.8e308, and becomes an infinity.
        const char* valore;
    } casi[] = {{"testo", "'2,5'"}, {"infinito", "9e999"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
        // The view is used to find the legal rate that starts on 2010-01-01, and the table beneath
        // it is updated by ID. That date falls inside the 2000-2020 period of legale(), so the
        // calculation cannot avoid the bad rate.
        ASSERT_TRUE(a.esegui(QStringLiteral("UPDATE TassoDettaglio SET Tasso = %1 WHERE ID_TassoDettaglio IN (SELECT "
                                            "ID_TassoDettaglio FROM V_TassoLegale WHERE Decorrenza = '2010-01-01')")
                                 .arg(QString::fromUtf8(c.valore))));
        gfChiudiArchivio();
        // Both formats are tried because a refusal must not turn into a JSON document on standard
        // output either.
        for (const QStringList& formato : {QStringList{}, QStringList{QStringLiteral("--json")}}) {
            const Esito e = esegui(QStringList{QStringLiteral("--archivio"), a.percorso()} + formato + legale());
            EXPECT_EQ(e.codice, 1);
            EXPECT_TRUE(e.uscita.isEmpty()) << e.uscita.constData();
            EXPECT_TRUE(e.errori.contains(QStringLiteral("Impossibile leggere la tabella V_TassoLegale"))) << qPrintable(e.errori);
            // The message has to name the start date of the bad rate, so that the user can find
            // the row.
            EXPECT_TRUE(e.errori.contains(QStringLiteral("tasso non valido dal 01/01/2010"))) << qPrintable(e.errori);
        }
    }
}

TEST(RifiutiCalcolatrice, FileDanneggiatoNominatoComeDanneggiato)
{
    ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
    gfChiudiArchivio();
    // The page is damaged only after the connection is closed, so the file is altered while this
    // process no longer has it open.
    ASSERT_TRUE(a.danneggiaPagina());
    const Esito e = esegui(QStringList{QStringLiteral("--archivio"), a.percorso()} + legale());
    EXPECT_EQ(e.codice, 1);
    EXPECT_TRUE(e.uscita.isEmpty());
    EXPECT_TRUE(e.errori.contains(QStringLiteral("L'archivio dati %1 è danneggiato").arg(a.percorso()))) << qPrintable(e.errori);

    // A file that is no database at all is still "not valid", not damaged.
    QFile testo(a.percorso());
    // Reuses the same path and replaces the whole content, so the two messages differ because of
    // the file's content alone.
    ASSERT_TRUE(testo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    testo.write(QByteArray(8192, 'x'));
    testo.close();
    const Esito altro = esegui(QStringList{QStringLiteral("--archivio"), a.percorso()} + legale());
    EXPECT_EQ(altro.codice, 1);
    EXPECT_TRUE(altro.errori.contains(QStringLiteral("File dati non valido o non trovato."))) << qPrintable(altro.errori);
    EXPECT_FALSE(altro.errori.contains(QStringLiteral("danneggiato")));
}

// A figure that cannot be calculated must appear as null with a warning, since a zero would read
// as "no further damage". The interest itself is still valid, so the run counts as a success.
TEST(RifiutiCalcolatrice, MaggiorDannoIncalcolabileNullMaiZero)
{
    ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
    gfChiudiArchivio();
    // The end date is years after the last index month: the further damage has no index.
    const QStringList danno{QStringLiteral("interesse-legale"), QStringLiteral("--decorrenza"), QStringLiteral("31/12/2020"),
                            QStringLiteral("--scadenza"), QStringLiteral("31/12/2029"), QStringLiteral("--capitale"),
                            QStringLiteral("10.000"), QStringLiteral("--maggior-danno"), QStringLiteral("costo-vita")};
    // The same request as the arguments above, with the option names as keys without their dashes,
    // so that the single and batch routes can be held to the same answer.
    const QByteArray richiesta = "{\"modo\": \"interesse-legale\", \"decorrenza\": \"31/12/2020\", \"scadenza\": \"31/12/2029\", "
                                 "\"capitale\": \"10.000\", \"maggior-danno\": \"costo-vita\"}\n";
    const Esito json = esegui(QStringList{QStringLiteral("--archivio"), a.percorso(), QStringLiteral("--json")} + danno);
    const Esito serie = esegui({QStringLiteral("--archivio"), a.percorso(), QStringLiteral("--batch")}, richiesta);
    for (const Esito& e : {json, serie}) {
        EXPECT_EQ(e.codice, 0) << qPrintable(e.errori);
        const QJsonObject o = QJsonDocument::fromJson(e.uscita).object();
        // An absent key would yield an undefined value, for which isNull() is false. Checking for
        // the key first makes that failure readable.
        ASSERT_TRUE(o.contains(QStringLiteral("MaggiorDanno"))) << e.uscita.constData();
        EXPECT_TRUE(o.value(QStringLiteral("MaggiorDanno")).isNull());
        for (const char* figura : {"Rivalutazione", "CoefficienteDiRivalutazione", "IndiceMeseScadenza"})
            EXPECT_TRUE(o.value(QString::fromUtf8(figura)).isNull()) << figura;
        const double interesse = o.value(QStringLiteral("Interesse")).toDouble();
        EXPECT_GT(interesse, 0);
        // With the revaluation unknown, the total falls back to capital plus interest.
        EXPECT_DOUBLE_EQ(o.value(QStringLiteral("CapitaleRivalutato")).toDouble(), 10000 + interesse);
        const QJsonArray avvisi = o.value(QStringLiteral("Avvisi")).toArray();
        EXPECT_TRUE(std::any_of(avvisi.begin(), avvisi.end(), [](const QJsonValue& v) {
            return v.toString().startsWith(QStringLiteral("Maggior Danno incalcolabile, Indice non presente in archivio"));
        })) << e.uscita.constData();
    }

    // With the last index accepted in place of the missing one, the further damage is a number.
    const Esito accettato =
        esegui(QStringList{QStringLiteral("--archivio"), a.percorso(), QStringLiteral("--json"), QStringLiteral("--si")} + danno);
    ASSERT_EQ(accettato.codice, 0) << qPrintable(accettato.errori);
    const QJsonObject o = QJsonDocument::fromJson(accettato.uscita).object();
    EXPECT_TRUE(o.value(QStringLiteral("MaggiorDanno")).isDouble());
    EXPECT_TRUE(o.value(QStringLiteral("IndiceMeseScadenza")).toDouble() > 0);
}

// Checks that odd bytes in one line neither shift nor swallow the answers to the others. Good
// requests sit before, between and after the bad lines to reveal any loss of step.
TEST(CalcolatriceInSerie, RigheDiByteQualsiasiOgnunaAlSuoPosto)
{
    ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
    gfChiudiArchivio();
    const QByteArray legale = "{\"modo\": \"interesse-legale\", \"decorrenza\": \"31/12/2001\", \"scadenza\": \"31/12/2002\", "
                              "\"capitale\": 1234.5}";
    // Lines are appended piece by piece because a NUL inside a plain string literal would cut the
    // text short; QByteArray(1, '\0') carries its length.
    QByteArray richieste;
    richieste += legale + '\n';
    richieste += legale + QByteArray(1, '\0') + '\n';                                // a NUL after the request
    richieste += legale + '\n';
    richieste += QByteArray(1, '\0') + '\n';                                         // nothing but a NUL
    richieste += "{\"modo\": \"interesse-legale\xff\", \"decorrenza\": \"31/12/2001\"}\n";   // not UTF-8
    richieste += "\xc3\n";                                                           // a sequence cut short
    // Two MiB of spaces before a well-formed {} mean that the length, not the content, causes the
    // refusal.
    richieste += QByteArray(2 * 1024 * 1024, ' ') + "{}\n";                          // beyond the line limit
    richieste += legale;                                                             // no line end
    const Esito e = esegui({QStringLiteral("--archivio"), a.percorso(), QStringLiteral("--batch")}, richieste);
    EXPECT_EQ(e.codice, 1);
    const QList<QByteArray> righe = e.uscita.trimmed().split('\n');
    ASSERT_EQ(righe.size(), 8) << e.uscita.constData();
    // One entry per input line: nullptr means the line must be calculated, a text must appear in
    // its error message.
    const char* attesi[] = {nullptr, "byte nullo", nullptr, "byte nullo", "UTF-8", "UTF-8", "più lunga", nullptr};
    for (int i = 0; i < 8; ++i) {
        // Numbered from 1 to match the position of the line in the input.
        SCOPED_TRACE(i + 1);
        const QJsonObject o = QJsonDocument::fromJson(righe[i]).object();
        if (!attesi[i]) {
            EXPECT_EQ(o.value(QStringLiteral("Interesse")).toDouble(), 37.04) << righe[i].constData();
            continue;
        }
        const QJsonObject errore = o.value(QStringLiteral("errore")).toObject();
        // The default of -1 keeps a missing number from passing as the expected 0.
        EXPECT_EQ(errore.value(QStringLiteral("numero")).toInt(-1), 0);
        EXPECT_TRUE(errore.value(QStringLiteral("testo")).toString().contains(QString::fromUtf8(attesi[i]))) << righe[i].constData();
    }

    // A run whose only line is a NUL calculated nothing: not a success.
    const Esito nullo = esegui({QStringLiteral("--archivio"), a.percorso(), QStringLiteral("--batch")}, QByteArray("\0\n", 2));
    EXPECT_EQ(nullo.codice, 1);
    // The lone NUL line is answered with an error object, not skipped as an empty line would be.
    EXPECT_TRUE(nullo.uscita.startsWith("{\"errore\"")) << nullo.uscita.constData();
}

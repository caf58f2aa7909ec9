// The calculation of a case file, on rates held in memory so that every figure can be
// checked by hand: interest = capital x rate x days / 36.500, rounded to the cent (half to
// even); a segment "dal a al b" counts b - a days.
//
// Rates of the fixture:
//   legal:                  1 % from 01/01/2014, 2 % from 01/01/2020, 4 % from 01/01/2021
//   late payment after 2012: 8 % from 01/01/2014, 10 % from 01/07/2020, 12 % from 01/01/2021
//   late payment to 2012:   7 % from 01/01/2014
//   a conventional type:    6 % from 01/01/2014

#include "comune/Helpers.h"
#include "dati/ArchivioPratiche.h"
#include "engine/BusinessRoulesManager.h"
#include "engine/CalcoloPratica.h"
#include "engine/FonteDatiMemoria.h"
#include "support/ArchivioTemporaneo.h"
#include "support/DatiInMemoria.h"
#include "support/PresentatoreScript.h"

#include <gtest/gtest.h>

namespace {

// These numbers are type ids, not percentages: in the fixture id 6 carries 7 % and id 9 carries 6
// %. SetUp registers the rates under them and calcola puts the two late-payment ids in each
// request, so both sides have to use the same constants.
constexpr int32_t kMoratori = 7;
constexpr int32_t kMoratoriFino2012 = 6;
constexpr int32_t kConvenzionale = 9;

// Reads an amount in Italian notation, with the dot for thousands and the comma for decimals:
// "12.345,67". It returns a value, so it can't use ASSERT_TRUE; a text that can't be read marks
// the test as failed, prints the text and lets the test go on.
Esatto euro(const char* testo)
{
    Esatto v;
    EXPECT_TRUE(gfLeggiEsatto(QString::fromUtf8(testo), v)) << testo;
    return v;
}

// Unlike euro, this records no failure, because an empty text is used on purpose:
// PraticheRifiutateDiconoPerche passes "" to get a case file without a valid calculation date.
QDate data(const char* testo)
{
    return gfNormalizzaData(QString::fromUtf8(testo));
}

// The braces fill MovimentoPratica by position (date, type, amount, description), so a change in
// the order of its fields has to be carried here, into acconto and into the tests that write a
// movement by hand.
MovimentoPratica credito(const char* giorno, const char* importo, const char* descrizione = "")
{
    return {data(giorno), TipoMovimento::Credito, euro(importo), QString::fromUtf8(descrizione)};
}

MovimentoPratica acconto(const char* giorno, const char* importo, const char* descrizione = "")
{
    return {data(giorno), TipoMovimento::Acconto, euro(importo), QString::fromUtf8(descrizione)};
}

// GoogleTest builds a new object of this class for each TEST_F, so a rate added in one test isn't
// seen by the others.
class CalcoloPraticaTest : public ::testing::Test {
protected:
    // A rate is given only its first day and holds until the next one of the same type. Nothing is
    // in force before 01/01/2014, which SenzaTassoInVigoreAvvisaECalcolaAZero relies on. On
    // 01/07/2020 only the late-payment rate changes, on 01/01/2021 the legal one changes too;
    // moving a date or a rate here alters the hand-computed figures of the tests below.
    void SetUp() override
    {
        fonte.aggiungiTassoLegale(data("01/01/2014"), 1);
        fonte.aggiungiTassoLegale(data("01/01/2020"), 2);
        fonte.aggiungiTassoLegale(data("01/01/2021"), 4);
        fonte.aggiungiTassoDelTipo(kMoratori, data("01/01/2014"), 8);
        fonte.aggiungiTassoDelTipo(kMoratori, data("01/07/2020"), 10);
        fonte.aggiungiTassoDelTipo(kMoratori, data("01/01/2021"), 12);
        fonte.aggiungiTassoDelTipo(kMoratoriFino2012, data("01/01/2014"), 7);
        fonte.aggiungiTassoDelTipo(kConvenzionale, data("01/01/2014"), 6);
    }

    // The late-payment ids are set even when the case file asks for the legal rate, since a
    // judicial claim can move the calculation from the legal to the late-payment rate midway. The
    // case file is copied into the request, so a test can change one option of its own object and
    // calculate again.
    RisultatoPratica calcola(const Pratica& p, bool bisestili = false)
    {
        RichiestaPratica r;
        r.pratica = p;
        r.idMoratori = kMoratori;
        r.idMoratoriFino2012 = kMoratoriFino2012;
        r.anniBisestili366 = bisestili;
        // The request holds a plain pointer to the fixture's member, which outlives the call.
        r.fonte = &fonte;
        return gfCalcolaPratica(r);
    }

    // Sets only what nearly every test needs. Judicial claim, imputation, fixed rate and type id
    // keep the defaults of Pratica, and LeDueImputazioni counts on the default imputation being
    // interest first.
    static Pratica pratica(QVector<MovimentoPratica> movimenti, const char* al,
                           SceltaTassoPratica tasso = SceltaTassoPratica::Legale)
    {
        Pratica p;
        p.nome = QStringLiteral("Prova");
        p.movimenti = std::move(movimenti);
        p.tasso = tasso;
        p.calcoloAl = data(al);
        return p;
    }

    // The result keeps movements and segments mixed in one list. The filter preserves their order,
    // so index 1 of movimenti is the second movement as calculated, whatever segments lie between.
    // The rows are copies, so they can be kept apart from the result.
    static QVector<RigaPratica> righeDel(const RisultatoPratica& r, RigaPratica::Genere genere)
    {
        QVector<RigaPratica> s;
        for (const RigaPratica& riga : r.righe)
            if (riga.genere == genere)
                s << riga;
        return s;
    }
    static QVector<RigaPratica> segmenti(const RisultatoPratica& r) { return righeDel(r, RigaPratica::Genere::Segmento); }
    static QVector<RigaPratica> movimenti(const RisultatoPratica& r) { return righeDel(r, RigaPratica::Genere::Movimento); }

    FonteDatiMemoria fonte;
};

// The totals and the segments (dal, al, giorni, tasso, interessi) of one case.
struct Segmento {
    // The first day isn't counted and the last one is, so where interest runs without a break the
    // al of one segment is the dal of the next. A rate in force from 01/01/2021 therefore shows up
    // in a segment whose dal is 31/12/2020.
    const char* dal;
    const char* al;
    int giorni;
    // Whole percentages only; a case with a fractional rate would need another type here.
    int tasso;
    const char* interessi;
};

struct Caso {
    const char* nome;
    Pratica pratica;
    bool bisestili;
    QVector<Segmento> segmenti;
    const char* capitale;
    const char* maturati;
    const char* pagati;
    const char* residui;
    const char* dovuto;
    const char* eccedenza;
};

}  // namespace

TEST_F(CalcoloPraticaTest, CasiControllatiAMano)
{
    // The claim falls inside the period, at a time when the late-payment rate is 8 %. A single
    // segment of 730 days at 6 % is thus possible only if the claim leaves an agreed rate alone;
    // otherwise there would be a cut on 31/05/2015.
    Pratica convenuto = pratica({credito("31/12/2013", "1.000")}, "31/12/2015", SceltaTassoPratica::TipoArchivio);
    convenuto.idTassoInteresse = kConvenzionale;
    convenuto.descrizioneTipo = QStringLiteral("Tasso contrattuale");
    convenuto.domandaGiudiziale = data("01/06/2015");

    // Used by two cases that differ only in the leap-year option. The rate is fixed, so the cut on
    // 31/12/2020 in the first of them can come only from the change of divisor between 2020 and
    // 2021, not from a rate change.
    Pratica fisso = pratica({credito("30/06/2020", "1.000")}, "30/06/2021", SceltaTassoPratica::Fisso);
    fisso.tassoFisso = 10;

    // Takes the case file by value and returns the changed copy, so that a claim date can be added
    // inside the table's initializer.
    const auto conDomanda = [](Pratica p, const char* domanda) {
        p.domandaGiudiziale = data(domanda);
        return p;
    };

    // Interest is rounded segment by segment and then added, and the claim of 15/03/2020 tells
    // this apart from rounding the sum: 4,05 + 23,67 = 27,72, while 4,0548 + 23,6712 = 27,7260
    // would give 27,73.
    const Caso casi[] = {
        // 1.000 x 2 x 366 / 36.500 = 20,054.. -> 20,05 (2020 has 366 days, divided by 365).
        {"un credito, un anno", pratica({credito("31/12/2019", "1.000")}, "31/12/2020"), false,
         {{"31/12/2019", "31/12/2020", 366, 2, "20,05"}},
         "1.000", "20,05", "0", "20,05", "1.020,05", "0"},
        // Legal rate from 2 % to 4 % on 01/01/2021: the segment ends on 31/12/2020.
        // 1.000 x 2 x 184 / 36.500 = 10,082 -> 10,08; 1.000 x 4 x 181 / 36.500 = 19,835 -> 19,84.
        {"cambio di tasso dentro il periodo", pratica({credito("30/06/2020", "1.000")}, "30/06/2021"), false,
         {{"30/06/2020", "31/12/2020", 184, 2, "10,08"}, {"31/12/2020", "30/06/2021", 181, 4, "19,84"}},
         "1.000", "29,92", "0", "29,92", "1.029,92", "0"},
        // Two credits: 1.000 x 2 x 91 / 36.500 = 4,986 -> 4,99; 3.000 x 2 x 91 / 36.500 = 14,958 -> 14,96.
        {"più crediti", pratica({credito("31/12/2019", "1.000"), credito("31/03/2020", "2.000")}, "30/06/2020"), false,
         {{"31/12/2019", "31/03/2020", 91, 2, "4,99"}, {"31/03/2020", "30/06/2020", 91, 2, "14,96"}},
         "3.000", "19,95", "0", "19,95", "3.019,95", "0"},
        // Art. 1194: 10.000 x 2 x 182 / 36.500 = 99,726 -> 99,73 accrued on 30/06/2020; the
        // payment of 50 goes to the interest and the capital stays 10.000; then
        // 10.000 x 2 x 184 / 36.500 = 100,821 -> 100,82.
        {"acconto minore degli interessi",
         pratica({credito("31/12/2019", "10.000"), acconto("30/06/2020", "50")}, "31/12/2020"), false,
         {{"31/12/2019", "30/06/2020", 182, 2, "99,73"}, {"30/06/2020", "31/12/2020", 184, 2, "100,82"}},
         "10.000", "200,55", "50", "150,55", "10.150,55", "0"},
        // Judicial claim on 15/03/2020 (after 11/12/2014): the legal rate to 14/03, then the
        // late-payment rate. 1.000 x 2 x 74 / 36.500 = 4,054 -> 4,05; 1.000 x 8 x 108 / 36.500 = 23,671 -> 23,67.
        {"domanda giudiziale dopo l'11/12/2014",
         conDomanda(pratica({credito("31/12/2019", "1.000")}, "30/06/2020"), "15/03/2020"), false,
         {{"31/12/2019", "14/03/2020", 74, 2, "4,05"}, {"14/03/2020", "30/06/2020", 108, 8, "23,67"}},
         "1.000", "27,72", "0", "27,72", "1.027,72", "0"},
        // Claim before 11/12/2014: nothing changes. 1.000 x 1 x 365 / 36.500 = 10,00.
        {"domanda giudiziale prima dell'11/12/2014",
         conDomanda(pratica({credito("31/12/2013", "1.000")}, "31/12/2014"), "01/06/2014"), false,
         {{"31/12/2013", "31/12/2014", 365, 1, "10,00"}},
         "1.000", "10", "0", "10", "1.010", "0"},
        // Claim on 01/07/2020, where the late-payment rate also changes: one cut only, on
        // 30/06. 1.000 x 2 x 182 / 36.500 = 9,972 -> 9,97; 1.000 x 10 x 184 / 36.500 = 50,410 -> 50,41.
        {"domanda giudiziale all'inizio di un semestre",
         conDomanda(pratica({credito("31/12/2019", "1.000")}, "31/12/2020"), "01/07/2020"), false,
         {{"31/12/2019", "30/06/2020", 182, 2, "9,97"}, {"30/06/2020", "31/12/2020", 184, 10, "50,41"}},
         "1.000", "60,38", "0", "60,38", "1.060,38", "0"},
        // A conventional rate stays after the claim: 1.000 x 6 x 730 / 36.500 = 120,00.
        {"tasso convenzionale dopo la domanda", convenuto, false,
         {{"31/12/2013", "31/12/2015", 730, 6, "120,00"}},
         "1.000", "120", "0", "120", "1.120", "0"},
        // Leap years on 366: 1.000 x 10 x 184 / 36.600 = 50,273 -> 50,27; 1.000 x 10 x 181 / 36.500 = 49,589 -> 49,59.
        {"anni bisestili divisi per 366", fisso, true,
         {{"30/06/2020", "31/12/2020", 184, 10, "50,27"}, {"31/12/2020", "30/06/2021", 181, 10, "49,59"}},
         "1.000", "99,86", "0", "99,86", "1.099,86", "0"},
        // The same without the option: one segment, 1.000 x 10 x 365 / 36.500 = 100,00.
        {"anni bisestili divisi per 365", fisso, false,
         {{"30/06/2020", "30/06/2021", 365, 10, "100,00"}},
         "1.000", "100", "0", "100", "1.100", "0"},
        // Late payment up to 2012: its own type, 7 %. 1.000 x 7 x 365 / 36.500 = 70,00.
        {"moratori fino al 2012",
         pratica({credito("31/12/2014", "1.000")}, "31/12/2015", SceltaTassoPratica::MoratoriFino2012), false,
         {{"31/12/2014", "31/12/2015", 365, 7, "70,00"}},
         "1.000", "70", "0", "70", "1.070", "0"},
    };

    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const RisultatoPratica r = calcola(c.pratica, c.bisestili);
        // An ASSERT leaves the whole test, so the cases after a refused one aren't run; the EXPECT
        // checks below let the loop continue.
        ASSERT_TRUE(r.esito.riuscito) << r.esito.testo.toStdString();
        const QVector<RigaPratica> s = segmenti(r);
        // Has to come before the loop, which uses one index for both lists and would read past the
        // end of the shorter one.
        ASSERT_EQ(s.size(), c.segmenti.size());
        for (int i = 0; i < s.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(s[i].dal, data(c.segmenti[i].dal));
            EXPECT_EQ(s[i].al, data(c.segmenti[i].al));
            EXPECT_EQ(s[i].giorni, c.segmenti[i].giorni);
            EXPECT_EQ(s[i].tasso, Esatto(c.segmenti[i].tasso));
            // The comparison allows no tolerance: the segment must already hold the amount rounded
            // to the cent.
            EXPECT_EQ(s[i].interessi, euro(c.segmenti[i].interessi));
        }
        EXPECT_EQ(r.capitaleResiduo, euro(c.capitale));
        EXPECT_EQ(r.interessiMaturati, euro(c.maturati));
        EXPECT_EQ(r.interessiPagati, euro(c.pagati));
        EXPECT_EQ(r.interessiResidui, euro(c.residui));
        EXPECT_EQ(r.totaleDovuto, euro(c.dovuto));
        EXPECT_EQ(r.eccedenza, euro(c.eccedenza));
    }
}

// One credit and no payment is the legal-interest mode over the same dates, on the real
// legal rates since 1942, for spans across many rate changes.
TEST(CalcoloPraticaDatiReali, UnCreditoComeInteresseLegale)
{
    FonteDatiMemoria fonte;
    // Real rates replace the fixture's here, which is why this is a plain TEST that builds its own
    // request instead of calling calcola.
    ASSERT_TRUE(gfCaricaDatiReali(fonte));
    // The spans include 29 February (2020 and 2024) and one that starts and ends on the same day,
    // where the calculation must succeed in both modes with equal totals.
    const struct {
        const char* dal;
        const char* al;
        const char* capitale;
    } casi[] = {
        {"15/03/1985", "20/06/2024", "12.345,67"},
        {"31/12/2001", "31/12/2002", "1.234,50"},
        {"28/02/2019", "01/03/2024", "999.999,99"},
        {"10/10/2010", "10/10/2010", "500"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.dal);
        // A new manager for each case, so no periods or totals of the previous one are left in it.
        BusinessRoulesManager legale;
        RichiestaCalcolo q;
        q.scheda = kSchedaInteresseLegale;
        q.decorrenza = data(c.dal);
        q.scadenza = data(c.al);
        q.capitale = euro(c.capitale);
        q.risposte = PoliticaRisposte::SempreNo;
        // Both calculations read the same source, so a difference between them can come only from
        // how they calculate.
        q.fonte = &fonte;
        legale.setRichiesta(q);
        // Elabora must follow setRichiesta and come before Risultato and rstInteresse, which are
        // read below.
        ASSERT_TRUE(legale.Elabora().riuscito);

        // The choice of rate isn't set, so the comparison with the legal-interest mode also
        // depends on the legal rate being the default of Pratica.
        RichiestaPratica r;
        r.pratica.movimenti = {{data(c.dal), TipoMovimento::Credito, euro(c.capitale), QString()}};
        r.pratica.calcoloAl = data(c.al);
        r.fonte = &fonte;
        const RisultatoPratica p = gfCalcolaPratica(r);
        ASSERT_TRUE(p.esito.riuscito) << p.esito.testo.toStdString();
        EXPECT_EQ(p.interessiMaturati, legale.Risultato().interesse);
        EXPECT_EQ(p.totaleDovuto, legale.Risultato().capitaleRivalutato);
        // Period by period: the same cuts and the same rounded interest.
        int k = 0;
        for (const RigaPratica& s : p.righe) {
            if (s.genere != RigaPratica::Genere::Segmento)
                continue;
            // Stops before reading a period that the legal-interest mode doesn't have, if the case
            // file was cut into more segments.
            ASSERT_LT(k, legale.rstInteresse().RecordCount());
            const RigaDettaglio& d = legale.rstInteresse()[k++];
            EXPECT_EQ(s.dal, d.Decorrenza);
            EXPECT_EQ(s.al, d.Scadenza);
            EXPECT_EQ(s.giorni, d.DiffGGDate);
        }
        // The opposite check: without it, periods found only by the legal-interest mode would go
        // unnoticed, because the loop runs over the segments of the case file.
        EXPECT_EQ(k, legale.rstInteresse().RecordCount());
    }
}

// The same payment under both imputations. Credit 10.000 on 31/12/2019, payment 1.000 on
// 30/06/2020 after 99,73 of interest (10.000 x 2 x 182 / 36.500):
//   art. 1194: 99,73 to the interest, 900,27 to the capital -> 9.099,73; then
//              9.099,73 x 2 x 184 / 36.500 = 91,745 -> 91,75; due 9.099,73 + 91,75 = 9.191,48
//   capital first: 1.000 to the capital -> 9.000, 99,73 stays unpaid; then
//              9.000 x 2 x 184 / 36.500 = 90,739 -> 90,74; due 9.000 + 190,47 = 9.190,47
TEST_F(CalcoloPraticaTest, LeDueImputazioni)
{
    Pratica p = pratica({credito("31/12/2019", "10.000"), acconto("30/06/2020", "1.000", "bonifico")}, "31/12/2020");

    // The imputation isn't set, so this run also fixes interest first as the default.
    const RisultatoPratica interessiPrima = calcola(p);
    ASSERT_TRUE(interessiPrima.esito.riuscito);
    // Index 0 is the credit and index 1 the payment; numero counts from 1 in the order entered,
    // hence 2.
    const RigaPratica pagamento = movimenti(interessiPrima)[1];
    EXPECT_EQ(pagamento.numero, 2);
    EXPECT_EQ(pagamento.imputatoInteressi, euro("99,73"));
    EXPECT_EQ(pagamento.imputatoCapitale, euro("900,27"));
    EXPECT_EQ(pagamento.capitaleResiduo, euro("9.099,73"));
    EXPECT_EQ(pagamento.interessiResidui, 0);
    EXPECT_EQ(segmenti(interessiPrima)[1].interessi, euro("91,75"));
    EXPECT_EQ(interessiPrima.interessiPagati, euro("99,73"));
    EXPECT_EQ(interessiPrima.totaleDovuto, euro("9.191,48"));

    // Only the imputation changes, so every difference from the first run is due to it.
    p.imputazione = ImputazionePagamenti::CapitalePrima;
    const RisultatoPratica capitalePrima = calcola(p);
    ASSERT_TRUE(capitalePrima.esito.riuscito);
    const RigaPratica pagamento2 = movimenti(capitalePrima)[1];
    EXPECT_EQ(pagamento2.imputatoInteressi, 0);
    EXPECT_EQ(pagamento2.imputatoCapitale, euro("1.000"));
    EXPECT_EQ(pagamento2.capitaleResiduo, euro("9.000"));
    EXPECT_EQ(pagamento2.interessiResidui, euro("99,73"));
    EXPECT_EQ(segmenti(capitalePrima)[1].interessi, euro("90,74"));
    // The interest left unpaid by the payment is added to that of the second segment without
    // bearing interest itself: 99,73 + 90,74 = 190,47.
    EXPECT_EQ(capitalePrima.interessiResidui, euro("190,47"));
    // Lower than under art. 1194 by 1,01: the capital is smaller by 99,73 for 184 days, and 99,73
    // x 2 x 184 / 36.500 is 1,0055, with the rest coming from the rounding of each segment.
    EXPECT_EQ(capitalePrima.totaleDovuto, euro("9.190,47"));
}

// Two payments and a credit on one day, the credit entered last: the credit comes first,
// then the payments in the order entered. Interest to 31/12/2020 on 1.000: 20,05.
//   credit 200 -> capital 1.200, interest 20,05
//   payment 15 -> 15 to the interest; 5,05 left
//   payment 500 -> 5,05 to the interest, 494,95 to the capital -> 705,05
TEST_F(CalcoloPraticaTest, DuePagamentiNelloStessoGiorno)
{
    // The calculation date is the day of the payments, so no interest runs after them and the
    // final figures are those left by the last payment.
    const RisultatoPratica r = calcola(pratica({credito("31/12/2019", "1.000"), acconto("31/12/2020", "15", "primo"),
                                                acconto("31/12/2020", "500", "secondo"), credito("31/12/2020", "200")},
                                               "31/12/2020"));
    ASSERT_TRUE(r.esito.riuscito);
    const QVector<RigaPratica> m = movimenti(r);
    ASSERT_EQ(m.size(), 4);
    // Rows follow the order of calculation, but numero stays the place in the list as entered: the
    // credit entered fourth is the second row and still says 4. Messages to the user can so point
    // to the movement they typed.
    EXPECT_EQ(m[1].numero, 4);
    EXPECT_EQ(m[1].capitaleResiduo, euro("1.200"));
    EXPECT_EQ(m[2].numero, 2);
    EXPECT_EQ(m[2].imputatoInteressi, euro("15"));
    EXPECT_EQ(m[2].interessiResidui, euro("5,05"));
    EXPECT_EQ(m[3].numero, 3);
    EXPECT_EQ(m[3].imputatoInteressi, euro("5,05"));
    EXPECT_EQ(m[3].imputatoCapitale, euro("494,95"));
    EXPECT_EQ(r.capitaleResiduo, euro("705,05"));
    // Equal to the capital, because the second payment has cleared the interest: 1.200 - 494,95 =
    // 705,05.
    EXPECT_EQ(r.totaleDovuto, euro("705,05"));
}

// A payment beyond everything due: 1.100 against 1.000 + 20,05 leaves 79,95 to the debtor,
// no interest runs on nothing, and a later credit of 500 is reduced by it: 420,05 from
// 31/03/2021, 420,05 x 4 x 91 / 36.500 = 4,188 -> 4,19 to 30/06/2021.
TEST_F(CalcoloPraticaTest, EccedenzaPortataAvanti)
{
    const RisultatoPratica saldo =
        calcola(pratica({credito("31/12/2019", "1.000"), acconto("31/12/2020", "1.100")}, "30/06/2021"));
    ASSERT_TRUE(saldo.esito.riuscito);
    // The calculation goes on to 30/06/2021, but after the payment the capital is zero and no
    // segment is written for that time.
    EXPECT_EQ(segmenti(saldo).size(), 1);
    EXPECT_EQ(saldo.capitaleResiduo, 0);
    EXPECT_EQ(saldo.interessiResidui, 0);
    EXPECT_EQ(saldo.totaleDovuto, 0);
    EXPECT_EQ(saldo.eccedenza, euro("79,95"));

    const RisultatoPratica dopo = calcola(
        pratica({credito("31/12/2019", "1.000"), acconto("31/12/2020", "1.100"), credito("31/03/2021", "500")}, "30/06/2021"));
    ASSERT_TRUE(dopo.esito.riuscito);
    const RigaPratica nuovo = movimenti(dopo)[2];
    // The excess is taken off the new credit when it is entered in the account, 500 - 79,95 =
    // 420,05, so interest runs from the start on the reduced capital only.
    EXPECT_EQ(nuovo.eccedenzaUsata, euro("79,95"));
    EXPECT_EQ(nuovo.capitaleResiduo, euro("420,05"));
    EXPECT_EQ(nuovo.eccedenza, 0);
    EXPECT_EQ(segmenti(dopo).last().interessi, euro("4,19"));
    // 420,05 + 4,19; the interest of 20,05 from the first period was already paid.
    EXPECT_EQ(dopo.totaleDovuto, euro("424,24"));
    EXPECT_EQ(dopo.eccedenza, 0);
}

// Same data as the case with the claim of 15/03/2020 in CasiControllatiAMano, which checks the
// amounts; here the texts are checked, since the rate used changes halfway and the reader of the
// result must see which one applied.
TEST_F(CalcoloPraticaTest, DomandaGiudizialeNominaIlTassoDiOgniPeriodo)
{
    Pratica p = pratica({credito("31/12/2019", "1.000")}, "30/06/2020");
    p.domandaGiudiziale = data("15/03/2020");
    const RisultatoPratica r = calcola(p);
    ASSERT_TRUE(r.esito.riuscito);
    const QVector<RigaPratica> s = segmenti(r);
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].descrizioneTasso, QStringLiteral("Interesse legale"));
    EXPECT_TRUE(s[1].descrizioneTasso.startsWith(QStringLiteral("Art. 1284 c.4 c.c.")));
    // The rules are joined before searching, so their number and order can change without breaking
    // the test.
    EXPECT_TRUE(r.regole.join(QLatin1Char(' ')).contains(QStringLiteral("Domanda giudiziale del 15/03/2020")));
}

// A payment smaller than the accrued interest leaves the capital as it was (art. 1194).
TEST_F(CalcoloPraticaTest, AccontoMinoreDegliInteressiNonToccaIlCapitale)
{
    // The calculation stops on the day of the payment, so the row shows the balance just after it:
    // 99,73 - 50 = 49,73 of interest still due.
    const RisultatoPratica r =
        calcola(pratica({credito("31/12/2019", "10.000"), acconto("30/06/2020", "50")}, "30/06/2020"));
    ASSERT_TRUE(r.esito.riuscito);
    const RigaPratica pagamento = movimenti(r).last();
    EXPECT_EQ(pagamento.imputatoCapitale, 0);
    EXPECT_EQ(pagamento.capitaleResiduo, euro("10.000"));
    EXPECT_EQ(pagamento.interessiResidui, euro("49,73"));
}

TEST_F(CalcoloPraticaTest, MovimentiDopoLaDataDelCalcoloEsclusiConAvviso)
{
    // Later movements are left out rather than refused: the amount due is the 1.020,05 of the
    // credit alone, as if the payment of 100 and the credit of 7 weren't there.
    const RisultatoPratica r = calcola(
        pratica({credito("31/12/2019", "1.000"), acconto("01/02/2021", "100"), credito("01/03/2021", "7")}, "31/12/2020"));
    ASSERT_TRUE(r.esito.riuscito);
    EXPECT_EQ(movimenti(r).size(), 1);
    EXPECT_EQ(r.totaleDovuto, euro("1.020,05"));
    ASSERT_FALSE(r.avvisi.isEmpty());
    // The numbers are places in the list as entered, and first() requires this warning to come
    // before the others.
    EXPECT_TRUE(r.avvisi.first().contains(QStringLiteral("(n. 2, 3)")));
}

TEST_F(CalcoloPraticaTest, SenzaTassoInVigoreAvvisaECalcolaAZero)
{
    // The credit starts a year before the first rate. That year becomes a segment of its own with
    // zero interest, and the next one gives 1.000 x 1 x 365 / 36.500 = 10.
    const RisultatoPratica r = calcola(pratica({credito("31/12/2012", "1.000")}, "31/12/2014"));
    ASSERT_TRUE(r.esito.riuscito);
    const QVector<RigaPratica> s = segmenti(r);
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].interessi, 0);
    EXPECT_EQ(s[0].al, data("31/12/2013"));
    EXPECT_EQ(s[1].interessi, euro("10"));
    // The warning names the first and last day without a rate, both included, so it begins on
    // 01/01/2013 although the segment's dal is 31/12/2012.
    EXPECT_TRUE(r.avvisi.join(QLatin1Char(' ')).contains(QStringLiteral("Nessun tasso in vigore dal 01/01/2013 al 31/12/2013")));
}

TEST_F(CalcoloPraticaTest, PraticheRifiutateDiconoPerche)
{
    Pratica vuota = pratica({}, "31/12/2020");
    // The credit is entered first but dated later: precedence goes by date, while the message
    // keeps the number of the entry, 2.
    Pratica accontoPrima = pratica({credito("31/12/2020", "100", "fattura 7"), acconto("30/06/2020", "50", "bonifico")},
                                   "31/12/2020");
    Pratica importoZero = pratica({credito("31/12/2019", "0", "fattura 1")}, "31/12/2020");
    // Written by hand because acconto can't leave out the date; the amount is valid, so the date
    // is the only reason for the refusal.
    Pratica dataMancante = pratica({credito("31/12/2019", "10"), {QDate(), TipoMovimento::Acconto, 5, QString()}}, "31/12/2020");
    // One day too early. A calculation on the very day of the first movement is accepted, as the
    // 10/10/2010 case above shows.
    Pratica alPrima = pratica({credito("31/12/2019", "10")}, "30/12/2019");
    Pratica senzaAl = pratica({credito("31/12/2019", "10")}, "");
    Pratica tassoAssurdo = pratica({credito("31/12/2019", "10")}, "31/12/2020", SceltaTassoPratica::Fisso);
    tassoAssurdo.tassoFisso = 101;
    // Id 55 has no rate at all in the fixture, and this is refused; a type with rates that merely
    // start later gets a warning and zero interest instead.
    Pratica tipoSenzaTassi = pratica({credito("31/12/2019", "10")}, "31/12/2020", SceltaTassoPratica::TipoArchivio);
    tipoSenzaTassi.idTassoInteresse = 55;
    tipoSenzaTassi.descrizioneTipo = QStringLiteral("Prime rate");

    const struct {
        // Points to the local case files above, which stay alive for the whole test.
        Pratica* p;
        int numero;
        const char* testo;
    } casi[] = {
        {&vuota, kPraticaSenzaMovimenti, "La pratica non ha movimenti"},
        {&accontoPrima, kPraticaAccontoSenzaCredito,
         "Movimento n. 2 (acconto del 30/06/2020, \"bonifico\"): un acconto non può precedere ogni credito."},
        {&importoZero, kPraticaMovimentoNonValido, "Movimento n. 1 (credito del 31/12/2019, \"fattura 1\")"},
        {&dataMancante, kPraticaMovimentoNonValido, "Movimento n. 2: data non valida."},
        {&alPrima, kPraticaDataCalcolo, "La data del calcolo (30/12/2019) precede il primo movimento (31/12/2019)."},
        {&senzaAl, kPraticaDataCalcolo, "Data del calcolo non valida."},
        {&tassoAssurdo, kPraticaTasso, "Tasso fisso non valido"},
        {&tipoSenzaTassi, 1223, "Non sono stati inseriti tassi per la tipologia \"Prime rate\"."},
    };
    for (const auto& c : casi) {
        const RisultatoPratica r = calcola(*c.p);
        SCOPED_TRACE(c.testo);
        EXPECT_FALSE(r.esito.riuscito);
        EXPECT_EQ(r.esito.numero, c.numero);
        // Only the beginning is compared, so the table can give the part that identifies the
        // refusal and leave out the rest of a longer message.
        EXPECT_TRUE(r.esito.testo.startsWith(QString::fromUtf8(c.testo))) << r.esito.testo.toStdString();
        // A refused case file yields no partial figures: no rows and a total of zero.
        EXPECT_TRUE(r.righe.isEmpty());
        EXPECT_EQ(r.totaleDovuto, 0);
    }
}

// Saved and read back: the same case file, movements in the order entered, with the options
// of its calculation; saving again replaces the movements; deleting removes both tables' rows.
TEST(ArchivioPraticheTest, SalvaRileggiSostituisciElimina)
{
    // Declared before the objects that follow, so it is destroyed after them.
    ArchivioTemporaneo archivio;
    ASSERT_TRUE(archivio.valido());
    PresentatoreScript presentatore;
    ArchivioPratiche pratiche;

    PraticaSalvata p;
    p.pratica.nome = QStringLiteral("Rossi c/ Bianchi");
    // The apostrophe checks that text with a quote character comes back unchanged.
    p.pratica.note = QStringLiteral("Fatture 2023, l'acconto è del debitore");
    // Deliberately not in date order: the last entry, of 01/02/2023, is earlier than the second.
    // Reading back sorted by date would swap them and fail the loop below.
    p.pratica.movimenti = {credito("31/12/2022", "10.000,10", "fattura 1"), acconto("30/06/2023", "1.000,05", "bonifico"),
                           credito("01/02/2023", "0,01")};
    p.pratica.tasso = SceltaTassoPratica::Fisso;
    // Three decimals, so a rate stored with the two decimals of an amount would be noticed.
    p.pratica.tassoFisso = euro("3,125");
    p.pratica.domandaGiudiziale = data("15/03/2024");
    p.pratica.imputazione = ImputazionePagamenti::CapitalePrima;
    p.pratica.calcoloAl = data("31/12/2024");
    p.anniBisestili366 = true;
    QString errore;
    ASSERT_TRUE(pratiche.salva(p, errore)) << errore.toStdString();
    // salva writes the new id into the object it is given; zero means not yet saved.
    ASSERT_NE(p.pratica.id, 0);

    PraticaSalvata letta;
    ASSERT_TRUE(pratiche.leggi(p.pratica.id, letta, errore)) << errore.toStdString();
    EXPECT_EQ(letta.pratica.nome, p.pratica.nome);
    EXPECT_EQ(letta.pratica.note, p.pratica.note);
    ASSERT_EQ(letta.pratica.movimenti.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(letta.pratica.movimenti[i].data, p.pratica.movimenti[i].data);
        EXPECT_EQ(letta.pratica.movimenti[i].tipo, p.pratica.movimenti[i].tipo);
        EXPECT_EQ(letta.pratica.movimenti[i].importo, p.pratica.movimenti[i].importo);
        EXPECT_EQ(letta.pratica.movimenti[i].descrizione, p.pratica.movimenti[i].descrizione);
    }
    EXPECT_EQ(letta.pratica.tasso, SceltaTassoPratica::Fisso);
    EXPECT_EQ(letta.pratica.tassoFisso, euro("3,125"));
    EXPECT_EQ(letta.pratica.domandaGiudiziale, p.pratica.domandaGiudiziale);
    EXPECT_EQ(letta.pratica.imputazione, ImputazionePagamenti::CapitalePrima);
    EXPECT_EQ(letta.pratica.calcoloAl, p.pratica.calcoloAl);
    EXPECT_TRUE(letta.anniBisestili366);

    // The object read back carries its id, so saving it updates the same case file: the id stays
    // and the list still has one entry. The count of 2 shows that the three old movements were
    // removed, not added to.
    letta.pratica.movimenti.removeLast();
    ASSERT_TRUE(pratiche.salva(letta, errore));
    EXPECT_EQ(letta.pratica.id, p.pratica.id);
    QVector<VocePratica> voci;
    ASSERT_TRUE(pratiche.elenco(voci, errore));
    ASSERT_EQ(voci.size(), 1);
    EXPECT_EQ(voci[0].movimenti, 2);

    // A movement without a date is not saved, and nothing of the save is.
    PraticaSalvata guasta = letta;
    // A copy is spoiled, so letta stays valid. The bad movement is the third, after the two that
    // remained, as the message says.
    guasta.pratica.movimenti.push_back({QDate(), TipoMovimento::Acconto, 5, QString()});
    EXPECT_FALSE(pratiche.salva(guasta, errore));
    EXPECT_EQ(errore, QStringLiteral("Movimento n. 3: data non valida."));

    ASSERT_TRUE(pratiche.elimina(p.pratica.id, errore));
    // voci still holds the entry of the previous call, so an empty list here also shows that
    // elenco replaces the contents instead of appending.
    ASSERT_TRUE(pratiche.elenco(voci, errore));
    EXPECT_TRUE(voci.isEmpty());
    EXPECT_FALSE(pratiche.leggi(p.pratica.id, letta, errore));
    EXPECT_EQ(errore, QStringLiteral("La pratica non è più presente in archivio."));
}

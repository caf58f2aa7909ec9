// Labour credits and debts of value: each figure must be the engine's own revaluation with
// interest, run the way the main window runs it, and the hand computations below.
//
// Data of the fixture (Costo Vita, no linking coefficients): every month of a year has the
// same index, 70 in 1994 rising by 1 a year to 94 in 2018; 100 in 2019, 101 in 2020, 103 in
// 2021, 104 in 2022. Legal rates: 10 % from 1990, 5 % from 1997, 2 % from 2019, 4 % from 2021.
// Interest of a period = capital revalued to its start x rate x days / 36.500, to the cent.

#include "comune/Helpers.h"
#include "dati/ArchivioPratiche.h"
#include "engine/BusinessRoulesManager.h"
#include "engine/CalcoloPratica.h"
#include "engine/FonteDatiMemoria.h"
#include "support/ArchivioTemporaneo.h"

#include <gtest/gtest.h>

namespace {

Esatto euro(const char* testo)
{
    Esatto v;
    EXPECT_TRUE(gfLeggiEsatto(QString::fromUtf8(testo), v)) << testo;
    return v;
}

QDate data(const char* testo)
{
    return gfNormalizzaData(QString::fromUtf8(testo));
}

MovimentoPratica credito(const char* giorno, const char* importo)
{
    return {data(giorno), TipoMovimento::Credito, euro(importo), QString()};
}

MovimentoPratica acconto(const char* giorno, const char* importo)
{
    return {data(giorno), TipoMovimento::Acconto, euro(importo), QString()};
}

// The main calculation "rivalutazione con interessi" of one capital.
struct Principale {
    Esatto rivalutazione;
    Esatto interessi;
};

class CreditiRivalutatiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int anno = 1994; anno <= 2022; ++anno) {
            const int valore = anno <= 2018 ? 70 + (anno - 1994) : anno == 2019 ? 100 : anno == 2020 ? 101 : anno == 2021 ? 103 : 104;
            for (int mese = 1; mese <= 12; ++mese)
                fonte.aggiungiIndice(kIndiceCostoVita, anno, mese, valore);
        }
        fonte.aggiungiTassoLegale(data("01/01/1990"), 10);
        fonte.aggiungiTassoLegale(data("01/01/1997"), 5);
        fonte.aggiungiTassoLegale(data("01/01/2019"), 2);
        fonte.aggiungiTassoLegale(data("01/01/2021"), 4);
    }

    RisultatoPratica calcola(const Pratica& p)
    {
        RichiestaPratica r;
        r.pratica = p;
        r.fonte = &fonte;
        const RisultatoPratica x = gfCalcolaPratica(r);
        EXPECT_TRUE(x.esito.riuscito) << x.esito.testo.toStdString();
        return x;
    }

    Principale principale(const char* capitale, const char* dal, const char* al, int32_t modo)
    {
        BusinessRoulesManager m;
        m.setFonteDati(&fonte);
        m.setRisposte(PoliticaRisposte::SempreSi);
        m.setScheda(kSchedaRivalutazione);
        m.setRivalutazioneInteresse(modo);
        m.setCapitale(euro(capitale));
        m.setDecorrenza(data(dal));
        m.setScadenza(data(al));
        EXPECT_TRUE(m.Elabora());
        return {m.Risultato().rivalutazione, m.Risultato().interesse};
    }

    static Pratica lavoro(QVector<MovimentoPratica> movimenti, const char* al, bool pubblico = false)
    {
        Pratica p;
        p.natura = NaturaPratica::Lavoro;
        p.movimenti = std::move(movimenti);
        p.calcoloAl = data(al);
        p.dipendentePubblico = pubblico;
        return p;
    }

    // The damage of the cases: 104.000,00 at the values of 15/03/2022 (index 104), fact on
    // 10/06/2019 (index 100): coefficient 1,040, devalued capital 100.000,00.
    static Pratica valore(const char* al, QVector<MovimentoPratica> acconti = {})
    {
        Pratica p;
        p.natura = NaturaPratica::Valore;
        p.danno = {euro("104.000,00"), data("15/03/2022"), data("10/06/2019")};
        p.movimenti = std::move(acconti);
        p.calcoloAl = data(al);
        return p;
    }

    static QVector<RigaPratica> righe(const RisultatoPratica& r, RigaPratica::Genere genere)
    {
        QVector<RigaPratica> s;
        for (const RigaPratica& riga : r.righe)
            if (riga.genere == genere)
                s << riga;
        return s;
    }

    FonteDatiMemoria fonte;
};

}  // namespace

// One credit of 1.000,00 due on 15/11/2020, calculated at 15/02/2021, month by month:
//   15/11-30/11 15 gg 1.000,00 x 2 % = 0,82   coefficient 101/101 = 1,000
//   30/11-31/12 31 gg 1.000,00 x 2 % = 1,70   1,000
//   31/12-31/01 31 gg 1.000,00 x 4 % = 3,40   103/101 = 1,0198 -> 1,020: revalued 1.020,00
//   31/01-15/02 15 gg 1.020,00 x 4 % = 1,68   1,020
// revaluation 20,00, interest 7,60, total 1.027,60.
TEST_F(CreditiRivalutatiTest, UnCreditoEIlCalcoloPrincipaleMensile)
{
    const RisultatoPratica x = calcola(lavoro({credito("15/11/2020", "1.000,00")}, "15/02/2021"));
    const Principale m = principale("1.000,00", "15/11/2020", "15/02/2021", kInteresseMensile);
    EXPECT_EQ(x.rivalutazione, m.rivalutazione);
    EXPECT_EQ(x.interessiMaturati, m.interessi);
    EXPECT_EQ(x.capitale, euro("1.000,00"));
    EXPECT_EQ(x.rivalutazione, euro("20,00"));
    EXPECT_EQ(x.interessiMaturati, euro("7,60"));
    EXPECT_EQ(x.totaleDovuto, euro("1.027,60"));
    const QVector<RigaPratica> periodi = righe(x, RigaPratica::Genere::Periodo);
    ASSERT_EQ(periodi.size(), 4);
    EXPECT_EQ(periodi[2].coefficiente, euro("1,020"));
    EXPECT_EQ(periodi[2].indiceDal, 101);
    EXPECT_EQ(periodi[2].indiceAl, 103);
    EXPECT_EQ(periodi[3].capitale, euro("1.020,00"));
    EXPECT_EQ(periodi[3].tasso, 4);
    EXPECT_EQ(periodi[3].credito, 1);
}

// Credits of 1.000,00 (15/11/2020) and 500,00 (10/01/2021), calculated at 15/02/2021: each
// is its own main calculation, and the pratica their sum.
TEST_F(CreditiRivalutatiTest, DueCreditiSiSommano)
{
    const RisultatoPratica x =
        calcola(lavoro({credito("10/01/2021", "500,00"), credito("15/11/2020", "1.000,00")}, "15/02/2021"));
    const Principale a = principale("1.000,00", "15/11/2020", "15/02/2021", kInteresseMensile);
    const Principale b = principale("500,00", "10/01/2021", "15/02/2021", kInteresseMensile);
    EXPECT_EQ(x.capitale, euro("1.500,00"));
    EXPECT_EQ(x.rivalutazione, a.rivalutazione + b.rivalutazione);
    EXPECT_EQ(x.interessiMaturati, a.interessi + b.interessi);
    EXPECT_EQ(x.totaleDovuto, x.capitale + x.rivalutazione + x.interessiMaturati);
    // 500,00 from 10/01: 21 + 15 days at 4 % on 500,00 (index 103 throughout) = 1,15 + 0,82.
    EXPECT_EQ(b.interessi, euro("1,97"));
    // The oldest credit's block comes first; it is credit n. 1, as printed first.
    const QVector<RigaPratica> periodi = righe(x, RigaPratica::Genere::Periodo);
    ASSERT_FALSE(periodi.isEmpty());
    EXPECT_EQ(periodi.front().credito, 1);
    EXPECT_EQ(periodi.back().credito, 2);
}

// Credits and payments are numbered as the report shows them: the credits among themselves
// in the order printed, the payments apart; a refusal still names the movement by its row.
TEST_F(CreditiRivalutatiTest, CreditiEAccontiNumeratiComeLiLeggeIlLettore)
{
    const RisultatoPratica x = calcola(lavoro({acconto("15/03/2021", "100,00"), credito("10/01/2021", "500,00"),
                                              credito("15/11/2020", "1.000,00"), acconto("15/02/2021", "50,00")},
                                             "15/04/2021"));
    QStringList movimenti;
    for (const RigaPratica& r : righe(x, RigaPratica::Genere::Movimento))
        movimenti << gfFormattaData(r.data) + QStringLiteral(" %1 n. %2").arg(gfTestoTipoMovimento(r.tipo)).arg(r.numero);
    EXPECT_EQ(movimenti, (QStringList{QStringLiteral("15/11/2020 Credito n. 1"), QStringLiteral("10/01/2021 Credito n. 2"),
                                      QStringLiteral("15/02/2021 Acconto n. 1"), QStringLiteral("15/03/2021 Acconto n. 2")}));
    // Each period row belongs to the credit of that number: the one of 15/11/2020 starts first.
    const QVector<RigaPratica> periodi = righe(x, RigaPratica::Genere::Periodo);
    ASSERT_FALSE(periodi.isEmpty());
    EXPECT_EQ(periodi.front().credito, 1);
    EXPECT_EQ(periodi.front().dal, data("15/11/2020"));
    for (const RigaPratica& r : periodi)
        EXPECT_TRUE(r.credito == 1 || r.dal >= data("10/01/2021")) << r.credito << ' ' << gfFormattaData(r.dal).toStdString();

    RichiestaPratica r;
    r.pratica = lavoro({credito("15/11/2020", "1.000,00"), credito("10/01/2021", "0,00")}, "15/04/2021");
    r.fonte = &fonte;
    const RisultatoPratica rifiuto = gfCalcolaPratica(r);
    EXPECT_FALSE(rifiuto.esito.riuscito);
    EXPECT_TRUE(rifiuto.esito.testo.startsWith(QStringLiteral("Movimento n. 2 (credito del 10/01/2021)")))
        << rifiuto.esito.testo.toStdString();
}

// A public employee: a credit due up to 31/12/1994 keeps both; one due later gets the greater
// of its revaluation and the legal interest on the nominal capital.
//   15/11/2020-15/02/2021: revaluation 20,00 against interest 46 gg x 2 % = 2,52 + 46 gg x 4 % = 5,04
//     = 7,56: the revaluation.
//   15/02/2021-15/06/2021: index 103 throughout, revaluation 0 against 120 gg x 4 % = 13,15:
//     the interest.
TEST_F(CreditiRivalutatiTest, DipendentePubblicoPrimaEDopoIl1994)
{
    {
        const RisultatoPratica x = calcola(lavoro({credito("15/11/1994", "1.000,00")}, "15/02/2021", true));
        const Principale m = principale("1.000,00", "15/11/1994", "15/02/2021", kInteresseMensile);
        EXPECT_EQ(x.rivalutazione, m.rivalutazione);
        EXPECT_EQ(x.interessiMaturati, m.interessi);
        EXPECT_GT(x.rivalutazione, 0);
        EXPECT_GT(x.interessiMaturati, 0);
        EXPECT_TRUE(righe(x, RigaPratica::Genere::Nota).isEmpty());
    }
    struct Caso {
        const char* dal;
        const char* al;
        const char* rivalutazione;
        const char* interessi;
        const char* applicata;
    };
    const Caso casi[] = {
        {"15/11/2020", "15/02/2021", "20,00", "0", "si applica la rivalutazione"},
        {"15/02/2021", "15/06/2021", "0", "13,15", "si applica l'interesse"},
    };
    for (const Caso& c : casi) {
        const RisultatoPratica x = calcola(lavoro({credito(c.dal, "1.000,00")}, c.al, true));
        EXPECT_EQ(x.rivalutazione, euro(c.rivalutazione)) << c.dal;
        EXPECT_EQ(x.interessiMaturati, euro(c.interessi)) << c.dal;
        EXPECT_EQ(x.totaleDovuto, euro("1.000,00") + euro(c.rivalutazione) + euro(c.interessi)) << c.dal;
        const QVector<RigaPratica> note = righe(x, RigaPratica::Genere::Nota);
        ASSERT_EQ(note.size(), 1) << c.dal;
        EXPECT_TRUE(note[0].descrizione.contains(QString::fromUtf8(c.applicata))) << note[0].descrizione.toStdString();
    }
    // Without the option the later credit keeps both.
    const RisultatoPratica privato = calcola(lavoro({credito("15/11/2020", "1.000,00")}, "15/02/2021"));
    EXPECT_EQ(privato.totaleDovuto, euro("1.027,60"));
}

// 1.000,00 due on 15/11/2020, 5,00 paid on 31/01/2021, calculated at 15/02/2021.
//   To 31/01: interest 0,82 + 1,70 + 3,40 = 5,92, revaluation 20,00 (the main calculation).
//   The 5,00 all go to the interest: 0,92 of it remains; the credit revalued, 1.020,00, is
//   the capital from 31/01: 15 gg x 4 % = 1,68, coefficient 1,000.
//   Residue: capital 1.020,00, interest 0,92 + 1,68 = 2,60; due 1.022,60.
TEST_F(CreditiRivalutatiTest, AccontoMinoreDegliInteressi)
{
    const RisultatoPratica x =
        calcola(lavoro({credito("15/11/2020", "1.000,00"), acconto("31/01/2021", "5,00")}, "15/02/2021"));
    const Principale fino = principale("1.000,00", "15/11/2020", "31/01/2021", kInteresseMensile);
    const Principale dopo = principale("1.020,00", "31/01/2021", "15/02/2021", kInteresseMensile);
    EXPECT_EQ(fino.interessi, euro("5,92"));
    EXPECT_EQ(x.interessiMaturati, fino.interessi + dopo.interessi);
    EXPECT_EQ(x.rivalutazione, fino.rivalutazione + dopo.rivalutazione);
    const QVector<RigaPratica> movimenti = righe(x, RigaPratica::Genere::Movimento);
    ASSERT_EQ(movimenti.size(), 2);
    const RigaPratica& pagamento = movimenti[1];
    EXPECT_EQ(pagamento.imputatoInteressi, euro("5,00"));
    EXPECT_EQ(pagamento.imputatoRivalutazione, 0);
    EXPECT_EQ(pagamento.imputatoCapitale, 0);
    EXPECT_EQ(pagamento.capitaleResiduo, euro("1.020,00"));
    EXPECT_EQ(pagamento.interessiResidui, euro("0,92"));
    EXPECT_EQ(x.capitaleResiduo, euro("1.020,00"));
    EXPECT_EQ(x.interessiResidui, euro("2,60"));
    EXPECT_EQ(x.totaleDovuto, euro("1.022,60"));
    EXPECT_EQ(x.acconti, euro("5,00"));
    EXPECT_EQ(x.totaleDovuto, x.capitale + x.rivalutazione + x.interessiMaturati - x.acconti);
}

// A payment beyond the interest goes to the revaluation, then to the capital, oldest credit
// first: 1.000,00 (15/11/2020) and 500,00 (10/01/2021), 30,00 paid on 31/01/2021.
//   Interest to 31/01: 5,92 on the first, 21 gg x 4 % on 500,00 = 1,15 on the second: 7,07.
//   Revaluation: 20,00 on the first, none on the second (index 103 in both months).
//   30,00 = 7,07 to the interest + 20,00 to the revaluation + 2,93 to the capital of the first.
TEST_F(CreditiRivalutatiTest, AccontoOltreGliInteressiVaAllaRivalutazione)
{
    const RisultatoPratica x = calcola(
        lavoro({credito("15/11/2020", "1.000,00"), credito("10/01/2021", "500,00"), acconto("31/01/2021", "30,00")},
               "31/01/2021"));
    const Principale a = principale("1.000,00", "15/11/2020", "31/01/2021", kInteresseMensile);
    const Principale b = principale("500,00", "10/01/2021", "31/01/2021", kInteresseMensile);
    const RigaPratica pagamento = righe(x, RigaPratica::Genere::Movimento).back();
    EXPECT_EQ(pagamento.imputatoInteressi, a.interessi + b.interessi);
    EXPECT_EQ(pagamento.imputatoInteressi, euro("7,07"));
    EXPECT_EQ(pagamento.imputatoRivalutazione, euro("20,00"));
    EXPECT_EQ(pagamento.imputatoCapitale, euro("2,93"));
    // What remains: 997,07 of the first and 500,00 of the second, nothing of interest.
    EXPECT_EQ(x.capitaleResiduo, euro("1.497,07"));
    EXPECT_EQ(x.interessiResidui, 0);
    EXPECT_EQ(x.totaleDovuto, x.capitale + x.rivalutazione + x.interessiMaturati - x.acconti);
}

// The damage without payments, yearly, from the fact (10/06/2019) to 10/06/2021:
//   10/06-31/12/2019 204 gg 100.000,00 x 2 % = 1.117,81   coefficient 1,000
//   31/12/2019-31/12/2020 366 gg 100.000,00 x 2 % = 2.005,48   1,010: 101.000,00
//   31/12/2020-10/06/2021 161 gg 101.000,00 x 4 % = 1.782,03   1,030: 103.000,00
// interest 4.905,32, revaluation 3.000,00, due 107.905,32.
TEST_F(CreditiRivalutatiTest, DannoSenzaAccontiEIlCalcoloPrincipale)
{
    for (PeriodicitaValore periodi : {PeriodicitaValore::Annuale, PeriodicitaValore::Mensile}) {
        Pratica p = valore("10/06/2021");
        p.periodicita = periodi;
        const RisultatoPratica x = calcola(p);
        const Principale m = principale("100.000,00", "10/06/2019", "10/06/2021",
                                        periodi == PeriodicitaValore::Annuale ? kInteresseAnnuale : kInteresseMensile);
        EXPECT_EQ(x.capitale, euro("100.000,00"));
        EXPECT_EQ(x.rivalutazione, m.rivalutazione);
        EXPECT_EQ(x.interessiMaturati, m.interessi);
        EXPECT_EQ(x.totaleDovuto, x.capitale + x.rivalutazione + x.interessiMaturati);
        const RigaPratica danno = righe(x, RigaPratica::Genere::Devalutazione).value(0);
        EXPECT_EQ(danno.coefficiente, euro("1,040"));
        EXPECT_EQ(danno.indiceDal, 100);
        EXPECT_EQ(danno.indiceAl, 104);
        EXPECT_EQ(danno.importo, euro("104.000,00"));
    }
    const RisultatoPratica annuale = calcola(valore("10/06/2021"));
    EXPECT_EQ(annuale.interessiMaturati, euro("4.905,32"));
    EXPECT_EQ(annuale.totaleDovuto, euro("107.905,32"));
    EXPECT_EQ(righe(annuale, RigaPratica::Genere::Periodo).size(), 3);
}

// One payment of 10.100,00 on 15/07/2020 (Cass. 9950/2017): devalued to the fact by
// 101/100 = 1,010 it is 10.000,00; the residue at the fact is 90.000,00.
//   10/06-31/12/2019 204 gg 100.000,00 x 2 % = 1.117,81
//   31/12/2019-15/07/2020 197 gg 100.000,00 x 2 % = 1.079,45
//   15/07-31/12/2020 169 gg 90.000,00 x 2 % = 833,42
//   31/12/2020-10/06/2021 161 gg 90.900,00 x 4 % = 1.603,82
// interest 4.634,50; residue revalued 90.000,00 x 1,030 = 92.700,00; due 97.334,50.
TEST_F(CreditiRivalutatiTest, DannoConUnAcconto)
{
    const RisultatoPratica x = calcola(valore("10/06/2021", {acconto("15/07/2020", "10.100,00")}));
    EXPECT_EQ(x.accontiDevalutati, euro("10.000,00"));
    EXPECT_EQ(x.capitaleResiduo, euro("90.000,00"));
    EXPECT_EQ(x.rivalutazione, euro("2.700,00"));
    EXPECT_EQ(x.interessiMaturati, euro("4.634,50"));
    EXPECT_EQ(x.totaleDovuto, euro("97.334,50"));
    const QVector<RigaPratica> devalutati = righe(x, RigaPratica::Genere::Devalutazione);
    ASSERT_EQ(devalutati.size(), 2);
    EXPECT_EQ(devalutati[1].capitale, euro("10.000,00"));
    EXPECT_EQ(devalutati[1].coefficiente, euro("1,010"));
    EXPECT_EQ(devalutati[1].capitaleResiduo, euro("90.000,00"));
    const QVector<RigaPratica> periodi = righe(x, RigaPratica::Genere::Periodo);
    ASSERT_EQ(periodi.size(), 4);
    EXPECT_EQ(periodi[2].dal, data("15/07/2020"));
    EXPECT_EQ(periodi[2].giorni, 169);
    EXPECT_EQ(periodi[2].interessi, euro("833,42"));
}

// Judgment on 31/12/2020: to it interest 1.117,81 + 2.005,48 = 3.123,29 and revaluation
// 1.000,00, total 104.123,29; then 161 gg x 4 % of legal interest on it = 1.837,13 (not
// revalued): due 105.960,42 at 10/06/2021.
TEST_F(CreditiRivalutatiTest, SentenzaRendeIlTotaleDebitoDiValuta)
{
    Pratica p = valore("10/06/2021");
    p.sentenza = data("31/12/2020");
    const RisultatoPratica x = calcola(p);
    EXPECT_EQ(x.totaleSentenza, euro("104.123,29"));
    EXPECT_EQ(x.rivalutazione, euro("1.000,00"));
    EXPECT_EQ(x.interessiSentenza, euro("1.837,13"));
    EXPECT_EQ(x.interessiMaturati, euro("3.123,29") + euro("1.837,13"));
    EXPECT_EQ(x.totaleDovuto, euro("105.960,42"));
    const QVector<RigaPratica> segmenti = righe(x, RigaPratica::Genere::Segmento);
    ASSERT_EQ(segmenti.size(), 1);
    EXPECT_EQ(segmenti[0].capitale, euro("104.123,29"));
    EXPECT_EQ(segmenti[0].giorni, 161);
}

// What a case file of these natures refuses, with the reason.
TEST_F(CreditiRivalutatiTest, Rifiuti)
{
    struct Caso {
        const char* nome;
        Pratica pratica;
        int numero;
        const char* testo;
    };
    Pratica moratori = lavoro({credito("15/11/2020", "1.000,00")}, "15/02/2021");
    moratori.tasso = SceltaTassoPratica::Moratori;
    Pratica fattoDopoValori = valore("10/06/2021");
    fattoDopoValori.danno.valoriAl = data("01/01/2019");
    Pratica accontoPrima = valore("10/06/2021", {acconto("01/01/2019", "10,00")});
    Pratica conCredito = valore("10/06/2021", {credito("01/01/2020", "10,00")});
    Pratica senzaDanno = valore("10/06/2021");
    senzaDanno.danno.importo = 0;
    const Caso casi[] = {
        {"tasso moratorio", moratori, kPraticaTasso, "Interesse legale"},
        {"valori prima del fatto", fattoDopoValori, kPraticaDanno, "non possono precedere"},
        {"acconto prima del fatto", accontoPrima, kPraticaMovimentoNonValido, "precedere la data del fatto"},
        {"credito in un debito di valore", conCredito, kPraticaMovimentoNonValido, "non ha crediti"},
        {"danno senza importo", senzaDanno, kPraticaDanno, "Importo del danno"},
        {"lavoro senza crediti", lavoro({}, "15/02/2021"), kPraticaSenzaMovimenti, "almeno un credito"},
    };
    for (const Caso& c : casi) {
        RichiestaPratica r;
        r.pratica = c.pratica;
        r.fonte = &fonte;
        const RisultatoPratica x = gfCalcolaPratica(r);
        EXPECT_FALSE(x.esito.riuscito) << c.nome;
        EXPECT_EQ(x.esito.numero, c.numero) << c.nome;
        EXPECT_TRUE(x.esito.testo.contains(QString::fromUtf8(c.testo))) << c.nome << ": " << x.esito.testo.toStdString();
        EXPECT_TRUE(x.righe.isEmpty()) << c.nome;
    }
}

// Saved in the archive and opened again, a case file of each nature keeps what its nature
// needs and gives the same figures; what belongs to another nature is not kept.
TEST_F(CreditiRivalutatiTest, SalvataERiapertaDaGliStessiRisultati)
{
    ArchivioTemporaneo archivio;
    ASSERT_TRUE(archivio.valido());
    Pratica lavoroPubblico = lavoro({credito("15/11/2020", "1.000,00"), acconto("31/01/2021", "5,00")}, "15/06/2021", true);
    lavoroPubblico.nome = QStringLiteral("Rossi");
    lavoroPubblico.sentenza = data("01/01/2021");   // not of this nature: dropped
    Pratica danno = valore("10/06/2021", {acconto("15/07/2020", "10.100,00")});
    danno.nome = QStringLiteral("Sinistro");
    danno.periodicita = PeriodicitaValore::Mensile;
    danno.sentenza = data("31/12/2020");
    danno.dipendentePubblico = true;                // not of this nature: dropped
    for (const Pratica& p : {lavoroPubblico, danno}) {
        PraticaSalvata salvata{p, false};
        QString errore;
        ASSERT_TRUE(ArchivioPratiche().salva(salvata, errore)) << errore.toStdString();
        PraticaSalvata letta;
        ASSERT_TRUE(ArchivioPratiche().leggi(salvata.pratica.id, letta, errore)) << errore.toStdString();
        const Pratica& r = letta.pratica;
        EXPECT_EQ(r.natura, p.natura);
        EXPECT_EQ(r.dipendentePubblico, p.natura == NaturaPratica::Lavoro && p.dipendentePubblico);
        EXPECT_EQ(r.sentenza, p.natura == NaturaPratica::Valore ? p.sentenza : QDate());
        if (p.natura == NaturaPratica::Valore) {
            EXPECT_EQ(r.danno.importo, p.danno.importo);
            EXPECT_EQ(r.danno.valoriAl, p.danno.valoriAl);
            EXPECT_EQ(r.danno.dataFatto, p.danno.dataFatto);
            EXPECT_EQ(r.periodicita, p.periodicita);
        }
        const RisultatoPratica prima = calcola(p);
        const RisultatoPratica dopo = calcola(r);
        EXPECT_EQ(dopo.totaleDovuto, prima.totaleDovuto) << p.nome.toStdString();
        EXPECT_EQ(dopo.rivalutazione, prima.rivalutazione);
        EXPECT_EQ(dopo.interessiMaturati, prima.interessiMaturati);
        EXPECT_EQ(dopo.righe.size(), prima.righe.size());
    }
}

// Paid beyond everything due: 1.000,00 on 15/11/2020, 2.000,00 paid on 31/01/2021 settles
// 5,92 of interest, 20,00 of revaluation and 1.000,00 of capital; the surplus of 974,08 is
// the debtor's and covers the 500,00 due on 10/02/2021, leaving 474,08.
TEST_F(CreditiRivalutatiTest, AccontoOltreIlDovutoLasciaUnEccedenza)
{
    const RisultatoPratica x = calcola(lavoro(
        {credito("15/11/2020", "1.000,00"), acconto("31/01/2021", "2.000,00"), credito("10/02/2021", "500,00")}, "15/02/2021"));
    const QVector<RigaPratica> movimenti = righe(x, RigaPratica::Genere::Movimento);
    ASSERT_EQ(movimenti.size(), 3);
    EXPECT_EQ(movimenti[1].imputatoInteressi, euro("5,92"));
    EXPECT_EQ(movimenti[1].imputatoRivalutazione, euro("20,00"));
    EXPECT_EQ(movimenti[1].imputatoCapitale, euro("1.000,00"));
    EXPECT_EQ(movimenti[1].eccedenza, euro("974,08"));
    EXPECT_EQ(movimenti[2].eccedenzaUsata, euro("500,00"));
    EXPECT_EQ(x.totaleDovuto, 0);
    EXPECT_EQ(x.eccedenza, euro("474,08"));
    EXPECT_EQ(x.interessiMaturati, euro("5,92"));
    EXPECT_EQ(x.totaleDovuto - x.eccedenza, x.capitale + x.rivalutazione + x.interessiMaturati - x.acconti);
}

// A rate the user fixes for the compensatory interest: the main calculation at that imposed
// rate, and the report says so.
TEST_F(CreditiRivalutatiTest, DannoAlTassoFissato)
{
    Pratica p = valore("10/06/2021");
    p.tasso = SceltaTassoPratica::Fisso;
    p.tassoFisso = 3;
    const RisultatoPratica x = calcola(p);
    BusinessRoulesManager m;
    m.setFonteDati(&fonte);
    m.setRisposte(PoliticaRisposte::SempreSi);
    m.setScheda(kSchedaRivalutazione);
    m.setRivalutazioneInteresse(kInteresseAnnuale);
    m.setValoreTassoImposto(Esatto(3));
    m.setCapitale(euro("100.000,00"));
    m.setDecorrenza(data("10/06/2019"));
    m.setScadenza(data("10/06/2021"));
    ASSERT_TRUE(m.Elabora());
    EXPECT_EQ(x.interessiMaturati, m.Risultato().interesse);
    // 204 + 366 days at 3 % on 100.000,00 and 161 days on 101.000,00: 1.676,71 + 3.008,22 + 1.336,52.
    EXPECT_EQ(x.interessiMaturati, euro("6.021,45"));
    EXPECT_TRUE(x.tassiApplicati.join(QLatin1Char(' ')).contains(QStringLiteral("tasso fisso indicato: 3,00 %")));
}

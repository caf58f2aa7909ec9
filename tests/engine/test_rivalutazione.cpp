// Revaluation by ISTAT index (mode 0 without interest), the index limits and the run.
#include "support/StampaTesti.h"
#include "FixtureMotore.h"

#include "comune/StatoProcesso.h"
#include "engine/BusinessRoulesManager.h"
#include "support/PresentatoreScript.h"

#include <gtest/gtest.h>

namespace {


// Three months of 2001 on both series: ratio March/January = 1.23456.
class RivalutazioneTest : public ::testing::Test {
protected:
    // The manager is a member, so it already exists when this runs; SetUp gives it index rows, a
    // presenter and a complete valid request. A test then changes only the field it is about and
    // calls Elabora.
    void SetUp() override
    {
        // These values make the rounding visible: 123.456 / 100 = 1.23456 becomes 1.235 at three
        // decimals, while truncation would give 1.234.
        fixture::indice(a, 2001, 1, 100.0);
        fixture::indice(a, 2001, 2, 110.0);
        fixture::indice(a, 2001, 3, 123.456);
        p = std::make_unique<PresentatoreScript>();
        m.setScheda(kSchedaRivalutazione);
        m.setIndiceRivalutazione(kIndiceCostoVita);
        m.setRivalutazioneInteresse(kInteresseNonCalcolato);
        // With 1000.00 the capital exposes the coefficient in use: 1235.00 for the rounded one,
        // 1234.56 if the raw ratio were applied.
        m.setCapitale(1000.0);
        m.setDecorrenza(QDate(2001, 1, 10));
        m.setScadenza(QDate(2001, 3, 20));
    }
    // Declared first so that the archive exists before the manager is constructed and outlives it:
    // members are destroyed in reverse order, manager, presenter, then archive.
    ArchivioTemporaneo a;
    // Empty until SetUp creates it. It records the messages shown and hands out the replies queued
    // in risposte, so a reply has to be queued before the Elabora call that asks for it.
    std::unique_ptr<PresentatoreScript> p;
    BusinessRoulesManager m;
};

}  // namespace

TEST_F(RivalutazioneTest, CoefficienteArrotondatoATreDecimaliECapitaleAlCentesimo)
{
    // percentuale is written as a whole percentage (75, not 0.75). coefficiente is the full
    // coefficient, before any partial percentage, which is why the partial rows still expect
    // 1.235.
    struct Caso {
        const char* nome;
        QDate decorrenza, scadenza;
        double capitale;
        bool devalutazione, parziale;
        double percentuale;
        double coefficiente, rivalutato, rivalutazione;
    };
    // Partial revaluation takes a share of the increase: 75 % of 235.00 is 176.25, hence 1176.25.
    // The devaluation rows swap the dates and divide instead: 1235 / 1.235 = 1000.
    const Caso casi[] = {
        {"stesso mese", QDate(2001, 1, 5), QDate(2001, 1, 25), 1000.0, false, false, 0, 1.0, 1000.0, 0.0},
        {"rapporto 1,23456", QDate(2001, 1, 10), QDate(2001, 3, 20), 1000.0, false, false, 0, 1.235, 1235.0, 235.0},
        {"parziale 75%", QDate(2001, 1, 10), QDate(2001, 3, 20), 1000.0, false, true, 75, 1.235, 1176.25, 176.25},
        {"devalutazione", QDate(2001, 3, 20), QDate(2001, 1, 10), 1235.0, true, false, 0, 1.235, 1000.0, -235.0},
        // 1235 / (1.235 x 0.75 + 0.25) = 1049.946...
        {"devalutazione parziale", QDate(2001, 3, 20), QDate(2001, 1, 10), 1235.0, true, true, 75, 1.235, 1049.95, -185.05},
    };
    // One manager serves all the rows, so each pass sets every field that varies, the false flags
    // included. A field left out would keep the value of the row before.
    for (const Caso& c : casi) {
        m.setDecorrenza(c.decorrenza);
        m.setScadenza(c.scadenza);
        m.setCapitale(c.capitale);
        m.setEffetuaDevalutazione(c.devalutazione);
        m.setApplicaRivalutazioneParziale(c.parziale);
        m.setPercentualeRivalutazioneParziale(c.percentuale);
        // ASSERT rather than EXPECT: after a failed run the figures below would only add
        // misleading failures.
        ASSERT_TRUE(m.Elabora()) << c.nome;
        EXPECT_DOUBLE_EQ(m.CoefficienteDiRivalutazione(), c.coefficiente) << c.nome;
        EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), c.rivalutato) << c.nome;
        // The expected figure is the difference between the two capitals, such as 1049.95 - 1235 =
        // -185.05. Binary subtraction need not land on the nearest double, hence the tolerance.
        EXPECT_NEAR(m.Rivalutazione(), c.rivalutazione, 1e-9) << c.nome;
        // No link coefficient is stored in this archive, so the neutral value 1 is expected, which
        // leaves the ratio unchanged.
        EXPECT_DOUBLE_EQ(m.CoefficienteDiRaccordo(), 1.0) << c.nome;
        EXPECT_DOUBLE_EQ(m.Interesse(), 0.0) << c.nome;
    }
    EXPECT_TRUE(p->messaggi.isEmpty());
}

TEST_F(RivalutazioneTest, CoefficienteDiRaccordoTraLeBasi)
{
    // The link is dated 1 February, between the two index months, so it applies to this
    // calculation.
    fixture::raccordo(a, QDate(2001, 2, 1), 1.5);
    ASSERT_TRUE(m.Elabora());
    EXPECT_DOUBLE_EQ(m.CoefficienteDiRaccordo(), 1.5);
    // 1.5 x 123.456 / 100 = 1.85184 -> 1.852
    EXPECT_DOUBLE_EQ(m.CoefficienteDiRivalutazione(), 1.852);
    // Rounding comes after the link is multiplied in. Rounding the ratio first would give 1.5 x
    // 1.235 = 1.8525, a different coefficient and a different capital.
    EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 1852.0);
    // Both indices are reported as stored: the link enters the coefficient, not the index values.
    EXPECT_DOUBLE_EQ(m.IndiceMeseDecorrenza(), 100.0);
    EXPECT_DOUBLE_EQ(m.IndiceMeseScadenza(), 123.456);
}

TEST_F(RivalutazioneTest, InLireArrotondaAllUnita)
{
    // Zero decimals affects the amounts only; the coefficient keeps its three decimals, as the
    // product below shows.
    m.setDecimali(0);
    m.setCapitale(1936270.0);
    ASSERT_TRUE(m.Elabora());
    // 1936270 x 1.235 = 2391293.45 -> 2391293
    EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 2391293.0);
}

TEST_F(RivalutazioneTest, ScadenzaDopoLUltimoIndiceAccettata)
{
    // June lies beyond March, the last month stored, so the run has to ask before it can use March
    // instead.
    m.setScadenza(QDate(2001, 6, 15));
    p->risposte.enqueue(vbYes);
    ASSERT_TRUE(m.Elabora());
    ASSERT_EQ(p->messaggi.size(), 1);
    EXPECT_EQ(p->messaggi[0].testo, QStringLiteral("Indice ISTAT della Scadenza non presente in archivio.\n"
                                                   "Si vuole effettuare il calcolo con l'Indice ISTAT Costo Vita di Marzo 2001?"));
    EXPECT_EQ(p->messaggi[0].stile, vbYesNoQuestion);
    EXPECT_EQ(p->messaggi[0].titolo, QStringLiteral("Applicazione Corvatto"));
    // The accepted substitute replaces the June index everywhere: the reported index, the note for
    // the result and the capital all follow March.
    EXPECT_DOUBLE_EQ(m.IndiceMeseScadenza(), 123.456);
    EXPECT_EQ(m.MessaggioIndiceMassimo(), QStringLiteral("calcolo con l'Indice ISTAT Costo Vita di Marzo 2001"));
    EXPECT_TRUE(m.MessaggioIndiceMinimo().isEmpty());
    EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 1235.0);
    // A substitution the user accepted does not count as a missing index; the flag is for the
    // refused case.
    EXPECT_FALSE(m.Risultato().indiceMancante);
}

TEST_F(RivalutazioneTest, IndiceMancanteRifiutatoNessunRisultato)
{
    // Same request as in the accepted case, but no reply is queued, and the run takes that as a
    // no.
    m.setScadenza(QDate(2001, 6, 15));
    EXPECT_FALSE(m.Elabora());
    EXPECT_EQ(p->messaggi.size(), 1);
    // The flag lets a caller tell this refusal from other failures, and no note or capital is left
    // behind that could pass for a result.
    EXPECT_TRUE(m.Risultato().indiceMancante);
    EXPECT_TRUE(m.MessaggioIndiceMassimo().isEmpty());
    EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 0.0);
}

TEST_F(RivalutazioneTest, BucoDentroLaSerieRifiutatoSenzaSostituzioni)
{
    // A month missing between the first and the last index is damage, not the end of the
    // data: no other month's index may take its place.
    fixture::indice(a, 2001, 6, 130.0);
    // Clearing the shared flag makes the run read the limits again, so June becomes the last month
    // and April falls inside the series instead of past its end.
    gStato().gbValoriLimitiCaricati = false;
    m.setScadenza(QDate(2001, 4, 15));   // April has no row, June has one
    // A yes is ready on purpose: if the run wrongly asked for a substitute, it would get one and
    // succeed, and the test would fail.
    p->risposte.enqueue(vbYes);
    const EsitoElabora esito = m.Elabora();
    EXPECT_FALSE(esito.riuscito);
    EXPECT_EQ(esito.numero, 1231);
    ASSERT_EQ(p->messaggi.size(), 1);
    EXPECT_TRUE(p->messaggi[0].testo.contains(QStringLiteral("Indice ISTAT di Aprile 2001 mancante"))) << qPrintable(p->messaggi[0].testo);
    // The style tells an error from a question: together with the count of one message it proves
    // that no substitution was offered.
    EXPECT_EQ(p->messaggi[0].stile, vbCritical) << "nessuna domanda";
    EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 0.0);
}

TEST_F(RivalutazioneTest, DecorrenzaPrimaDelPrimoIndice)
{
    // November 2000 precedes the first stored month, so the question offers January 2001, the
    // lower limit, and the revaluation runs from there: 1235.00 again.
    m.setDecorrenza(QDate(2000, 11, 30));
    p->risposte.enqueue(vbYes);
    ASSERT_TRUE(m.Elabora());
    ASSERT_EQ(p->messaggi.size(), 1);
    EXPECT_EQ(p->messaggi[0].testo, QStringLiteral("Indice ISTAT della Decorrenza non presente in archivio.\n"
                                                   "Si vuole effettuare il calcolo con l'Indice ISTAT Costo Vita di Gennaio 2001?"));
    EXPECT_EQ(m.MessaggioIndiceMinimo(), QStringLiteral("calcolo con l'Indice ISTAT Costo Vita di Gennaio 2001"));
    EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 1235.0);
}

TEST_F(RivalutazioneTest, DecorrenzaDopoLUltimoIndicePrendeLUltimo)
{
    // Substituting the first index here would revalue from January: the last one is the sound choice.
    m.setDecorrenza(QDate(2001, 5, 1));
    m.setScadenza(QDate(2001, 6, 1));
    // Two replies, because each date lies past the last index and raises its own question. With
    // one reply the second question would be refused.
    p->risposte.enqueue(vbYes);
    p->risposte.enqueue(vbYes);
    ASSERT_TRUE(m.Elabora());
    // The note for the start date names March, the last month, although its accessor speaks of the
    // minimum: it describes whatever index replaced the start month's.
    EXPECT_EQ(m.MessaggioIndiceMinimo(), QStringLiteral("calcolo con l'Indice ISTAT Costo Vita di Marzo 2001"));
    EXPECT_EQ(m.MessaggioIndiceMassimo(), QStringLiteral("calcolo con l'Indice ISTAT Costo Vita di Marzo 2001"));
    // The same index stands on both sides, so the ratio is 1 and the capital does not move.
    EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 1000.0);
}

TEST(Rivalutazione, ScalaMobileSuRigheCostoVitaAvvisa)
{
    ArchivioTemporaneo b;
    // The last two arguments place a row in the Costo Vita and Scala Mobile series. January is in
    // both and March in Scala Mobile alone, so only the start date raises the notice.
    fixture::indice(b, 2001, 1, 100.0, true, true);
    fixture::indice(b, 2001, 3, 123.456, false, true);
    PresentatoreScript q;
    BusinessRoulesManager n;
    n.setScheda(kSchedaRivalutazione);
    n.setIndiceRivalutazione(kIndiceScalaMobile);
    n.setCapitale(1000.0);
    n.setDecorrenza(QDate(2001, 1, 10));
    n.setScadenza(QDate(2001, 3, 20));
    ASSERT_TRUE(n.Elabora());
    ASSERT_EQ(q.messaggi.size(), 1) << "solo la decorrenza è una riga Costo Vita";
    EXPECT_EQ(q.messaggi[0].testo,
              QStringLiteral("Attenzione !!!\nPer la Decorrenza richiesta l'indice ISTAT Scala Mobile non è disponibile verrà "
                             "utilizzato al suo posto l'Indice Costo Vita."));
    EXPECT_EQ(q.messaggi[0].stile, vbCritical);
    // The notice is shown with the critical style but does not stop the run: the result is the
    // usual 1000 x 1.235.
    EXPECT_DOUBLE_EQ(n.CapitaleRivalutato(), 1235.0);
}

TEST_F(RivalutazioneTest, InSilenzioNessunMessaggioEOgniDomandaENo)
{
    m.setSilenzioso(true);
    m.setScadenza(QDate(2001, 6, 15));
    // The queued yes must stay unused: in silent mode the question is neither shown nor answered
    // from the queue, so the missing index ends the run as a refusal.
    p->risposte.enqueue(vbYes);
    EXPECT_FALSE(m.Elabora());
    EXPECT_TRUE(p->messaggi.isEmpty());
    EXPECT_TRUE(m.Risultato().indiceMancante);
}

TEST_F(RivalutazioneTest, LimitiRilettiSoloDopoUnNuovoIndice)
{
    // The first run reads the limits and keeps them; March is the last month at this point.
    ASSERT_TRUE(m.Elabora());
    EXPECT_EQ(m.ValoriLimiti(kIndiceCostoVita).meseMassimo, QDate(2001, 3, 1));
    fixture::indice(a, 2001, 4, 125.0);
    m.setScadenza(QDate(2001, 5, 15));
    // 15 May is past the end under both the old limits (March) and the new ones (April), so each
    // of the two later runs asks one question and needs its own reply.
    p->risposte.enqueue(vbYes);
    ASSERT_TRUE(m.Elabora());
    EXPECT_DOUBLE_EQ(m.IndiceMeseScadenza(), 123.456) << "limiti della prima lettura";
    gStato().gbValoriLimitiCaricati = false;   // as the creation of an index record does
    p->risposte.enqueue(vbYes);
    ASSERT_TRUE(m.Elabora());
    // Only after the flag is cleared does the April row inserted above become the upper limit.
    EXPECT_DOUBLE_EQ(m.IndiceMeseScadenza(), 125.0);
    EXPECT_EQ(m.MessaggioIndiceMassimo(), QStringLiteral("calcolo con l'Indice ISTAT Costo Vita di Aprile 2001"));
}

TEST_F(RivalutazioneTest, UnaSecondaIstanzaLeggeIPropriLimiti)
{
    ASSERT_TRUE(m.Elabora());
    // The flag is shared by the process while the limits belong to each instance. A new manager
    // that trusted the flag alone would skip the reading and work with empty limits.
    ASSERT_TRUE(gStato().gbValoriLimitiCaricati);
    BusinessRoulesManager seconda;
    ASSERT_TRUE(seconda.ImpostaValoriLimiti());
    // Compared with the exact fraction 123456/1000, not with a double literal, so no binary
    // rounding enters the check.
    EXPECT_EQ(seconda.ValoriLimiti(kIndiceCostoVita).valoreMassimo, gfFrazione(123456, 1000));
}

TEST(Limiti, SerieSenzaRigheRestaAZero)
{
    ArchivioTemporaneo a;
    fixture::indice(a, 1990, 5, 80.0, true, false);
    fixture::indice(a, 1995, 7, 90.0, true, false);
    BusinessRoulesManager m;
    // Reading succeeds even though one series has no rows: an empty series is a valid state, not
    // an error.
    ASSERT_TRUE(m.ImpostaValoriLimiti());
    const LimitiIndice cv = m.ValoriLimiti(kIndiceCostoVita);
    // A limit's month is expressed as its first day.
    EXPECT_EQ(cv.meseMinimo, QDate(1990, 5, 1));
    EXPECT_EQ(cv.valoreMinimo, 80);
    EXPECT_EQ(cv.meseMassimo, QDate(1995, 7, 1));
    EXPECT_EQ(cv.valoreMassimo, 90);
    const LimitiIndice sm = m.ValoriLimiti(kIndiceScalaMobile);
    EXPECT_EQ(sm.valoreMinimo, 0);
    EXPECT_EQ(sm.valoreMassimo, 0);
    // With no rows there is no month to report, so a caller must check the date, or the zero
    // value, before using these limits.
    EXPECT_FALSE(sm.meseMinimo.isValid());
}

TEST(Limiti, SerieVuotaNonChiedeNullaENonCalcola)
{
    ArchivioTemporaneo a;
    fixture::indice(a, 1990, 5, 80.0, true, false);
    PresentatoreScript p;
    BusinessRoulesManager m;
    // The only row stored belongs to Costo Vita, so the chosen series has no index that could be
    // offered as a substitute. The run refuses with a message instead of asking.
    m.setIndiceRivalutazione(kIndiceScalaMobile);
    m.setCapitale(100.0);
    m.setDecorrenza(QDate(1990, 5, 1));
    m.setScadenza(QDate(1990, 6, 1));
    const EsitoElabora esito = m.Elabora();
    EXPECT_FALSE(esito.riuscito);
    ASSERT_EQ(p.messaggi.size(), 1) << "un rifiuto dice sempre perché";
    EXPECT_EQ(p.messaggi[0].testo, QStringLiteral("Attenzione !!!\nNessun indice ISTAT Scala Mobile in archivio: impossibile effettuare il calcolo."));
    EXPECT_EQ(esito.numero, 1237);
}

TEST(Limiti, LimitiIlleggibiliMessaggioENessunaCifra)
{
    ArchivioTemporaneo a;
    fixture::indice(a, 2001, 1, 100.0);
    fixture::indice(a, 2001, 3, 123.456);
    PresentatoreScript p;
    BusinessRoulesManager m;
    m.setCapitale(1000.0);
    m.setDecorrenza(QDate(2001, 1, 1));
    m.setScadenza(QDate(2001, 3, 1));
    // This successful run leaves a capital in the manager; without it the final check for 0.0
    // would prove nothing.
    ASSERT_TRUE(m.Elabora());
    ASSERT_TRUE(a.esegui(QStringLiteral("DROP TABLE IndicePercentuale")));
    // Without this the limits already held would be used and the dropped table would not be
    // noticed while reading them.
    gStato().gbValoriLimitiCaricati = false;
    EXPECT_FALSE(m.Elabora());
    ASSERT_EQ(p.messaggi.size(), 1);
    // The fixed text, then the reason: the table that could not be read.
    EXPECT_TRUE(p.messaggi[0].testo.startsWith(
        QStringLiteral("Attenzione !!!\nErrore imprevisto durante la lettura dei valori limiti. IndicePercentuale: ")))
        << qPrintable(p.messaggi[0].testo);
    EXPECT_EQ(p.messaggi[0].stile, vbCritical);
    // The flag stays false after the failure, so the next run tries the reading again.
    EXPECT_FALSE(gStato().gbValoriLimitiCaricati);
    EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 0.0) << "nessuna cifra di un calcolo precedente resta leggibile";
}

TEST(Richiesta, PercentualeParzialeEModoSconosciuto)
{
    ArchivioTemporaneo a;
    PresentatoreScript p;
    BusinessRoulesManager m;
    m.setPercentualeRivalutazioneParziale(50);
    // A positive percentage is held as a fraction: 50 is read back as 0.5.
    EXPECT_DOUBLE_EQ(m.PercentualeRivalutazioneParziale(), 0.5);
    m.setPercentualeRivalutazioneParziale(0);
    EXPECT_DOUBLE_EQ(m.PercentualeRivalutazioneParziale(), 0.0);
    m.setPercentualeRivalutazioneParziale(-3);
    // A negative value is not divided by 100: -3 is read back as -3, not as -0.03.
    EXPECT_DOUBLE_EQ(m.PercentualeRivalutazioneParziale(), -3.0);
    // Every refusal says why.
    m.setScheda(4);
    m.setDecorrenza(QDate(2000, 1, 1));
    m.setScadenza(QDate(2001, 1, 1));
    // The dates are valid here, so the refusal can only come from the unknown mode.
    EXPECT_EQ(m.Elabora().numero, 1224);
    ASSERT_EQ(p.messaggi.size(), 1);
    // All three modes must reject an invalid start date with the same number and text, whatever
    // else they need.
    for (int32_t scheda : {kSchedaRivalutazione, kSchedaInteresseLegale, kSchedaCalcoloInverso}) {
        m.setScheda(scheda);
        m.setCapitale(1000);
        m.setDecorrenza(QDate());
        m.setScadenza(QDate(2001, 1, 1));
        EXPECT_EQ(m.Elabora().numero, 1100) << "senza data di decorrenza, modo " << scheda;
        // last() because the presenter is shared by all the passes and its messages accumulate.
        EXPECT_EQ(p.messaggi.last().testo, QStringLiteral("Attenzione !!!\nData Decorrenza non valida."));
    }
}

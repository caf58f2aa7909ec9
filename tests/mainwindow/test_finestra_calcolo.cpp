// Running calculations from the main window as a user does: typing dates and amounts into
// the fields, choosing options, pressing "Calcola" and reading the result fields.

#include "FinestraDiProva.h"

#include "comune/Helpers.h"
#include "comune/StatoProcesso.h"
#include "archive/DatiRiferimento.h"
#include "engine/BusinessRoulesManager.h"
#include "fieldctl/Qel_TextBox.h"
#include "ui/main/ConversioneValuta.h"
#include "ui/main/ctrlSelezionaTassoInteresse.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

namespace {

double numero(const QString& testo)
{
    // Starts at zero, so that a text that cannot be read fails the check without leaving an
    // undefined value.
    double v = 0;
    EXPECT_TRUE(gfLeggiNumero(testo, v)) << qPrintable(testo);
    return v;
}

// The same request run on an engine of its own, to compare with what the window shows.
std::unique_ptr<BusinessRoulesManager> calcoloDiRiferimento(const std::function<void(BusinessRoulesManager&)>& imposta)
{
    // Both sides of a comparison use the same engine class, so these tests check what the window
    // passes on and displays, not the engine's arithmetic. The caller sets on the new engine the
    // options that matter, since nothing is copied from the window.
    auto m = std::make_unique<BusinessRoulesManager>();
    imposta(*m);
    EXPECT_TRUE(m->Elabora());
    return m;
}

}  // namespace

// Adds to the base fixture short ways to fill in a request, read a result as a number and click a
// button; the later tests combine these with premiModo, scegli and premiIcona.
class CalcoloDallaFinestra : public FinestraDiProva {
protected:
    double valore(const QString& nomeCampo) const { return numero(campo(nomeCampo)->Testo()); }
    // An empty argument leaves that field as it is, so a test can change the dates and keep the
    // amount. The capital is typed last and therefore keeps the focus when it is given.
    void dati(const QString& decorrenza, const QString& scadenza, const QString& capitale)
    {
        if (!decorrenza.isEmpty())
            digita(QStringLiteral("cntDecorrenza"), decorrenza);
        if (!scadenza.isEmpty())
            digita(QStringLiteral("cntScadenza"), scadenza);
        if (!capitale.isEmpty())
            digita(QStringLiteral("cntCapitale"), capitale);
    }
    // isHidden() tells whether the panel itself was hidden, whatever the state of the windows
    // around it.
    bool dettaglioVisibile() const { return !figlio<QWidget>(QStringLiteral("frameDettaglio"))->isHidden(); }
    void clicca(const QString& nome)
    {
        auto* w = figlio<QAbstractButton>(nome);
        // A check box or radio button can be wider than its label, and a click in the blank part
        // would be ignored. Five pixels from the left falls on the indicator.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
    }
};

TEST_F(CalcoloDallaFinestra, RivalutazioneMostraRisultatiIndiciECoefficienti)
{
    dati(QStringLiteral("01031998"), QStringLiteral("01032008"), QStringLiteral("1000"));
    // The fields format what is typed: 01031998 gets its separators, and 1000 gets the thousands
    // point and two decimals.
    EXPECT_EQ(testoCampo(QStringLiteral("cntDecorrenza")), QStringLiteral("01/03/1998"));
    EXPECT_EQ(testoCampo(QStringLiteral("cntCapitale")), QStringLiteral("1.000,00"));
    premiIcona(QStringLiteral("Calcola"));
    EXPECT_TRUE(presentatore->messaggi.isEmpty()) << qPrintable(ultimoMessaggio());
    ASSERT_TRUE(finestra->risultatiValidi());

    // The last two settings repeat the choices that the window's lists have at the start, as the
    // test does not touch them.
    const auto rif = calcoloDiRiferimento([](BusinessRoulesManager& m) {
        m.setScheda(0);
        m.setDecorrenza(QDate(1998, 3, 1));
        m.setScadenza(QDate(2008, 3, 1));
        m.setCapitale(1000);
        m.setIndiceRivalutazione(1);
        m.setRivalutazioneInteresse(1);
    });
    EXPECT_DOUBLE_EQ(valore(QStringLiteral("cntRisultato2")), rif->CapitaleRivalutato());
    EXPECT_DOUBLE_EQ(valore(QStringLiteral("cntRisultato1")), 0);
    // The first result is the increase alone: the revalued capital less the 1.000,00 typed.
    EXPECT_NEAR(valore(QStringLiteral("cntRisultato0")), rif->CapitaleRivalutato() - 1000, 1e-9);
    // The engine's figures are rounded as the fields show them, 2 decimals for the indices and 8
    // for the linking coefficient; compared unrounded, they would differ.
    EXPECT_NEAR(valore(QStringLiteral("cntRisultato3")), gfArrotonda(rif->IndiceMeseDecorrenza(), 2), 1e-9);
    EXPECT_NEAR(valore(QStringLiteral("cntRisultato4")), gfArrotonda(rif->IndiceMeseScadenza(), 2), 1e-9);
    EXPECT_NEAR(valore(QStringLiteral("cntRisultato5")), gfArrotonda(rif->CoefficienteDiRaccordo(), 8), 1e-9);
    EXPECT_NEAR(valore(QStringLiteral("cntRisultato6")), rif->CoefficienteDiRivalutazione(), 1e-9);
    // The coefficient is rounded to 3 decimals and shown with those 3, as in the print.
    EXPECT_EQ(testoCampo(QStringLiteral("cntRisultato6")).section(u',', 1).size(), 3)
        << qPrintable(testoCampo(QStringLiteral("cntRisultato6")));
    // Ten years of prices between 1998 and 2008 rose by roughly a quarter.
    EXPECT_GT(valore(QStringLiteral("cntRisultato6")), 1.15);
    // With the lower bound above, this catches a result of the wrong order of magnitude, which the
    // comparison with the reference engine cannot do if both are wrong in the same way.
    EXPECT_LT(valore(QStringLiteral("cntRisultato6")), 1.40);

    EXPECT_TRUE(dettaglioVisibile());
    EXPECT_EQ(etichetta(QStringLiteral("lblRisultato3"))->text(), QStringLiteral("Indice di Marzo 1998"));
    EXPECT_EQ(etichetta(QStringLiteral("lblRisultato4"))->text(), QStringLiteral("Indice di Marzo 2008"));
    EXPECT_EQ(finestra->tagIndiceDecorrenza(), QStringLiteral("Marzo 1998"));
    // Both months have an index in the archive, so no substitution has to be explained.
    EXPECT_TRUE(etichetta(QStringLiteral("lblNote"))->text().isEmpty());
    EXPECT_TRUE(finestra->notaIndiceMinimo().isEmpty());

    const BusinessRoulesManager* m = finestra->motore();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Scheda(), 0);
    EXPECT_EQ(m->Decorrenza(), QDate(1998, 3, 1));
    EXPECT_FALSE(m->ApplicaRivalutazioneParziale());
    // The percentage in the list reaches the engine as a fraction, 75 % as 0,75, even while the
    // option that would apply it is off.
    EXPECT_DOUBLE_EQ(m->PercentualeRivalutazioneParziale(), 0.75);
    EXPECT_EQ(m->DuraraGiorniAnno(), 365);
    EXPECT_DOUBLE_EQ(m->ValoreTassoFisso(), 5.0);
    EXPECT_DOUBLE_EQ(m->ValoreTassoImposto(), 0);
    schermata(QStringLiteral("modo0_risultati"));
}

TEST_F(CalcoloDallaFinestra, InteresseLegaleMostraInteressiETotale)
{
    // The mode is chosen before the options because each mode keeps its own; a choice made earlier
    // would belong to the mode that was left.
    premiModo(1);
    dati(QStringLiteral("01012010"), QStringLiteral("01012020"), QStringLiteral("10000"));
    scegli(QStringLiteral("cmbAnatocismo"), QStringLiteral("Capitalizzazione Annuale"));
    premiIcona(QStringLiteral("Calcola"));
    EXPECT_TRUE(presentatore->messaggi.isEmpty()) << qPrintable(ultimoMessaggio());
    ASSERT_TRUE(finestra->risultatiValidi());
    const auto rif = calcoloDiRiferimento([](BusinessRoulesManager& m) {
        m.setScheda(1);
        m.setDecorrenza(QDate(2010, 1, 1));
        m.setScadenza(QDate(2020, 1, 1));
        m.setCapitale(10000);
        m.setDuraraGiorniAnno(365);
        // 3 is the number for yearly capitalisation; the check on the window's engine below makes
        // sure that the list entry is passed as the same number.
        m.setAnatocismo(3);
        m.setTipoMaggiorDanno(0);
    });
    // Without this, the comparisons would also pass if both sides had calculated nothing.
    EXPECT_GT(rif->Interesse(), 0);
    EXPECT_DOUBLE_EQ(valore(QStringLiteral("cntRisultato0")), rif->Interesse());
    EXPECT_DOUBLE_EQ(valore(QStringLiteral("cntRisultato1")), 0);
    EXPECT_DOUBLE_EQ(valore(QStringLiteral("cntRisultato2")), rif->CapitaleRivalutato());
    // The total is the capital plus the interest, since legal interest involves no revaluation.
    EXPECT_NEAR(valore(QStringLiteral("cntRisultato2")), 10000 + rif->Interesse(), 1e-6);
    // The panel with indices and coefficients belongs to revaluation and stays hidden for
    // interest.
    EXPECT_FALSE(dettaglioVisibile());
    EXPECT_EQ(finestra->motore()->Anatocismo(), 3);
    schermata(QStringLiteral("modo1_risultati"));
}

TEST_F(CalcoloDallaFinestra, InteresseConvenzionaleAlTassoFisso)
{
    premiModo(2);
    dati(QStringLiteral("01012021"), QStringLiteral("01012022"), QStringLiteral("1000"));
    premiIcona(QStringLiteral("Calcola"));
    EXPECT_TRUE(presentatore->messaggi.isEmpty()) << qPrintable(ultimoMessaggio());
    ASSERT_TRUE(finestra->risultatiValidi());
    // A rate picked from the list of fixed rates travels in two parts: the id of the fixed-rate
    // type and the rate itself.
    EXPECT_EQ(finestra->motore()->ID_TassoInteresse(), gStato().glIdTassoFisso);
    EXPECT_DOUBLE_EQ(finestra->motore()->ValoreTassoFisso(), 5.0);
    // One civil year at 5 % on 1.000,00.
    EXPECT_EQ(testoCampo(QStringLiteral("cntRisultato0")), QStringLiteral("50,00"));
    EXPECT_EQ(testoCampo(QStringLiteral("cntRisultato2")), QStringLiteral("1.050,00"));
    schermata(QStringLiteral("modo2_risultati"));

    // Another fixed rate from the list.
    scegli(QStringLiteral("cmbTassoInteresse"), QStringLiteral(" 2,25%"));
    premiIcona(QStringLiteral("Calcola"));
    EXPECT_DOUBLE_EQ(finestra->motore()->ValoreTassoFisso(), 2.25);
    // 2,25 % of 1.000,00 for one civil year is 22,50: the second run replaces the figures of the
    // first.
    EXPECT_EQ(testoCampo(QStringLiteral("cntRisultato0")), QStringLiteral("22,50"));
}

TEST_F(CalcoloDallaFinestra, CalcoloInversoMostraIlTassoMedio)
{
    premiModo(3);
    // This field is used in inverse mode, so it is filled after the mode has been chosen.
    digita(QStringLiteral("cntCapitaleFinale"), QStringLiteral("1100"));
    dati(QStringLiteral("01012021"), QStringLiteral("01012022"), QStringLiteral("1000"));
    premiIcona(QStringLiteral("Calcola"));
    EXPECT_TRUE(presentatore->messaggi.isEmpty()) << qPrintable(ultimoMessaggio());
    ASSERT_TRUE(finestra->risultatiValidi());
    const auto rif = calcoloDiRiferimento([](BusinessRoulesManager& m) {
        m.setScheda(3);
        m.setDecorrenza(QDate(2021, 1, 1));
        m.setScadenza(QDate(2022, 1, 1));
        m.setCapitale(1000);
        m.setCapitaleFinale(1100);
        m.setDuraraGiorniAnno(365);
        m.setAnatocismo(0);
    });
    // The engine returns the rate as a fraction and the window shows a percentage with three
    // decimals: from 1.000 to 1.100 in one year is 0,10, shown as 10.
    EXPECT_NEAR(valore(QStringLiteral("cntRisultato7")), gfArrotonda(rif->TassoInteresseInverso() * 100, 3), 1e-9);
    // An independent check on the size of the rate, besides the comparison with the reference
    // engine.
    EXPECT_NEAR(valore(QStringLiteral("cntRisultato7")), 10.0, 0.01);
    EXPECT_DOUBLE_EQ(finestra->motore()->CapitaleFinale(), 1100);
    schermata(QStringLiteral("modo3_risultati"));
}

// --- Input checks: order, messages, focus ---

struct CasoControllo {
    // Appears in failure texts. The generated test names use the case's index instead, because a
    // test name cannot contain spaces.
    const char* nome;
    // Passed to premiModo: 0 is revaluation, 1 legal interest, 2 conventional interest at a chosen
    // rate and 3 the inverse calculation.
    int modo;
    // Fields typed in this order; the last one keeps the focus, as pressing the icon does
    // not take it, so the move to the field to correct is the check's own.
    std::vector<std::pair<const char*, const char*>> digitati;
    // Asks for interest on the revalued capital with the fixed-rate option and leaves the rate
    // untyped, so it is still zero when the calculation starts.
    bool tassoFissoAZero;
    // UTF-8, as some messages contain accented letters; it is converted with fromUtf8 before the
    // comparison.
    const char* messaggio;
    // In the form that nomeFuoco returns: the name of the field, not of the editor inside it.
    const char* fuoco;
};

// Shows the name of a case in reports in place of the raw bytes of the struct.
void PrintTo(const CasoControllo& caso, std::ostream* os)
{
    *os << caso.nome;
}

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class ControlliInput : public CalcoloDallaFinestra, public ::testing::WithParamInterface<CasoControllo> {};

TEST_P(ControlliInput, PrimoErroreConIlSuoMessaggioEIlFuoco)
{
    const CasoControllo& c = GetParam();
    premiModo(c.modo);
    // Done before any typing, so that the last typed field still has the focus when the icon is
    // pressed.
    if (c.tassoFissoAZero) {
        scegli(QStringLiteral("cmbRivalutazioneInteresse"), QStringLiteral("Sul capitale rivalutato mensilmente"));
        clicca(QStringLiteral("optRivalutazioneInteresse1"));
    }
    for (const auto& [nomeCampo, testo] : c.digitati)
        digita(QString::fromLatin1(nomeCampo), QString::fromLatin1(testo));
    premiIcona(QStringLiteral("Calcola"));
    // One message even when several fields are wrong: the checks stop at the first error.
    ASSERT_EQ(presentatore->messaggi.size(), 1) << c.nome;
    EXPECT_EQ(presentatore->messaggi[0].testo, QString::fromUtf8(c.messaggio)) << c.nome;
    EXPECT_EQ(presentatore->messaggi[0].titolo, QStringLiteral("Applicazione Corvatto"));
    EXPECT_EQ(presentatore->messaggi[0].stile, 16) << c.nome;
    EXPECT_EQ(nomeFuoco(), QString::fromLatin1(c.fuoco)) << c.nome;
    // The window has no engine until a calculation has started, so a null pointer proves that the
    // checks came first.
    EXPECT_EQ(finestra->motore(), nullptr) << "nothing calculated";
    EXPECT_FALSE(finestra->risultatiValidi());
}

const char* const kDec = "cntDecorrenza";
const char* const kScad = "cntScadenza";
const char* const kCap = "cntCapitale";
const char* const kMont = "cntCapitaleFinale";

// The cases set the order of the checks as well as their texts. With nothing typed the start date
// is reported; with a valid start date the missing amount comes before the missing end date. They
// also probe both ends of the range: 15/06/1899 is refused as a start and 01/01/2100 as an end.
INSTANTIATE_TEST_SUITE_P(
    Ordine, ControlliInput,
    ::testing::Values(
        CasoControllo{"tutto vuoto", 0, {}, false, "Applicazione Corvatto\nData Decorrenza non valida.", "cntDecorrenza"},
        CasoControllo{"decorrenza prima del 1900 prima del capitale zero", 0, {{kScad, "01012000"}, {kDec, "15061899"}},
                      false, "Applicazione Corvatto\nData Decorrenza non valida.", "cntDecorrenza"},
        CasoControllo{"capitale zero prima della scadenza", 1, {{kDec, "01012000"}}, false,
                      "Applicazione Corvatto\nInserire un importo valido.", "cntCapitale"},
        CasoControllo{"scadenza mancante", 0, {{kCap, "1000"}, {kDec, "01012000"}}, false,
                      "Applicazione Corvatto\nData Scadenza non valida.", "cntScadenza"},
        CasoControllo{"scadenza dopo il 2099", 2, {{kCap, "1000"}, {kDec, "01012000"}, {kScad, "01012100"}}, false,
                      "Applicazione Corvatto\nData Scadenza non valida.", "cntScadenza"},
        CasoControllo{"decorrenza dopo la scadenza negli interessi", 1,
                      {{kCap, "1000"}, {kDec, "01012010"}, {kScad, "01012000"}}, false,
                      "Attenzione !!!\nLa Data di Decorrenza non può essere maggiore della Data di Scadenza.", "cntDecorrenza"},
        CasoControllo{"decorrenza dopo la scadenza nel calcolo inverso", 3,
                      {{kCap, "1000"}, {kMont, "1100"}, {kDec, "01012010"}, {kScad, "01012000"}}, false,
                      "Attenzione !!!\nLa Data di Decorrenza non può essere maggiore della Data di Scadenza.", "cntDecorrenza"},
        CasoControllo{"montante zero", 3, {{kCap, "1000"}, {kDec, "01012000"}, {kScad, "01012010"}}, false,
                      "Applicazione Corvatto\nInserire il montante.", "cntCapitaleFinale"},
        CasoControllo{"tasso fisso zero", 0, {{kCap, "1000"}, {kDec, "01012000"}, {kScad, "01012010"}}, true,
                      "Applicazione Corvatto\nInserire il Tasso Fisso.", "cntTassoImposto"}),
    [](const ::testing::TestParamInfo<CasoControllo>& info) { return "caso" + std::to_string(info.index); });

TEST_F(CalcoloDallaFinestra, DateUgualiPassanoIControlli)
{
    premiModo(1);
    dati(QStringLiteral("01012010"), QStringLiteral("01012010"), QStringLiteral("1000"));
    premiIcona(QStringLiteral("Calcola"));
    // Only complaints about the dates are excluded here; another message would not concern this
    // test.
    for (const MessaggioMostrato& m : presentatore->messaggi)
        EXPECT_FALSE(m.testo.contains(QStringLiteral("Data"))) << qPrintable(m.testo);
    // An engine exists, so the request got past the checks although its period is zero days long.
    ASSERT_NE(finestra->motore(), nullptr);
    EXPECT_EQ(finestra->motore()->Decorrenza(), finestra->motore()->Scadenza());
}

TEST_F(CalcoloDallaFinestra, CapitaleNegativoNelCalcoloInverso)
{
    premiModo(3);
    dati(QStringLiteral("01012000"), QStringLiteral("01012010"), QStringLiteral("1000"));
    Qel_TextBox* capitale = campo(QStringLiteral("cntCapitale"));
    capitale->txtCampo()->setFocus();
    // The minus key changes the sign of the amount already in the field; it does not start a new
    // one.
    QTest::keyClick(capitale->txtCampo(), Qt::Key_Minus);
    ASSERT_EQ(testoCampo(QStringLiteral("cntCapitale")), QStringLiteral("-1.000,00"));
    digita(QStringLiteral("cntCapitaleFinale"), QStringLiteral("1100"));
    // The focus leaves the capital, so finding it there at the end is the work of the check and
    // not a leftover from typing.
    figlio<QWidget>(QStringLiteral("cmbDurataAnno"))->setFocus();
    premiIcona(QStringLiteral("Calcola"));
    ASSERT_FALSE(presentatore->messaggi.isEmpty());
    // A negative amount gets the same refusal as a zero one.
    EXPECT_EQ(presentatore->messaggi[0].testo, QStringLiteral("Applicazione Corvatto\nInserire un importo valido."));
    EXPECT_EQ(nomeFuoco(), QStringLiteral("cntCapitale"));
}

// --- Quiet runs on leaving the amount fields ---

TEST_F(CalcoloDallaFinestra, UscireDalCapitaleVuotoNonMostraNulla)
{
    dati(QStringLiteral("01012000"), QStringLiteral("01012010"), QString());
    // With no capital given, typing ended in the end date, so the field has to be entered before
    // it can be left.
    campo(QStringLiteral("cntCapitale"))->txtCampo()->setFocus();
    esci(QStringLiteral("cntCapitale"));
    // Leaving the field starts a run without messages: an incomplete request is dropped silently,
    // because the user may still be filling in the form.
    EXPECT_TRUE(presentatore->messaggi.isEmpty()) << qPrintable(ultimoMessaggio());
    EXPECT_EQ(finestra->motore(), nullptr);

    // The same incomplete request does get a message when the user asks for the calculation.
    premiIcona(QStringLiteral("Calcola"));
    ASSERT_EQ(presentatore->messaggi.size(), 1);
    EXPECT_EQ(presentatore->messaggi[0].testo, QStringLiteral("Applicazione Corvatto\nInserire un importo valido."));
    EXPECT_EQ(nomeFuoco(), QStringLiteral("cntCapitale"));
}

TEST_F(CalcoloDallaFinestra, UscireDalCapitaleCalcolaInSilenzio)
{
    dati(QStringLiteral("01012000"), QStringLiteral("01012010"), QStringLiteral("2500"));
    esci(QStringLiteral("cntCapitale"));
    EXPECT_TRUE(presentatore->messaggi.isEmpty()) << qPrintable(ultimoMessaggio());
    // With both dates and the amount valid, leaving the field is enough to calculate; no icon was
    // pressed.
    EXPECT_TRUE(finestra->risultatiValidi());
    EXPECT_GT(valore(QStringLiteral("cntRisultato2")), 2500);
}

TEST_F(CalcoloDallaFinestra, UscireDalCapitaleConScadenzaNonValidaNonCalcola)
{
    dati(QStringLiteral("01012000"), QString(), QStringLiteral("2500"));
    esci(QStringLiteral("cntCapitale"));
    // The end date is missing, and the quiet run treats this like a missing amount: no message and
    // no engine.
    EXPECT_TRUE(presentatore->messaggi.isEmpty());
    EXPECT_EQ(finestra->motore(), nullptr);
}

TEST_F(CalcoloDallaFinestra, UscireDalMontanteCalcolaIlTassoInSilenzio)
{
    premiModo(3);
    // The final amount starts equal to the capital typed next, so the first quiet run must find a
    // rate of zero.
    digita(QStringLiteral("cntCapitaleFinale"), QStringLiteral("1000"));
    dati(QStringLiteral("01012021"), QStringLiteral("01012022"), QStringLiteral("1000"));
    // Leaving the capital already runs with the amount typed so far.
    esci(QStringLiteral("cntCapitale"));
    EXPECT_TRUE(presentatore->messaggi.isEmpty()) << qPrintable(ultimoMessaggio());
    // From 1.000 to 1.000 in a year is 0 %, a valid result and not a refusal.
    EXPECT_NEAR(valore(QStringLiteral("cntRisultato7")), 0.0, 1e-9);
    digita(QStringLiteral("cntCapitaleFinale"), QStringLiteral("1050"));
    esci(QStringLiteral("cntCapitaleFinale"));
    EXPECT_TRUE(presentatore->messaggi.isEmpty()) << qPrintable(ultimoMessaggio());
    EXPECT_TRUE(finestra->risultatiValidi());
    // 1.050 after one year on 1.000 is 5 %, computed again on leaving this field too.
    EXPECT_NEAR(valore(QStringLiteral("cntRisultato7")), 5.0, 0.01);
}

// --- Devaluation, partial revaluation, imposed rate ---

TEST_F(CalcoloDallaFinestra, DevalutazioneRifiutataTornaAllaDecorrenza)
{
    // The start date is ten years after the end date; in revaluation mode this leads to a question
    // and not to an error.
    dati(QStringLiteral("01012008"), QStringLiteral("01011998"), QStringLiteral("1000"));
    // The answer must be queued beforehand, because the question is asked and answered while the
    // icon is being pressed.
    presentatore->risposte.enqueue(vbNo);
    premiIcona(QStringLiteral("Calcola"));
    ASSERT_EQ(presentatore->messaggi.size(), 1);
    EXPECT_EQ(presentatore->messaggi[0].testo,
              QStringLiteral("Attenzione le date inserite non permettono il calcolo della rivalutazione.\n"
                             "Si vuole effettuare una devalutazione?"));
    EXPECT_EQ(presentatore->messaggi[0].stile, 36);
    // After a No the user is taken back to the start date, the first field to correct, and nothing
    // has been calculated.
    EXPECT_EQ(nomeFuoco(), QStringLiteral("cntDecorrenza"));
    EXPECT_EQ(finestra->motore(), nullptr);
}

TEST_F(CalcoloDallaFinestra, DevalutazioneConInteressiNonAmmessa)
{
    // Interest is asked for together with the revaluation, and this cannot be combined with dates
    // in reverse order.
    scegli(QStringLiteral("cmbRivalutazioneInteresse"), QStringLiteral("Sul capitale rivalutato annualmente"));
    dati(QStringLiteral("01012008"), QStringLiteral("01011998"), QStringLiteral("1000"));
    premiIcona(QStringLiteral("Calcola"));
    // No devaluation question when the answer could only be refused.
    ASSERT_EQ(presentatore->messaggi.size(), 1);
    EXPECT_EQ(presentatore->messaggi[0].testo,
              QStringLiteral("Attenzione !!!\nNon è possibile effettuare la devalutazione con il relativo calcolo degli interessi."));
    EXPECT_EQ(presentatore->messaggi[0].stile, 16);
    // The focus goes to the choice that causes the conflict, not to the dates.
    EXPECT_EQ(nomeFuoco(), QStringLiteral("cmbRivalutazioneInteresse"));
    EXPECT_EQ(finestra->motore(), nullptr);
}

TEST_F(CalcoloDallaFinestra, DevalutazioneAccettataRiduceIlCapitale)
{
    dati(QStringLiteral("01012008"), QStringLiteral("01011998"), QStringLiteral("1000"));
    presentatore->risposte.enqueue(vbYes);
    premiIcona(QStringLiteral("Calcola"));
    ASSERT_EQ(presentatore->messaggi.size(), 1);
    ASSERT_TRUE(finestra->risultatiValidi());
    EXPECT_TRUE(finestra->devalutazione());
    EXPECT_TRUE(finestra->motore()->EffetuaDevalutazione());
    // The capital shrinks, so the first result, the difference from the original amount, is
    // negative.
    EXPECT_LT(valore(QStringLiteral("cntRisultato2")), 1000);
    EXPECT_LT(valore(QStringLiteral("cntRisultato0")), 0);
    // The caption follows the start date as typed, even though it is the later of the two.
    EXPECT_EQ(etichetta(QStringLiteral("lblRisultato3"))->text(), QStringLiteral("Indice di Gennaio 2008"));

    // The next ordinary run clears the flag.
    dati(QStringLiteral("01011998"), QStringLiteral("01012008"), QString());
    // The dates are now in order and the capital is still the one typed before, so no question is
    // expected and no answer is queued.
    premiIcona(QStringLiteral("Calcola"));
    EXPECT_FALSE(finestra->devalutazione());
    EXPECT_GT(valore(QStringLiteral("cntRisultato2")), 1000);
}

TEST_F(CalcoloDallaFinestra, RivalutazioneParzialeApplicaLaPercentuale)
{
    dati(QStringLiteral("01011990"), QStringLiteral("01012010"), QStringLiteral("10000"));
    premiIcona(QStringLiteral("Calcola"));
    // The full revaluation is the basis for the check of the reduced one below.
    const double piena = valore(QStringLiteral("cntRisultato0"));
    ASSERT_GT(piena, 0);

    clicca(QStringLiteral("chkCalcoloRivalutazioneParziale"));
    EXPECT_FALSE(finestra->risultatiValidi()) << "ticking the box clears a revaluation";
    scegli(QStringLiteral("cmbCalcoloRivalutazioneParziale"), QStringLiteral(" 50 %"));
    premiIcona(QStringLiteral("Calcola"));
    EXPECT_TRUE(finestra->motore()->ApplicaRivalutazioneParziale());
    // The entry " 50 %" arrives as the fraction 0,5; its leading space is part of the text by
    // which it is found.
    EXPECT_DOUBLE_EQ(finestra->motore()->PercentualeRivalutazioneParziale(), 0.5);
    // Half of the displayed figure may differ by a cent from half of the engine's own, depending
    // on where rounding takes place; the tolerance is one cent plus a margin for binary fractions.
    EXPECT_NEAR(valore(QStringLiteral("cntRisultato0")), gfArrotonda(piena * 0.5, 2), 0.011);
    // The total is built on the reduced revaluation, not on the full one.
    EXPECT_NEAR(valore(QStringLiteral("cntRisultato2")), 10000 + valore(QStringLiteral("cntRisultato0")), 1e-9);
}

TEST_F(CalcoloDallaFinestra, TassoImpostoArrivaInPercentoSoloConFisso)
{
    dati(QStringLiteral("01012000"), QStringLiteral("01012002"), QStringLiteral("1000"));
    scegli(QStringLiteral("cmbRivalutazioneInteresse"), QStringLiteral("Sul capitale totalmente rivalutato"));
    premiIcona(QStringLiteral("Calcola"));
    ASSERT_NE(finestra->motore(), nullptr);
    EXPECT_DOUBLE_EQ(finestra->motore()->ValoreTassoImposto(), 0) << "Legale: the legal rates";
    // Interest is present even though the imposed rate is zero, so the zero does not mean interest
    // at 0 %.
    EXPECT_GT(valore(QStringLiteral("cntRisultato1")), 0);

    // Switches from the legal rates to a fixed one, which makes the rate field count.
    clicca(QStringLiteral("optRivalutazioneInteresse1"));
    digita(QStringLiteral("cntTassoImposto"), QStringLiteral("5,5"));
    ASSERT_EQ(testoCampo(QStringLiteral("cntTassoImposto")), QStringLiteral("5,50"));
    premiIcona(QStringLiteral("Calcola"));
    // Passed in percent, 5,5 and not 0,055, unlike the percentage of partial revaluation, which is
    // passed as a fraction.
    EXPECT_DOUBLE_EQ(finestra->motore()->ValoreTassoImposto(), 5.5);
    EXPECT_EQ(finestra->motore()->RivalutazioneInteresse(), 5);
    // With interest included, the total has three parts: the original capital, its revaluation and
    // the interest.
    EXPECT_NEAR(valore(QStringLiteral("cntRisultato2")),
                valore(QStringLiteral("cntRisultato0")) + valore(QStringLiteral("cntRisultato1")) + 1000, 1e-9);
}

// --- Late-payment types and the hidden type ---

TEST_F(CalcoloDallaFinestra, TransazioneDopo2012UsaIlTipoNascosto)
{
    premiModo(2);
    ctrlSelezionaTassoInteresse* selettore = finestra->selettoreTassi();
    QComboBox* tipi = selettore->cmbTassoInteresse();
    // The entry is found by its description, so the test does not depend on its position in the
    // list.
    tipi->setCurrentIndex(tipi->findText(DescrizioniTassi::kMoratori));
    const int32_t moratori = selettore->ID_TassoInteresse();
    // Zero would mean that no type was selected, and the comparison of ids further down would
    // prove nothing.
    ASSERT_NE(moratori, 0);
    auto* dopo2012 = figlio<QCheckBox>(QStringLiteral("chkTransazionePost2012"));
    // The box is ticked from the start, so the first run takes the later rule without any action
    // by the user.
    ASSERT_TRUE(dopo2012->isChecked());

    dati(QStringLiteral("01012014"), QStringLiteral("01012015"), QStringLiteral("1000"));
    premiIcona(QStringLiteral("Calcola"));
    EXPECT_TRUE(presentatore->messaggi.isEmpty()) << qPrintable(ultimoMessaggio());
    // The engine receives an id other than the one selected in the list: the hidden type replaces
    // it while the box is ticked.
    EXPECT_EQ(finestra->motore()->ID_TassoInteresse(), gStato().glIdTassoNascosto);
    const double dopo = valore(QStringLiteral("cntRisultato0"));

    clicca(QStringLiteral("chkTransazionePost2012"));
    ASSERT_FALSE(dopo2012->isChecked());
    premiIcona(QStringLiteral("Calcola"));
    // With the box unticked, the id selected in the list reaches the engine unchanged.
    EXPECT_EQ(finestra->motore()->ID_TassoInteresse(), moratori);
    // The later rule adds one more point: the interest differs.
    EXPECT_NE(valore(QStringLiteral("cntRisultato0")), dopo);
}

// --- Clearing the results ---

TEST_F(CalcoloDallaFinestra, DopoUnaRivalutazioneOgniModificaAzzeraIRisultati)
{
    dati(QStringLiteral("01011998"), QStringLiteral("01012008"), QStringLiteral("1000"));
    premiIcona(QStringLiteral("Calcola"));
    ASSERT_TRUE(finestra->risultatiValidi());
    ASSERT_TRUE(dettaglioVisibile());
    // Set by hand, because this calculation finds its indices; otherwise the check that a change
    // resets the flag would pass without proving anything.
    gStato().gbIndiceNonPresente = true;

    digita(QStringLiteral("cntCapitale"), QStringLiteral("3"));
    EXPECT_FALSE(finestra->risultatiValidi());
    EXPECT_FALSE(dettaglioVisibile());
    // Cleared fields show zero with their usual decimals, two for an amount and three for the
    // coefficient, and are not left blank.
    EXPECT_EQ(testoCampo(QStringLiteral("cntRisultato2")), QStringLiteral("0,00"));
    EXPECT_EQ(testoCampo(QStringLiteral("cntRisultato6")), QStringLiteral("0,000"));
    // The caption loses its month too and goes back to the general wording.
    EXPECT_EQ(etichetta(QStringLiteral("lblRisultato3"))->text(), QStringLiteral("Indice Decorrenza"));
    EXPECT_FALSE(gStato().gbIndiceNonPresente);

    // A list choice clears as well.
    digita(QStringLiteral("cntCapitale"), QStringLiteral("1000"));
    // A fresh result is needed, so that the next clearing can be put down to the list.
    premiIcona(QStringLiteral("Calcola"));
    ASSERT_TRUE(dettaglioVisibile());
    scegli(QStringLiteral("cmbIndiceRivalutazione"), QStringLiteral("Scala mobile"));
    EXPECT_FALSE(dettaglioVisibile());
    EXPECT_FALSE(finestra->risultatiValidi());
}

TEST_F(CalcoloDallaFinestra, NegliInteressiUnaModificaAzzeraIRisultatiComeNellaRivalutazione)
{
    premiModo(1);
    dati(QStringLiteral("01012010"), QStringLiteral("01012012"), QStringLiteral("1000"));
    premiIcona(QStringLiteral("Calcola"));
    ASSERT_TRUE(finestra->risultatiValidi());
    const QString interessi = testoCampo(QStringLiteral("cntRisultato0"));
    // Makes sure that there is a figure to clear; otherwise the zero below would prove nothing.
    ASSERT_NE(interessi, QStringLiteral("0,00"));

    // Figures beside inputs they were not computed from would be printed as if they were.
    digita(QStringLiteral("cntScadenza"), QStringLiteral("01012015"));
    EXPECT_FALSE(finestra->risultatiValidi());
    EXPECT_EQ(testoCampo(QStringLiteral("cntRisultato0")), QStringLiteral("0,00"));

    // A second valid result, so that the change of mode is tested separately from the change of
    // date.
    premiIcona(QStringLiteral("Calcola"));
    ASSERT_TRUE(finestra->risultatiValidi());
    // Changing the mode clears the figures although none of the fields was edited.
    premiModo(2);
    EXPECT_FALSE(finestra->risultatiValidi());
    EXPECT_EQ(testoCampo(QStringLiteral("cntRisultato0")), QStringLiteral("0,00"));
}

// --- Index notes and the further-damage warning ---

TEST_F(CalcoloDallaFinestra, IndiciMancantiAccettatiDannoLeNoteConAsterischi)
{
    // The two dates lie before and after the series of indices, so the engine has to ask about
    // each end, first the start and then the end; the two queued answers are used in that order.
    dati(QStringLiteral("01011940"), QStringLiteral("01012090"), QStringLiteral("1000"));
    presentatore->risposte.enqueue(vbYes);
    presentatore->risposte.enqueue(vbYes);
    premiIcona(QStringLiteral("Calcola"));
    ASSERT_EQ(presentatore->messaggi.size(), 2);
    EXPECT_TRUE(presentatore->messaggi[0].testo.startsWith(QStringLiteral("Indice ISTAT della Decorrenza non presente in archivio.\n")));
    EXPECT_TRUE(presentatore->messaggi[1].testo.startsWith(QStringLiteral("Indice ISTAT della Scadenza non presente in archivio.\n")));
    ASSERT_TRUE(finestra->risultatiValidi());
    const BusinessRoulesManager* m = finestra->motore();
    // The notes below are built from these two texts, and two empty ones would make the
    // comparisons almost meaningless.
    ASSERT_FALSE(m->MessaggioIndiceMinimo().isEmpty());
    ASSERT_FALSE(m->MessaggioIndiceMassimo().isEmpty());
    // Each substituted index is named by its own month: the first and the last of the series.
    ASSERT_TRUE(m->MeseSostitutoMinimo().isValid());
    ASSERT_TRUE(m->MeseSostitutoMassimo().isValid());
    const QString primo = gfMeseEAnno(m->MeseSostitutoMinimo());
    const QString ultimo = gfMeseEAnno(m->MeseSostitutoMassimo());
    EXPECT_TRUE(m->MessaggioIndiceMinimo().endsWith(primo)) << qPrintable(m->MessaggioIndiceMinimo());
    EXPECT_TRUE(m->MessaggioIndiceMassimo().endsWith(ultimo)) << qPrintable(m->MessaggioIndiceMassimo());
    // The month named is the one whose index was used, not the one requested; otherwise the note
    // would tell the user nothing.
    EXPECT_NE(primo, QStringLiteral("Gennaio 1940"));
    EXPECT_NE(ultimo, QStringLiteral("Gennaio 2090"));
    // One asterisk marks the start and two mark the end, and the same marks open the notes, so the
    // reader can match them.
    EXPECT_EQ(etichetta(QStringLiteral("lblRisultato3"))->text(), QStringLiteral("(*) Indice di ") + primo);
    EXPECT_EQ(etichetta(QStringLiteral("lblRisultato4"))->text(), QStringLiteral("(**) Indice di ") + ultimo);
    EXPECT_EQ(finestra->tagIndiceDecorrenza(), QStringLiteral("(*) ") + primo);
    EXPECT_EQ(finestra->tagIndiceScadenza(), QStringLiteral("(**) ") + ultimo);
    EXPECT_EQ(finestra->notaIndiceMinimo(), QStringLiteral("(*) ") + m->MessaggioIndiceMinimo());
    EXPECT_EQ(finestra->notaIndiceMassimo(), QStringLiteral("(**) ") + m->MessaggioIndiceMassimo());
    // With two notes the label holds both, the start first, separated by a line break.
    EXPECT_EQ(etichetta(QStringLiteral("lblNote"))->text(), finestra->notaIndiceMinimo() + QLatin1Char('\n') + finestra->notaIndiceMassimo());
    schermata(QStringLiteral("modo0_note"));

    // Only the first one: the note holds it alone and the end caption has no mark.
    presentatore->messaggi.clear();
    // The new end date has an index, so one question remains and one answer is queued.
    digita(QStringLiteral("cntScadenza"), QStringLiteral("01012000"));
    presentatore->risposte.enqueue(vbYes);
    premiIcona(QStringLiteral("Calcola"));
    EXPECT_EQ(etichetta(QStringLiteral("lblRisultato4"))->text(), QStringLiteral("Indice di Gennaio 2000"));
    EXPECT_EQ(etichetta(QStringLiteral("lblNote"))->text(), finestra->notaIndiceMinimo());
    // The note of the previous run must not stay on when the new run does not need it.
    EXPECT_TRUE(finestra->notaIndiceMassimo().isEmpty());
}

TEST_F(CalcoloDallaFinestra, MaggiorDannoSenzaIndiceMostraLAvviso)
{
    premiModo(1);
    scegli(QStringLiteral("cmbMaggiorDanno"), QStringLiteral("Su indice Costo Vita"));
    dati(QStringLiteral("01012020"), QStringLiteral("01012090"), QStringLiteral("1000"));
    // The engine asks whether to use the last index; the answer is No.
    premiIcona(QStringLiteral("Calcola"));
    // The calculation is still valid: the interest is there, and only the further damage is left
    // out and explained by the label.
    ASSERT_TRUE(finestra->risultatiValidi()) << qPrintable(ultimoMessaggio());
    // This flag belongs to the whole process, not to the window, so it has to be reset or it would
    // affect later requests.
    EXPECT_TRUE(gStato().gbIndiceNonPresente);
    EXPECT_FALSE(etichetta(QStringLiteral("lblNonMaggiorDanno"))->isHidden());
    EXPECT_EQ(finestra->testoNonMaggiorDanno(), QStringLiteral("* Maggior Danno incalcolabile, Indice non presente in archivio"));
    schermata(QStringLiteral("modo1_maggior_danno"));

    // Pressing the button of the mode already in use resets the warning and the flag as well.
    premiModo(1);
    EXPECT_TRUE(etichetta(QStringLiteral("lblNonMaggiorDanno"))->isHidden());
    EXPECT_FALSE(gStato().gbIndiceNonPresente);
}

TEST_F(CalcoloDallaFinestra, CambioValutaConverteIDatiEAzzeraIRisultati)
{
    premiModo(1);
    dati(QStringLiteral("01012010"), QStringLiteral("01012015"), QStringLiteral("1000"));
    premiIcona(QStringLiteral("Calcola"));
    // Kept before the currency changes, for the comparison with the interest in lire.
    const double interessi = valore(QStringLiteral("cntRisultato0"));
    ASSERT_TRUE(finestra->risultatiValidi());
    finestra->mnuLire()->trigger();
    // The figures of the request are in euro: shown converted they would be printed as lire.
    EXPECT_FALSE(finestra->risultatiValidi());
    EXPECT_DOUBLE_EQ(valore(QStringLiteral("cntRisultato0")), 0);
    // The inputs are converted while the results are cleared: 1.000,00 × 1936,27 = 1.936.270,
    // shown without decimals.
    EXPECT_EQ(testoCampo(QStringLiteral("cntCapitale")), QStringLiteral("1.936.270"));

    // A calculation in lire rounds to whole lire.
    premiIcona(QStringLiteral("Calcola"));
    EXPECT_FALSE(testoCampo(QStringLiteral("cntRisultato0")).contains(QLatin1Char(',')));
    const double inLire = valore(QStringLiteral("cntRisultato0"));
    // Rounding to zero decimals changes nothing, so the value itself is whole and not just
    // displayed that way.
    EXPECT_DOUBLE_EQ(inLire, gfArrotonda(inLire, 0));
    // Interest on lire is rounded to whole lire period by period: close to the converted euro.
    EXPECT_NEAR(inLire, interessi * 1936.27, inLire * 1e-3);
}

// --- Printing from the side panel ---

TEST_F(CalcoloDallaFinestra, StampaSenzaCalcoloAvvisaENonApreNulla)
{
    premiIcona(QStringLiteral("Stampa"));
    ASSERT_EQ(presentatore->messaggi.size(), 1);
    EXPECT_EQ(presentatore->messaggi[0].testo, QStringLiteral("Nessun Record da Stampare.\n"));
    EXPECT_EQ(presentatore->messaggi[0].stile, 64);
    // No print window may be left open behind the message.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(CalcoloDallaFinestra, StampaDopoUnCalcoloChiedeIParametri)
{
    premiModo(1);
    dati(QStringLiteral("01012010"), QStringLiteral("01012012"), QStringLiteral("1000"));
    premiIcona(QStringLiteral("Calcola"));
    ASSERT_TRUE(finestra->risultatiValidi());
    QString titolo;
    // Armed before the icon is pressed, because the parameter window is modal and the click does
    // not return until it is closed.
    QTimer::singleShot(0, [&titolo] {
        QWidget* parametri = QApplication::activeModalWidget();
        ASSERT_NE(parametri, nullptr);
        titolo = parametri->windowTitle();
        parametri->close();   // cancelled: nothing is printed
    });
    premiIcona(QStringLiteral("Stampa"));
    EXPECT_FALSE(titolo.isEmpty());
    EXPECT_TRUE(presentatore->messaggi.isEmpty()) << qPrintable(ultimoMessaggio());
    // The report title stays empty because the parameters were cancelled before anything was
    // produced.
    EXPECT_TRUE(finestra->titoloReport().isEmpty());
}

TEST_F(CalcoloDallaFinestra, DatiDanneggiatiDiconoCosaNonVaComeLaCalcolatrice)
{
    // The window shows the engine's own refusal, the text corvatto-calc prints, and no figure.
    struct Caso {
        // Used as the trace label, so that a failure tells which kind of damage was being tried.
        const char* nome;
        // SQL that spoils the archive copy, and SQL that undoes exactly that, so that the cases do
        // not add up.
        QString danno, riparazione;
        // Selects interest on the capital revalued month by month. That calculation needs the
        // months in between, so it meets the missing April 1985; the plain one from March 1985 to
        // June 1987 would not look at it.
        bool mensile;
        const char* testo;
    };
    // In the last case the index of the start month becomes almost zero. The revaluation divides
    // by it, so the coefficient grows beyond the largest amount handled, and this must be reported
    // instead of displayed.
    const Caso casi[] = {
        {"tabella illeggibile", QStringLiteral("ALTER TABLE IndiceRaccordo RENAME TO Altro"),
         QStringLiteral("ALTER TABLE Altro RENAME TO IndiceRaccordo"), false,
         "Impossibile leggere la tabella IndiceRaccordo dell'archivio"},
        {"mese mancante", QStringLiteral("UPDATE IndicePercentuale SET Mese = 13 WHERE Anno = 1985 AND Mese = 4"),
         QStringLiteral("UPDATE IndicePercentuale SET Mese = 4 WHERE Anno = 1985 AND Mese = 13"), true,
         "Indice ISTAT di Aprile 1985 mancante o non valido in archivio"},
        {"risultato oltre il massimo", QStringLiteral("UPDATE IndicePercentuale SET Percentuale = 1e-300 WHERE Anno = 1985 AND Mese = 3"),
         QStringLiteral("UPDATE IndicePercentuale SET Percentuale = 186.9 WHERE Anno = 1985 AND Mese = 3"), false,
         "Il risultato supera l'importo massimo gestito (999.999.999.999,99)"},
    };
    dati(QStringLiteral("15031985"), QStringLiteral("15061987"), QStringLiteral("10000"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(archivio->esegui(c.danno));
        // Values already read are kept for the whole process. Without these two resets the
        // calculation could go on with figures loaded before the damage and never notice it.
        gStato().gbRicaricaCoefficienteCostoVita = true;
        gStato().gbValoriLimitiCaricati = false;
        scegli(QStringLiteral("cmbRivalutazioneInteresse"),
               c.mensile ? QStringLiteral("Sul capitale rivalutato mensilmente") : QStringLiteral("Non calcolare l'interesse"));
        // Emptied just before the run, so that what is found afterwards belongs to this case.
        presentatore->messaggi.clear();
        premiIcona(QStringLiteral("Calcola"));
        ASSERT_FALSE(presentatore->messaggi.isEmpty());
        EXPECT_TRUE(ultimoMessaggio().contains(QString::fromUtf8(c.testo))) << qPrintable(ultimoMessaggio());
        EXPECT_EQ(presentatore->messaggi.last().stile, vbCritical);
        EXPECT_FALSE(finestra->risultatiValidi());
        // Repaired inside the loop, since the next case has to start from a sound archive.
        ASSERT_TRUE(archivio->esegui(c.riparazione));
    }
    // Repaired, the same request gives its figures again.
    gStato().gbRicaricaCoefficienteCostoVita = true;
    // The repair needs the same resets as the damage, or the values read while the table was
    // spoiled could still be in use.
    gStato().gbValoriLimitiCaricati = false;
    presentatore->messaggi.clear();
    premiIcona(QStringLiteral("Calcola"));
    EXPECT_TRUE(finestra->risultatiValidi()) << qPrintable(ultimoMessaggio());
}

TEST_F(CalcoloDallaFinestra, OgniModoTieneLeSueOpzioni)
{
    premiModo(3);
    // Two modes get choices that differ from the defaults before legal interest is opened, so that
    // a choice leaking from one mode into another would show.
    scegli(QStringLiteral("cmbAnatocismo"), QStringLiteral("Capitalizzazione Annuale"));
    scegli(QStringLiteral("cmbDurataAnno"), QStringLiteral("360 giorni - Anno Commerciale"));
    premiModo(2);
    scegli(QStringLiteral("cmbMaggiorDanno"), QStringLiteral("Su indice Costo Vita"));

    // Legal interest was never given options: it shows and uses its defaults.
    premiModo(1);
    EXPECT_EQ(lista(QStringLiteral("cmbAnatocismo"))->currentText(), QStringLiteral("Non Calcolato"));
    EXPECT_EQ(lista(QStringLiteral("cmbDurataAnno"))->currentText(), QStringLiteral("365 giorni - Anno Civile"));
    EXPECT_EQ(lista(QStringLiteral("cmbMaggiorDanno"))->currentText(), QStringLiteral("Non Calcolato"));
    dati(QStringLiteral("01012010"), QStringLiteral("01012020"), QStringLiteral("10000"));
    premiIcona(QStringLiteral("Calcola"));
    ASSERT_TRUE(finestra->risultatiValidi()) << qPrintable(ultimoMessaggio());
    // The engine is checked besides the lists: what is displayed and what is calculated must
    // agree.
    EXPECT_EQ(finestra->motore()->Anatocismo(), 0);
    EXPECT_EQ(finestra->motore()->DuraraGiorniAnno(), 365);
    EXPECT_EQ(finestra->motore()->TipoMaggiorDanno(), 0);
    // The print data take the same option, so the report cannot name a capitalisation that was not
    // applied.
    EXPECT_EQ(finestra->datiStampa().anatocismo, QStringLiteral("Non Calcolato"));
    // Legal interest now has a choice of its own, and the visits to the other modes must not
    // overwrite it.
    scegli(QStringLiteral("cmbAnatocismo"), QStringLiteral("Capitalizzazione Trimestrale"));

    // Each mode finds its own choices again.
    premiModo(3);
    EXPECT_EQ(lista(QStringLiteral("cmbAnatocismo"))->currentText(), QStringLiteral("Capitalizzazione Annuale"));
    EXPECT_EQ(lista(QStringLiteral("cmbDurataAnno"))->currentText(), QStringLiteral("360 giorni - Anno Commerciale"));
    premiModo(2);
    EXPECT_EQ(lista(QStringLiteral("cmbMaggiorDanno"))->currentText(), QStringLiteral("Su indice Costo Vita"));
    // This mode was given only a further-damage choice, so its capitalisation is still the default
    // and not that of the other two.
    EXPECT_EQ(lista(QStringLiteral("cmbAnatocismo"))->currentText(), QStringLiteral("Non Calcolato"));
    premiModo(1);
    EXPECT_EQ(lista(QStringLiteral("cmbAnatocismo"))->currentText(), QStringLiteral("Capitalizzazione Trimestrale"));
}

// --- The keyboard alone ---

TEST_F(CalcoloDallaFinestra, DallAvvioAllaStampaSoloConLaTastiera)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(finestra.get()));
    EXPECT_EQ(nomeFuoco(), QStringLiteral("cntDecorrenza")) << "typing starts in the first date";
    // Keys go to whichever widget has the focus, as on a real keyboard; if the focus were in the
    // wrong place the text would end up there and the checks would fail.
    const auto tasti = [](const QString& testo) { QTest::keyClicks(QApplication::focusWidget(), testo); };
    const auto tasto = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        // Lets focus changes and shortcuts take effect before the next key is sent.
        QApplication::processEvents();
    };
    // The shortcuts count from 1 and the modes from 0, so Ctrl+2 gives mode 1.
    tasto(Qt::Key_2, Qt::ControlModifier);   // Interesse Legale
    EXPECT_EQ(finestra->modo(), 1);
    tasti(QStringLiteral("01012010"));
    tasto(Qt::Key_Tab);
    EXPECT_EQ(nomeFuoco(), QStringLiteral("cntScadenza"));
    tasti(QStringLiteral("01012012"));
    tasto(Qt::Key_Tab);
    EXPECT_EQ(nomeFuoco(), QStringLiteral("cntCapitale"));
    tasti(QStringLiteral("1000"));
    // Pressed while the capital still has the focus, so the amount has to be taken from a field
    // that the user has not left.
    tasto(Qt::Key_F9);
    ASSERT_TRUE(finestra->risultatiValidi()) << qPrintable(ultimoMessaggio());
    EXPECT_EQ(finestra->motore()->Capitale(), 1000);

    QString titolo;
    // Set up before Ctrl+P, which waits for the parameter window to close.
    QTimer::singleShot(0, [&titolo] {
        QWidget* parametri = QApplication::activeModalWidget();
        ASSERT_NE(parametri, nullptr);
        titolo = parametri->windowTitle();
        parametri->close();
    });
    tasto(Qt::Key_P, Qt::ControlModifier);
    EXPECT_FALSE(titolo.isEmpty()) << "Ctrl+P opens the print window";
    EXPECT_TRUE(presentatore->messaggi.isEmpty()) << qPrintable(ultimoMessaggio());
}

TEST_F(CalcoloDallaFinestra, IPulsantiDeiModiMostranoIlFuoco)
{
    auto* b = figlio<QAbstractButton>(QStringLiteral("cmdScelta2"));
    // Taken without the focus, as the picture to compare with.
    const QImage senza = b->grab().toImage();
    // The Tab reason matters: a style may draw the focus frame only when the focus comes from the
    // keyboard.
    b->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(b->hasFocus());
    // Any difference between the pictures will do; the test does not say how the focus has to
    // look.
    EXPECT_NE(b->grab().toImage(), senza);
}

TEST_F(CalcoloDallaFinestra, OgniMenuHaTastiDiAccessoDistinti)
{
    // The bar is treated as one more menu, since its titles have access keys that can clash in the
    // same way.
    std::vector<QWidget*> menu{finestra->menuBar()};
    for (QMenu* m : finestra->findChildren<QMenu*>())
        menu.push_back(m);
    for (QWidget* m : menu) {
        // A new map for each menu: the same letter in two different menus is no conflict.
        QMap<QChar, QString> visti;
        for (QAction* a : m->actions()) {
            const QString testo = a->text();
            const qsizetype e = testo.indexOf(u'&');
            // Entries without an access key are skipped, and so is a final ampersand, which has no
            // letter after it to read.
            if (a->isSeparator() || e < 0 || e + 1 >= testo.size())
                continue;
            // Access keys do not distinguish upper and lower case, so F and f count as the same
            // key.
            const QChar lettera = testo.at(e + 1).toLower();
            EXPECT_FALSE(visti.contains(lettera))
                << qPrintable(m->objectName()) << ": " << qPrintable(visti.value(lettera)) << " / " << qPrintable(testo);
            // Stored with the full text, so that a failure can name both entries that share a
            // letter.
            visti.insert(lettera, testo);
        }
    }
    // The leading spaces are part of the text, and the letter after the ampersand, T, is the
    // access key.
    EXPECT_EQ(finestra->mnuTassoInteresse()->text(), QStringLiteral("  &Tasso Interesse"));
}

TEST_F(CalcoloDallaFinestra, UnTassoFissoScrittoColPuntoEIlTassoScritto)
{
    premiModo(2);
    dati(QStringLiteral("01012021"), QStringLiteral("01012022"), QStringLiteral("1000"));
    QLineEdit* tasso = lista(QStringLiteral("cmbTassoInteresse"))->lineEdit();
    // lineEdit() is null when the list is not editable, and then no rate could be typed at all.
    ASSERT_NE(tasso, nullptr);
    struct Caso {
        const char* tasti;
        const char* testo;
        double valore;
        const char* interessi;
    };
    // The first and third rates are typed with a point and must appear with a comma. If the point
    // were dropped, 7.5 would become 75 and the interest ten times too high, so text, rate and
    // interest are all checked.
    const Caso casi[] = {
        {"7.5", "7,5", 7.5, "75,00"},
        {"7,35", "7,35", 7.35, "73,50"},
        {"12.125", "12,125", 12.125, "121,25"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.tasti);
        tasso->setFocus(Qt::TabFocusReason);
        // The selected text is replaced by the first key, so the rate of the previous case does
        // not remain in front of the new one.
        tasso->selectAll();
        QTest::keyClicks(tasso, QString::fromUtf8(caso.tasti));
        EXPECT_EQ(tasso->text(), QString::fromUtf8(caso.testo));
        premiIcona(QStringLiteral("Calcola"));
        ASSERT_TRUE(finestra->risultatiValidi()) << qPrintable(ultimoMessaggio());
        EXPECT_DOUBLE_EQ(finestra->motore()->ValoreTassoFisso(), caso.valore);
        // On 1.000,00 for one civil year the interest is ten times the rate: 12,125 % gives
        // 121,25, so the third decimal counts.
        EXPECT_EQ(testoCampo(QStringLiteral("cntRisultato0")), QString::fromUtf8(caso.interessi));
    }
}

TEST_F(CalcoloDallaFinestra, DopoUnClicSiScriveIlValoreNuovo)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(finestra.get()));
    premiModo(2);
    dati(QStringLiteral("01012021"), QStringLiteral("01012022"), QStringLiteral("10000"));
    QLineEdit* tasso = lista(QStringLiteral("cmbTassoInteresse"))->lineEdit();
    // Clicks at a given distance from the left edge and types without selecting anything, so the
    // old value disappears only if the click itself selected it. The keys go to the widget that
    // received the focus.
    const auto cliccaEScrivi = [](QWidget* w, int x, const QString& tasti) {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(x, w->height() / 2));
        QApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), tasti);
    };
    QWidget* capitale = campo(QStringLiteral("cntCapitale"))->txtCampo();
    QWidget* decorrenza = campo(QStringLiteral("cntDecorrenza"))->txtCampo();
    // The capital still has the focus from typing it: enter the date first.
    cliccaEScrivi(decorrenza, decorrenza->width() / 2, QStringLiteral("01072021"));
    EXPECT_EQ(testoCampo(QStringLiteral("cntDecorrenza")), QStringLiteral("01/07/2021"));
    // Close to the right edge the caret would fall behind 10.000,00, and the new digits would be
    // added to the old ones. Reading 5.000,00 shows that they were replaced.
    cliccaEScrivi(capitale, capitale->width() - 3, QStringLiteral("5000"));
    EXPECT_EQ(testoCampo(QStringLiteral("cntCapitale")), QStringLiteral("5.000,00"));
    // The rate is the editor of a list and not an amount field, yet it has to behave the same way
    // on the first click.
    cliccaEScrivi(tasso, tasso->width() - 3, QStringLiteral("7.5"));
    EXPECT_EQ(tasso->text(), QStringLiteral("7,5"));
    premiIcona(QStringLiteral("Calcola"));
    ASSERT_TRUE(finestra->risultatiValidi()) << qPrintable(ultimoMessaggio());
    // Last, the engine confirms that the values typed after a click are the ones used, not just
    // the ones displayed.
    EXPECT_EQ(finestra->motore()->Capitale(), 5000);
    EXPECT_EQ(finestra->motore()->Decorrenza(), QDate(2021, 7, 1));
    EXPECT_DOUBLE_EQ(finestra->motore()->ValoreTassoFisso(), 7.5);
}

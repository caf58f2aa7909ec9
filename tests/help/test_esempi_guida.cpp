// The worked examples of the help pages, computed again by the engine on the real archive:
// a figure the help shows must be the figure the program gives.

#include "comune/Helpers.h"
#include "archive/DBConnectionMaster.h"
#include "archive/DatiRiferimento.h"
#include "engine/BusinessRoulesManager.h"
#include "engine/CalcoloPratica.h"
#include "dati/FonteDatiArchivio.h"
#include "engine/RivalutazioneTfr.h"
#include "help/ArgomentiGuida.h"
#include "records/TipiTassoPratica.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"

#include <QDir>
#include <QFile>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Gives the page as a reader sees it: the document drops the tags and decodes the entities, so a
// figure wrapped in bold or in a table cell is still found as plain digits. A page that can't be
// opened gives an empty string, which nellaPagina reports as a failure of its own.
QString testoPagina(const QString& file)
{
    QFile f(QDir(gfCartellaGuida()).filePath(file));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(f.readAll()));
    return doc.toPlainText();
}

// Looks the rate type up by its description, since ids belong to the archive and not to the tests.
// A failed query and a description with no row both give 0.
int32_t idTipo(const QString& descrizione)
{
    DBConnectionMaster db;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT ID_TassoInteresse FROM TassoInteresse WHERE Descrizione = ?"), {descrizione});
    return rs && rs->aperto() && !rs->EOF_() ? rs->Fields(0).valore().toInt() : 0;
}

// Googletest builds a new fixture for each test, so a setting made on m or a row added to the
// archive in one example doesn't reach the next.
class EsempiGuida : public ::testing::Test {
protected:
    // Sets a neutral base: no revaluation joined to the interest, no capitalisation, no greater
    // damage. An example that needs one of these sets it afterwards, before it calls calcola.
    void SetUp() override
    {
        ASSERT_TRUE(archivio.valido());
        presentatore = std::make_unique<PresentatoreScript>();
        m.setIndiceRivalutazione(kIndiceCostoVita);
        m.setRivalutazioneInteresse(kInteresseNonCalcolato);
        m.setDuraraGiorniAnno(kAnnoCivile);
        m.setAnatocismo(kAnatocismoNessuno);
        m.setTipoMaggiorDanno(kMaggiorDannoNessuno);
    }
    // Sets only the tab, the two dates and the capital. The rate type, the capitalisation, the
    // final capital and the partial revaluation keep what m already holds, so they must be set
    // before this call, which runs the calculation.
    void calcola(int scheda, QDate da, QDate a, double capitale)
    {
        m.setScheda(scheda);
        m.setDecorrenza(da);
        m.setScadenza(a);
        m.setCapitale(capitale);
        ASSERT_TRUE(m.Elabora());
        // The presenter lasts for the whole test and nothing here empties its list, so one message
        // from any calculation so far fails the check.
        EXPECT_TRUE(presentatore->messaggi.isEmpty());
    }
    // The page shows the figure as the program writes it.
    static void nellaPagina(const QString& pagina, const Esatto& valore, int decimali = 2)
    {
        nellaPagina(pagina, gfEsattoInDouble(valore), decimali);
    }
    // Formats the value with the program's own function and looks for that text in the page, so
    // both the rounding and the separators must agree. The decimals must be those the page prints:
    // a coefficient shown with six isn't found with the default two.
    static void nellaPagina(const QString& pagina, double valore, int decimali = 2)
    {
        const QString testo = testoPagina(pagina);
        ASSERT_FALSE(testo.isEmpty()) << pagina.toStdString();
        const QString cifra = gfFormattaNumero(valore, decimali);
        EXPECT_TRUE(testo.contains(cifra)) << pagina.toStdString() << " non riporta " << cifra.toStdString();
    }

    // Declared before presentatore and m, so the archive is there before them and, as members are
    // destroyed in reverse order, goes away after them.
    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
    std::unique_ptr<PresentatoreScript> presentatore;
    BusinessRoulesManager m;
    const QString principale = QStringLiteral("finestra_principale.html");
};

TEST_F(EsempiGuida, Rivalutazione)
{
    // The coefficient is rounded to three decimals before it meets the capital: 119.5 / 136.5 ×
    // 1.470483 = 1.28735, taken as 1.287, and 10000 × 1.287 = 12870.00. Left unrounded it would
    // give 12873.46.
    calcola(kSchedaRivalutazione, QDate(2010, 3, 15), QDate(2024, 6, 20), 10000);
    EXPECT_DOUBLE_EQ(m.IndiceMeseDecorrenza(), 136.5);
    EXPECT_DOUBLE_EQ(m.IndiceMeseScadenza(), 119.5);
    EXPECT_DOUBLE_EQ(m.CoefficienteDiRaccordo(), 1.470483);
    EXPECT_DOUBLE_EQ(m.CoefficienteDiRivalutazione(), 1.287);
    EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 12870.00);
    nellaPagina(principale, m.CoefficienteDiRaccordo(), 6);
    nellaPagina(principale, m.CoefficienteDiRivalutazione(), 3);
    nellaPagina(principale, m.CapitaleRivalutato());
    nellaPagina(principale, m.Rivalutazione());

    // The percentage acts on the revaluation and not on the revalued capital: 75% of 2870.00 is
    // 2152.50, which added to 10000 gives 12152.50.
    m.setApplicaRivalutazioneParziale(true);
    m.setPercentualeRivalutazioneParziale(75);
    calcola(kSchedaRivalutazione, QDate(2010, 3, 15), QDate(2024, 6, 20), 10000);
    EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 12152.50);
    nellaPagina(principale, m.CapitaleRivalutato());
    nellaPagina(principale, m.Rivalutazione());
}

TEST_F(EsempiGuida, RivalutazioneACavalloDelFebbraio1992)
{
    // The linking coefficient has eight decimals here against six in the example above, so the
    // page is searched with eight.
    calcola(kSchedaRivalutazione, QDate(1990, 6, 15), QDate(2000, 6, 15), 5000);
    EXPECT_DOUBLE_EQ(m.CoefficienteDiRaccordo(), 1.35786998);
    EXPECT_DOUBLE_EQ(m.CoefficienteDiRivalutazione(), 1.443);
    nellaPagina(principale, m.CoefficienteDiRaccordo(), 8);
    nellaPagina(principale, m.CapitaleRivalutato());
}

TEST_F(EsempiGuida, InteresseLegale)
{
    // The first day doesn't count and the divisor stays 365 in a leap year too. 2023 has 365 days
    // at 5%, 500.00; 2024 has 366 days at 2.5%, 250 × 366 / 365 = 250.68; together 750.68.
    calcola(kSchedaInteresseLegale, QDate(2022, 12, 31), QDate(2024, 12, 31), 10000);
    EXPECT_DOUBLE_EQ(m.Interesse(), 750.68);
    nellaPagina(principale, m.Interesse());
    nellaPagina(principale, m.CapitaleRivalutato());
    const auto& righe = m.rstInteresse();
    // One row for each of the two rates. The count is asserted first because the rows are then
    // read by index.
    ASSERT_EQ(righe.RecordCount(), 2);
    nellaPagina(principale, righe[0].Interesse);
    nellaPagina(principale, righe[1].Interesse);
}

TEST_F(EsempiGuida, InteressiDiMoraDopoIl2012)
{
    // From 31 December to 30 June there are 182 days, at 12.5%: 1000 × 0.125 × 182 / 365 = 62.33.
    m.setID_TassoInteresse(idTipo(DescrizioniTassi::kMoratoriNascosto));
    calcola(kSchedaInteresseConvenzionale, QDate(2023, 12, 31), QDate(2024, 6, 30), 1000);
    EXPECT_DOUBLE_EQ(m.Interesse(), 62.33);
    nellaPagina(principale, m.Interesse());
}

TEST_F(EsempiGuida, TipologiaDelCliente)
{
    // The type goes in first, because both detail rows take its id through a SELECT on the
    // description; without it they would insert nothing, and without raising an error.
    ASSERT_TRUE(archivio.esegui(QStringLiteral("INSERT INTO TassoInteresse (Descrizione) VALUES ('Contratto Rossi')")));
    ASSERT_TRUE(archivio.esegui(QStringLiteral("INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso) SELECT ID_TassoInteresse, "
                                               "'2020-01-01', 6 FROM TassoInteresse WHERE Descrizione = 'Contratto Rossi'")));
    ASSERT_TRUE(archivio.esegui(QStringLiteral("INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso) SELECT ID_TassoInteresse, "
                                               "'2023-01-01', 7.5 FROM TassoInteresse WHERE Descrizione = 'Contratto Rossi'")));
    // The 6% rate still holds on the starting day, 31 December 2022, but that day earns nothing.
    // All 365 days that count fall under 7.5%, hence exactly 75.00.
    m.setID_TassoInteresse(idTipo(QStringLiteral("Contratto Rossi")));
    calcola(kSchedaInteresseConvenzionale, QDate(2022, 12, 31), QDate(2023, 12, 31), 1000);
    EXPECT_DOUBLE_EQ(m.Interesse(), 75.00);
    nellaPagina(QStringLiteral("tassi_interesse.html"), m.Interesse());
}

TEST_F(EsempiGuida, CalcoloInverso)
{
    // Set once for every case, as calcola doesn't touch it. From 10000 to 11000 in one year the
    // rate is 10% with no capitalisation or a yearly one; by quarters it is 4 × (1.1^(1/4) − 1) =
    // 9.645%.
    m.setCapitaleFinale(11000);
    const std::pair<int, double> casi[] = {{kAnatocismoNessuno, 10.0}, {kAnatocismoAnnuale, 10.0}, {kAnatocismoTrimestrale, 9.645}};
    for (const auto& [anatocismo, tasso] : casi) {
        m.setAnatocismo(anatocismo);
        calcola(kSchedaCalcoloInverso, QDate(2023, 1, 1), QDate(2024, 1, 1), 10000);
        // The engine gives the rate as a fraction, hence the × 100. The tolerance is half a unit
        // of the third decimal, the last one the page shows.
        EXPECT_NEAR(m.TassoInteresseInverso() * 100, tasso, 0.0005);
    }
    nellaPagina(principale, 9.645, 3);
    // The loop leaves quarterly capitalisation on m, so the yearly one is set again. Over two
    // years the rate is the square root of 1.1 less 1, 4.881%.
    m.setAnatocismo(kAnatocismoAnnuale);
    calcola(kSchedaCalcoloInverso, QDate(2025, 1, 1), QDate(2027, 1, 1), 10000);
    EXPECT_NEAR(m.TassoInteresseInverso() * 100, 4.881, 0.0005);
    nellaPagina(principale, 4.881, 3);
}

TEST_F(EsempiGuida, PraticaConUnAcconto)
{
    const QString pagina = QStringLiteral("pratiche.html");
    RichiestaPratica r;
    const TipiTassoPratica tipi = gfTipiTassoPratica();
    r.idMoratori = tipi.idMoratori;
    r.idMoratoriFino2012 = tipi.idMoratoriFino2012;
    r.pratica.movimenti = {{QDate(2022, 12, 31), TipoMovimento::Credito, 10000, QString()}};
    r.al = QDate(2023, 12, 31);
    RisultatoPratica solo = gfCalcolaPratica(r);
    ASSERT_TRUE(solo.esito.riuscito) << solo.esito.testo.toStdString();
    EXPECT_EQ(solo.interessiMaturati, 500);
    nellaPagina(pagina, solo.interessiMaturati);

    // The payment covers interest first. 181 days on 10000 at 5% make 247.95, so 752.05 of the
    // 1000 goes to capital and leaves 9247.95. The 184 days after it add 233.10, and the total due
    // is 9481.05.
    r.pratica.movimenti.push_back({QDate(2023, 6, 30), TipoMovimento::Acconto, 1000, QString()});
    const RisultatoPratica conAcconto = gfCalcolaPratica(r);
    ASSERT_TRUE(conAcconto.esito.riuscito) << conAcconto.esito.testo.toStdString();
    for (const RigaPratica& riga : conAcconto.righe) {
        // A segment row carries the interest of a stretch of days, a payment row how the sum was
        // split between interest and capital. The credit's own row is passed over.
        if (riga.genere == RigaPratica::Genere::Segmento) {
            nellaPagina(pagina, riga.interessi);
        } else if (riga.tipo == TipoMovimento::Acconto) {
            nellaPagina(pagina, riga.imputatoInteressi);
            nellaPagina(pagina, riga.imputatoCapitale);
        }
    }
    nellaPagina(pagina, conAcconto.capitaleResiduo);
    nellaPagina(pagina, conAcconto.interessiResidui);
    nellaPagina(pagina, conAcconto.totaleDovuto);
    // Amounts are exact fractions, so they are compared for equality, with no tolerance.
    EXPECT_EQ(conAcconto.totaleDovuto, gfFrazione(948105, 100));
}

TEST_F(EsempiGuida, RivalutazioneTfrConUnAnticipo)
{
    const QString pagina = QStringLiteral("calcoli_istat.html");
    FonteDatiArchivio fonte;
    IndiciFoi indici(fonte);
    RichiestaTfr r;
    r.fondo = 20000;
    r.al = QDate(2025, 9, 20);
    r.anticipi = {{QDate(2025, 4, 10), 5000}};
    RisultatoTfr esito;
    QString errore;
    ASSERT_TRUE(gfRivalutaTfr(indici, r, esito, errore)) << errore.toStdString();
    // The single advance cuts the period in two, one share before it and one after. The final
    // fund, 15303.22, is 303.22 above the 15000 left once the 5000 is taken out.
    ASSERT_EQ(esito.quote.size(), 2);
    for (const QuotaTfr& q : esito.quote)
        nellaPagina(pagina, q.rivalutazione);
    nellaPagina(pagina, esito.rivalutazione);
    nellaPagina(pagina, esito.imposta);
    nellaPagina(pagina, esito.fondoRivalutato);
    EXPECT_EQ(esito.fondoRivalutato, gfFrazione(1530322, 100));
}

}  // namespace

// The engine alone knows no archive: a request that names no source reads the one the
// program installed, and with none installed it is refused with its reason, never run on no
// data.
#include "comune/Helpers.h"
#include "engine/BusinessRoulesManager.h"
#include "engine/CalcoloPratica.h"
#include "engine/FonteDatiMemoria.h"
#include "engine/FontePredefinita.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<FonteDati> legaliAlTrePerCento()
{
    auto fonte = std::make_unique<FonteDatiMemoria>();
    fonte->aggiungiTassoLegale(QDate(2001, 1, 1), 3);
    return fonte;
}

// 1.000 at the legal rate for the whole of 2002.
BusinessRoulesManager& interesseLegale(BusinessRoulesManager& m)
{
    m.setScheda(kSchedaInteresseLegale);
    m.setDecorrenza(QDate(2001, 12, 31));
    m.setScadenza(QDate(2002, 12, 31));
    m.setCapitale(1000.0);
    m.setRisposte(PoliticaRisposte::SempreNo);
    return m;
}

RichiestaPratica unCredito()
{
    RichiestaPratica r;
    r.pratica.movimenti = {{QDate(2001, 12, 31), TipoMovimento::Credito, 1000, QString()}};
    r.pratica.calcoloAl = QDate(2002, 12, 31);
    return r;
}

class FontePredefinitaTest : public ::testing::Test {
protected:
    void TearDown() override { gfInstallaFontePredefinita(nullptr); }
};

}  // namespace

TEST_F(FontePredefinitaTest, SenzaFonteInstallataIlCalcoloERifiutatoConIlMotivo)
{
    BusinessRoulesManager m;
    const EsitoElabora e = interesseLegale(m).Elabora();
    EXPECT_FALSE(e.riuscito);
    // The first read is the index limits, refused as any unreadable archive is.
    EXPECT_EQ(e.numero, 1160);
    EXPECT_EQ(e.testo, QStringLiteral("Errore imprevisto durante la lettura dei valori limiti. "
                                      "IndicePercentuale: nessuna fonte dei dati predisposta"));
    EXPECT_EQ(m.Risultato().interesse, 0);

    const RisultatoPratica p = gfCalcolaPratica(unCredito());
    EXPECT_FALSE(p.esito.riuscito);
    EXPECT_EQ(p.esito.numero, 1230);
    EXPECT_EQ(p.esito.testo,
              QStringLiteral("Impossibile leggere la tabella V_TassoLegale dell'archivio (nessuna fonte dei dati predisposta): "
                             "il calcolo non è stato effettuato."));
    EXPECT_TRUE(p.righe.isEmpty());
}

TEST_F(FontePredefinitaTest, LaFonteInstallataServeOgniRichiestaCheNonNeNomina)
{
    gfInstallaFontePredefinita(legaliAlTrePerCento);

    BusinessRoulesManager m;
    ASSERT_TRUE(interesseLegale(m).Elabora().riuscito);
    EXPECT_EQ(m.Risultato().interesse, 30);

    const RisultatoPratica p = gfCalcolaPratica(unCredito());
    ASSERT_TRUE(p.esito.riuscito) << p.esito.testo.toStdString();
    EXPECT_EQ(p.interessiMaturati, 30);
    EXPECT_EQ(p.totaleDovuto, 1030);

    // A source the request names is read instead.
    FonteDatiMemoria alCinque;
    alCinque.aggiungiTassoLegale(QDate(2001, 1, 1), 5);
    RichiestaPratica r = unCredito();
    r.fonte = &alCinque;
    EXPECT_EQ(gfCalcolaPratica(r).interessiMaturati, 50);
}

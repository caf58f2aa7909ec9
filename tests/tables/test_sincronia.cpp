// The synchronisation registry: places, identity, and which lists a change refreshes.

#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"
#include "ui/controls/Qel_Griglia.h"
#include "ui/tables/SyncViewManager.h"

#include <gtest/gtest.h>

namespace {

// Leaves the shared registry as it found it.
class Sincronia : public ::testing::Test {
protected:
    // DelViewObject frees one place per call, and a link added twice holds two. Calling it
    // kNumeroPosti times for each link therefore empties every place it could hold, and the
    // surplus calls change nothing.
    void TearDown() override
    {
        for (LinkViewObject* l : aggiunti)
            for (int i = 0; i < SyncViewManager::kNumeroPosti; ++i)
                gestore.DelViewObject(l);
    }
    void aggiungi(LinkViewObject* l)
    {
        gestore.AddViewObject(l);
        aggiunti.push_back(l);
    }
    // Gives the lowest place that holds the link, or -1 when it holds none.
    int posto(const LinkViewObject* l) const
    {
        for (int i = 0; i < SyncViewManager::kNumeroPosti; ++i)
            if (gestore.posto(i) == l)
                return i;
        return -1;
    }

    // One registry serves the whole process, so a place left taken here would reduce the room for
    // the tests that follow.
    SyncViewManager& gestore = SyncViewManager::istanza();
    QVector<LinkViewObject*> aggiunti;
};

TEST_F(Sincronia, LinkFlagsCanOnlyBeSet)
{
    // A new link has no kind set, and asking about a kind out of range, such as -1, answers false.
    LinkViewObject l;
    for (int tipo : {0, 1, 2, 3, -1})
        EXPECT_FALSE(l.LeggiSincronia(tipo));
    l.ImpostaSincronia(1);
    l.ImpostaSincronia(7);   // ignored
    EXPECT_TRUE(l.LeggiSincronia(1));
    EXPECT_FALSE(l.LeggiSincronia(0));
    EXPECT_FALSE(l.LeggiSincronia(7));
}

TEST_F(Sincronia, PlacesAreTakenFromTheLowestAndASixthIsLost)
{
    // There are five places: a, a, b, c and d fill 0 to 4, so e is dropped without an error.
    LinkViewObject a, b, c, d, e, f;
    aggiungi(&a);
    aggiungi(&a);   // the same link twice takes two places
    aggiungi(&b);
    aggiungi(&c);
    aggiungi(&d);
    aggiungi(&e);   // no room left
    EXPECT_EQ(gestore.posto(0), &a);
    EXPECT_EQ(gestore.posto(1), &a);
    EXPECT_EQ(posto(&e), -1);

    // The hole at place 0 is not closed up: a stays at place 1, and f later takes place 0 as the
    // lowest free one.
    gestore.DelViewObject(&a);   // only the lower place
    EXPECT_EQ(gestore.posto(0), nullptr);
    EXPECT_EQ(gestore.posto(1), &a);
    gestore.DelViewObject(&f);   // never added: nothing changes
    EXPECT_EQ(gestore.posto(1), &a);
    aggiungi(&f);
    EXPECT_EQ(gestore.posto(0), &f);
}

TEST_F(Sincronia, OnlyListsOfTheKindAreRefreshed)
{
    ArchivioTemporaneo archivio;
    PresentatoreScript presentatore;
    ASSERT_TRUE(archivio.esegui("INSERT INTO TassoInteresse (ID_TassoInteresse, Descrizione) VALUES (1,'A'),(2,'B')"));
    // Both grids run the same query, so a difference in their row counts can only come from which
    // of them was refreshed.
    Qel_Griglia tassi, dettagli;
    for (Qel_Griglia* g : {&tassi, &dettagli}) {
        g->setStringaSQL("SELECT ID_TassoInteresse, Descrizione FROM TassoInteresse ORDER BY Descrizione");
        ASSERT_TRUE(g->RefreshView(false));
    }
    LinkViewObject linkTassi, linkDettagli;
    linkTassi.setLinkObject(&tassi);
    linkTassi.ImpostaSincronia(TipoSincronia::TassoInteresse);
    linkDettagli.setLinkObject(&dettagli);
    linkDettagli.ImpostaSincronia(TipoSincronia::TassoDettaglio);
    aggiungi(&linkTassi);
    aggiungi(&linkDettagli);

    ASSERT_TRUE(archivio.esegui("INSERT INTO TassoInteresse (ID_TassoInteresse, Descrizione) VALUES (3,'C')"));
    gestore.SyncWithDB(5, 3);   // no such kind: nothing is read again
    EXPECT_EQ(tassi.numeroRighe(), 2);
    EXPECT_EQ(dettagli.numeroRighe(), 2);

    // ID_Array(0) reads the current row, not the first. Record 3 ('C') sorts last, so finding it
    // there shows that the refresh also moved the list to the changed record.
    gestore.SyncWithDB(3, TipoSincronia::TassoInteresse);
    EXPECT_EQ(tassi.numeroRighe(), 3);
    EXPECT_EQ(tassi.ID_Array(0), 3);
    EXPECT_EQ(dettagli.numeroRighe(), 2);

    // After a delete the lists are read again without looking for a record.
    ASSERT_TRUE(archivio.esegui("DELETE FROM TassoInteresse WHERE ID_TassoInteresse = 1"));
    gestore.SyncWithDB(0, TipoSincronia::TassoInteresse);
    EXPECT_EQ(tassi.numeroRighe(), 2);
    // With id 0 the list stands on its first row, which is now 'B', record 2.
    EXPECT_EQ(tassi.ID_Array(0), 2);
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
}

}  // namespace

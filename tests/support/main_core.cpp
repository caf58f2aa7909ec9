// Test entry point for tests without windows. With CORVATTO_FONTE_ARCHIVIO the calculations
// read the archive unless a test gives them a source; without it the runner has no archive.
#ifdef CORVATTO_FONTE_ARCHIVIO
#include "dati/FonteDatiArchivio.h"
#endif

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
#ifdef CORVATTO_FONTE_ARCHIVIO
    gfFonteArchivioPredefinita();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Test entry point for tests with windows (run offscreen).
#include "dati/FonteDatiArchivio.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gfFonteArchivioPredefinita();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Entry point of the browser test that starts the web engine as the program does: the
// sandbox decision is taken before the application exists, from the real user.
#include "update/SandboxMotoreWeb.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <unistd.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    gfPreparaMotoreWeb(geteuid());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

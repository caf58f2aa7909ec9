/*
 * Decides from the user id and the environment whether the web engine runs without its sandbox,
 * and sets the variable for root only.
 */
#include "update/SandboxMotoreWeb.h"

#include "comune/Traccia.h"

#include <QByteArray>
#include <QString>

namespace {

bool sandboxGiaSpenta()
{
    return qEnvironmentVariable("QTWEBENGINE_DISABLE_SANDBOX") == QLatin1String("1") ||
           qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
}

}  // namespace

bool gfPreparaMotoreWeb(uid_t utenteEffettivo)
{
    // Settings already made by the user come first, so nothing is changed or traced for them, even
    // for root.
    if (sandboxGiaSpenta())
        return true;
    if (utenteEffettivo != 0)
        return false;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    gfTraccia(TracciaIngresso,
              QStringLiteral("programma avviato come root: il motore web gira senza sandbox"),
              QStringLiteral("SandboxMotoreWeb"));
    return true;
}

/*
 * Loads Qt's Italian texts and installs them on the application.
 */
#include "ui/main/TraduzioniQt.h"

#include "comune/Traccia.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool gfCaricaTraduzioniQt(QCoreApplication& applicazione)
{
    // The application owns the translator, which must outlive this function because Qt keeps using
    // it after installation; on failure it is deleted at once.
    auto* traduttore = new QTranslator(&applicazione);
    // "qt" is the catalogue that pulls in qtbase and the other Qt modules installed.
    if (!traduttore->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traduttore;
        gfTraccia(TracciaErrore, QStringLiteral("traduzioni italiane di Qt non trovate"),
                  QStringLiteral("TraduzioniQt"));
        return false;
    }
    QCoreApplication::installTranslator(traduttore);
    return true;
}

/*
 * Fills an Impostazioni from an INI file, giving each missing key its default. carica resolves the
 * archive path to a clean full path first, then copies the other keys; a file that does not exist
 * simply yields the defaults.
 */
#include "app/Impostazioni.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

QString Impostazioni::fileIniPredefinito(const QString& cartellaProgramma)
{
    return QDir(cartellaProgramma).filePath(QStringLiteral("corvatto.ini"));
}

Impostazioni Impostazioni::carica(const QString& fileIni, const QString& cartellaProgramma)
{
    QSettings ini(fileIni, QSettings::IniFormat);
    Impostazioni i;
    i.fileIni = fileIni;
    // An empty or blank path counts as missing and gives Deltavia.db in the given folder. A
    // relative path is resolved against the INI file's own folder, not the working directory:
    // "dati/a.db" is looked for beside the INI file.
    QString archivio = ini.value(QStringLiteral("Archivio/Percorso")).toString().trimmed();
    if (archivio.isEmpty())
        archivio = QDir(cartellaProgramma).filePath(QStringLiteral("Deltavia.db"));
    else if (QFileInfo(archivio).isRelative())
        archivio = QDir(QFileInfo(fileIni).absolutePath()).filePath(archivio);
    // Folds "." and ".." so that one file has one spelling; the path later goes into the
    // connection string by which connections are found again.
    i.percorsoArchivio = QDir::cleanPath(archivio);
    i.passwordArchivio = ini.value(QStringLiteral("Archivio/Password")).toString();
    // The default applies when the key is absent; a key present with no value gives an empty
    // address.
    i.urlAggiornamento =
        ini.value(QStringLiteral("Aggiornamento/Url"), QStringLiteral("https://www.corvatto.it/Tassi2011.xml")).toString();
    i.timeoutAggiornamentoMs = ini.value(QStringLiteral("Aggiornamento/TimeoutMs"), 30000).toInt();
    i.paginaHome = ini.value(QStringLiteral("Web/Home"), QStringLiteral("https://www.corvatto.it/")).toString();
    i.paginaAggiornamentoManuale =
        ini.value(QStringLiteral("Web/AggiornamentoManuale"), QStringLiteral("https://www.corvatto.it/agg_corvatto.htm"))
            .toString();
    i.prefissoPasswordReport = ini.value(QStringLiteral("Report/PrefissoPassword")).toString();
    i.passwordReport = ini.value(QStringLiteral("Report/Password")).toString();
    // A factor for the pauses, which gfAvvioControlli hands to gfImpostaScalaPause.
    i.scalaPause = ini.value(QStringLiteral("Pause/Scala"), 1.0).toDouble();
    return i;
}

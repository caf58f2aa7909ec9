/*
 * Turns the INI file into one filled Impostazioni value and reports no errors: a missing file or
 * key simply leaves the default given beside each read. The archive's path and type are worked out
 * first, then the plain values, then the service settings, which pass through two local helpers
 * because their texts may contain commas. Nothing is put into force here; the pause scale and
 * rounding rule are only handed back in the result.
 */
#include "comune/Impostazioni.h"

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
    QString archivio = ini.value(QStringLiteral("Archivio/Percorso")).toString().trimmed();
    // Without a path the archive is the one in the program folder. A relative path counts from the
    // INI file's folder, not the working directory: with /srv/studio/corvatto.ini, "dati/a.db"
    // becomes /srv/studio/dati/a.db.
    if (archivio.isEmpty())
        archivio = QDir(cartellaProgramma).filePath(QStringLiteral("Deltavia.db"));
    else if (QFileInfo(archivio).isRelative())
        archivio = QDir(QFileInfo(fileIni).absolutePath()).filePath(archivio);
    i.percorsoArchivio = QDir::cleanPath(archivio);
    // Not trimmed, unlike the path, since spaces may belong to the password.
    i.passwordArchivio = ini.value(QStringLiteral("Archivio/Password")).toString();
    i.tipoArchivioScritto = ini.value(QStringLiteral("Archivio/Tipo")).toString().trimmed();
    const QString tipo = i.tipoArchivioScritto.toLower();
    // A missing or empty type means SQLite, and case does not matter. A misspelt one becomes
    // Sconosciuto instead of quietly opening the SQLite file.
    i.tipoArchivio = tipo.isEmpty() || tipo == QLatin1String("sqlite") ? TipoArchivio::Sqlite
                     : tipo == QLatin1String("postgresql")             ? TipoArchivio::Postgresql
                                                                       : TipoArchivio::Sconosciuto;
    i.hostArchivio = ini.value(QStringLiteral("Archivio/Host"), QStringLiteral("localhost")).toString().trimmed();
    // The default replaces an absent key only; text that is no number reads as 0.
    i.portaArchivio = ini.value(QStringLiteral("Archivio/Porta"), 5432).toInt();
    i.databaseArchivio = ini.value(QStringLiteral("Archivio/Database"), QStringLiteral("corvatto")).toString().trimmed();
    i.utenteArchivio = ini.value(QStringLiteral("Archivio/Utente")).toString().trimmed();
    i.urlAggiornamento =
        ini.value(QStringLiteral("Aggiornamento/Url"), QStringLiteral("https://www.corvatto.it/Tassi2011.xml")).toString();
    i.timeoutAggiornamentoMs = ini.value(QStringLiteral("Aggiornamento/TimeoutMs"), 30000).toInt();
    // A value with commas reads as a list unless quoted: either way it is the text written.
    const auto testo = [&ini](const QString& chiave, const QString& predefinito) {
        // "IT1,X,1.0" unquoted arrives as three pieces, for which toString() would give an empty
        // text; joining restores it. A quoted value or the default is a single piece and passes
        // unchanged.
        return ini.value(chiave, predefinito).toStringList().join(QLatin1Char(',')).trimmed();
    };
    const auto elenco = [&testo](const QString& chiave, const QString& predefinito) {
        QStringList voci;
        // "A, E" gives "A" and "E"; a key written with no value gives an empty list, not the
        // default.
        for (const QString& v : testo(chiave, predefinito).split(QLatin1Char(','), Qt::SkipEmptyParts))
            voci << v.trimmed();
        return voci;
    };
    i.istatIndirizzo = testo(QStringLiteral("Istat/Indirizzo"), QStringLiteral("https://esploradati.istat.it/SDMXWS/rest/"));
    i.istatFlusso = testo(QStringLiteral("Istat/Flusso"), QStringLiteral("IT1,169_748_DF_DCSP_FOI1B2025_1,1.0"));
    i.istatChiave = testo(QStringLiteral("Istat/Chiave"), QStringLiteral("M.IT.101.4.00ST"));
    i.istatBase = ini.value(QStringLiteral("Istat/Base"), 2025).toInt();
    i.istatStatiDefinitivi = elenco(QStringLiteral("Istat/StatiDefinitivi"), QStringLiteral("A"));
    i.bceIndirizzo = testo(QStringLiteral("Bce/Indirizzo"), QStringLiteral("https://data-api.ecb.europa.eu/service/"));
    i.bceSerie = testo(QStringLiteral("Bce/Serie"), QStringLiteral("FM/B.U2.EUR.4F.KR.MRR_FR.LEV"));
    i.bceTipoTasso = testo(QStringLiteral("Bce/TipoTasso"), QStringLiteral("BCE - Rifinanziamento principale"));
    i.bceStatiDefinitivi = elenco(QStringLiteral("Bce/StatiDefinitivi"), QStringLiteral("A"));
    i.paginaHome = ini.value(QStringLiteral("Web/Home"), QStringLiteral("https://www.corvatto.it/")).toString();
    i.paginaAggiornamentoManuale =
        ini.value(QStringLiteral("Web/AggiornamentoManuale"), QStringLiteral("https://www.corvatto.it/agg_corvatto.htm"))
            .toString();
    i.prefissoPasswordReport = ini.value(QStringLiteral("Report/PrefissoPassword")).toString();
    i.passwordReport = ini.value(QStringLiteral("Report/Password")).toString();
    i.scalaPause = ini.value(QStringLiteral("Pause/Scala"), 1.0).toDouble();
    // Absent or unrecognised text falls back to MetaPari without any message.
    i.regolaArrotondamento = gfLeggiRegolaArrotondamento(ini.value(QStringLiteral("Calcolo/Arrotondamento")).toString())
                                 .value_or(RegolaArrotondamento::MetaPari);
    return i;
}

// Build step: writes the ready archive beside the program from the project's data files,
// only where no archive exists. An existing archive holds the user's data: never touched.
// With --postgresql it creates a firm's shared archive in a PostgreSQL database instead,
// refusing a database that already holds the archive's tables.

#include "archive/CreazionePostgres.h"
#include "archive/DatiRiferimento.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {
void riepilogo(const QString& dove, const EsitoDatiRiferimento& esito)
{
    std::printf("Archivio creato: %s (%d indici, %d coefficienti, %d tipi di tasso, %d periodi)\n", qPrintable(dove), esito.indici,
                esito.coefficienti, esito.tipiTasso, esito.periodiTasso);
}

int archivioPostgres(const QString& cartellaDati, const QString& conninfo)
{
    QString errore;
    const std::optional<ArchivioPostgres> archivio = gfArchivioPostgresDaConninfo(conninfo, errore);
    if (!archivio) {
        std::fprintf(stderr, "corvatto-crea-archivio: %s\n", qPrintable(errore));
        return 2;
    }
    const EsitoDatiRiferimento esito = gfCreaArchivioPostgres(cartellaDati, *archivio);
    if (!esito.ok) {
        std::fprintf(stderr, "Creazione dell'archivio non riuscita: %s\n", qPrintable(esito.errore));
        return 1;
    }
    riepilogo(archivio->descrizione(), esito);
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[2] == QLatin1String("--postgresql"))
        return archivioPostgres(args[1], args[3]);
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: corvatto-crea-archivio CARTELLA_DATI PERCORSO_ARCHIVIO\n"
                             "     corvatto-crea-archivio CARTELLA_DATI --postgresql \"host=... port=... dbname=... user=...\"\n"
                             "     (la password da PGPASSWORD o da ~/.pgpass)\n");
        return 2;
    }
    if (QFileInfo::exists(args[2])) {
        std::printf("Archivio presente, lasciato com'è: %s\n", qPrintable(args[2]));
        return 0;
    }
    const EsitoDatiRiferimento esito = gfCreaArchivioDiRiferimento(args[1], args[2]);
    if (!esito.ok) {
        std::fprintf(stderr, "Creazione dell'archivio non riuscita: %s\n", qPrintable(esito.errore));
        return 1;
    }
    riepilogo(args[2], esito);
    return 0;
}

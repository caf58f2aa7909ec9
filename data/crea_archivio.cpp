// Build step: writes the ready archive beside the program from the project's data files,
// only where no archive exists. An existing archive holds the user's data: never touched.

#include "archive/DatiRiferimento.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: corvatto-crea-archivio CARTELLA_DATI PERCORSO_ARCHIVIO\n");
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
    std::printf("Archivio creato: %s (%d indici, %d coefficienti, %d tipi di tasso, %d periodi)\n", qPrintable(args[2]),
                esito.indici, esito.coefficienti, esito.tipiTasso, esito.periodiTasso);
    return 0;
}

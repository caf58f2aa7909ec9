#include "cli/ProgrammaReport.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

bool gfChiedeOpzione(int argc, char** argv, const char* nome)
{
    const size_t lunghezza = std::strlen(nome);
    for (int i = 1; i < argc; ++i) {
        const char* parola = argv[i] + (std::strncmp(argv[i], "--", 2) == 0 ? 2 : argv[i][0] == '-' ? 1 : 0);
        if (parola != argv[i] && std::strncmp(parola, nome, lunghezza) == 0
            && (parola[lunghezza] == '\0' || parola[lunghezza] == '='))
            return true;
    }
    return false;
}

bool gfChiedeReportPdf(int argc, char** argv)
{
    return gfChiedeOpzione(argc, argv, "pdf");
}

bool gfChiedeEsportazioni(int argc, char** argv)
{
    return gfChiedeOpzione(argc, argv, "pdf") || gfChiedeOpzione(argc, argv, "csv") || gfChiedeOpzione(argc, argv, "xlsx");
}

QString gfCartellaCalcolatrice(const QString& cartellaProgramma)
{
    const QString bin = QDir::cleanPath(cartellaProgramma + QStringLiteral("/" CORVATTO_DA_REPORT_A_BIN));
    return bin != QDir::cleanPath(cartellaProgramma) && QFileInfo(bin + QStringLiteral("/corvatto-calc")).isExecutable()
        ? bin
        : cartellaProgramma;
}

int gfEseguiProgrammaReport(char** argv)
{
    // Found from this program's own file, never from PATH or the environment: what runs is
    // the helper installed with it.
    char proprio[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", proprio, sizeof proprio - 1);
    std::string cartella = n > 0 ? std::string(proprio, static_cast<size_t>(n)) : std::string();
    cartella.erase(cartella.find_last_of('/') + 1);
    const std::string percorsi[] = {cartella + "corvatto-calc-report", cartella + CORVATTO_DA_BIN_A_REPORT "/corvatto-calc-report"};
    // execv itself is the check: access() would judge by the real user, not by the rights the
    // program actually runs with, and could refuse a helper the program may start.
    int errore = ENOENT;
    if (n > 0) {
        for (const std::string& percorso : percorsi) {
            execv(percorso.c_str(), argv);
            if (errore == ENOENT)
                errore = errno;
        }
    }
    std::fprintf(stderr, "corvatto-calc: impossibile avviare corvatto-calc-report, che scrive i file PDF, CSV e XLSX (%s).\n",
                 std::strerror(errore));
    return 1;
}

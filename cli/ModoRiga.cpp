/*
 * Finds the mode word in one left-to-right pass over the arguments, skipping options and the words
 * that value options take, without checking that any option is known.
 */
#include "cli/ModoRiga.h"

const QStringList& gfOpzioniComuniConValore()
{
    static const QStringList opzioni{QStringLiteral("archivio"), QStringLiteral("pdf"), QStringLiteral("csv"),
                                     QStringLiteral("xlsx"), QStringLiteral("arrotondamento")};
    return opzioni;
}

QString gfModoRiga(const QStringList& argomenti, const QStringList& conValore)
{
    for (int i = 0; i < argomenti.size(); ++i) {
        const QString& a = argomenti[i];
        if (!a.startsWith(QLatin1Char('-')))
            return a;
        const QString nome = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
        // As the last word, such an option moves `i` past the end and the result is empty.
        if (conValore.contains(nome))
            ++i;   // "--nome=valore" holds its value and is not in the list
    }
    return {};
}

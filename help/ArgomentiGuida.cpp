/*
 * Holds the fixed table that ties each help topic number to its HTML page and title, and answers
 * lookups over it. gfFileGuida turns a number into a bare file name, and gfCartellaGuida gives the
 * folder it must be joined to.
 */
#include "help/ArgomentiGuida.h"

#include "comune/PercorsiProgramma.h"

#include <QCoreApplication>
#include <QDir>
#include <array>

namespace {
// The index stays first, because gfFileGuida falls back to the front row. The array size must
// match the rows: with fewer, the remaining entries would hold null file names.
constexpr std::array<ArgomentoGuida, 11> kArgomenti{{
    {ContestiGuida::kIndice, "indice.html", "Guida di Corvatto"},
    {ContestiGuida::kFinestraPrincipale, "finestra_principale.html", "La finestra principale"},
    {ContestiGuida::kBrowser, "browser.html", "Il browser"},
    {ContestiGuida::kTassiInteresse, "tassi_interesse.html", "Gestione dei tassi d'interesse"},
    {ContestiGuida::kCoefficientiRaccordo, "coefficienti_raccordo.html", "Coefficienti di raccordo"},
    {ContestiGuida::kIndiciIstat, "indici_istat.html", "Indici ISTAT"},
    {ContestiGuida::kNuovoIndiceIstat, "nuovo_indice_istat.html", "Inserimento di un nuovo indice ISTAT"},
    {ContestiGuida::kPersonalizzazioneStampa, "personalizzazione_stampa.html", "Personalizzazione della stampa"},
    {ContestiGuida::kPratiche, "pratiche.html", "Pratiche"},
    {ContestiGuida::kCalcoliIstat, "calcoli_istat.html", "Calcoli ISTAT"},
    {ContestiGuida::kAggiornamentoIstat, "aggiornamento_istat.html", "Aggiornamento indici ISTAT e tasso BCE"},
}};
}  // namespace

std::span<const ArgomentoGuida> gfArgomentiGuida()
{
    return kArgomenti;
}

QString gfFileGuida(int contesto)
{
    // A linear scan: 800 gives "indici_istat.html", while 801 matches no row and gives
    // "indice.html".
    for (const ArgomentoGuida& a : kArgomenti)
        if (a.contesto == contesto)
            return QString::fromLatin1(a.file);
    return QString::fromLatin1(kArgomenti.front().file);
}

QString gfCartellaGuida()
{
    return QDir(gfPercorsiProgramma(QCoreApplication::applicationDirPath()).cartellaDati).filePath(QStringLiteral("help"));
}

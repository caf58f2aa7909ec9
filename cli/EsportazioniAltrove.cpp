// corvatto-calc without the report parts: a command line asking for files runs as
// corvatto-calc-report from its start (ProgrammaReport.h), so these are reached only by a
// spelling of the options that went unseen there; the run then fails saying so, rather than
// ending as if the files were written.
#include "cli/CalcoliIstat.h"
#include "cli/EsportazioniCalcolatrice.h"
#include "cli/EsportazioniComandi.h"
#include "cli/OpzioniCalcoliIstat.h"
#include "cli/OpzioniRiga.h"

namespace {

bool nessunFile(const FileEsportazioni& file, QString& errore)
{
    if (file.nessuno())
        return true;
    errore = QStringLiteral("i file PDF, CSV e XLSX sono scritti da corvatto-calc-report: ripetere il comando "
                            "con --pdf, --csv o --xlsx scritti per esteso.");
    return false;
}

}  // namespace

bool gfEsportaCalcolo(const OpzioniCalcolatrice& o, BusinessRoulesManager&, const QString&, QString& errore)
{
    return nessunFile({o.pdf, o.csv, o.xlsx}, errore);
}

bool gfEsportaCalcoloIstat(const OpzioniCalcoloIstat& opzioni, const TabellaEsportazione&, QString& errore)
{
    return nessunFile(opzioni.file, errore);
}

bool gfEsportaPratica(const FileEsportazioni& file, const Pratica&, const RisultatoPratica&, int, QString& errore)
{
    return nessunFile(file, errore);
}

/*
 * Collects the settings of one report run, checks them, and prints or previews the composed
 * document. Formulas and data files are gathered first; a data file belongs to the subreport
 * selected at that moment, or to the main report when none is. esegui() composes, sends the
 * document to its destination and then clears formulas, data files and selection, whatever the
 * outcome, so these must be set again before each run. Failures return false or a null document,
 * with the reason in errore_.
 */
#include "print/MotoreReport.h"

#include "comune/StatoProcesso.h"
#include "print/DefinizioneReport.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

MotoreReport::MotoreReport() = default;
MotoreReport::~MotoreReport() = default;

void MotoreReport::setFileDati(int numero, const QString& percorso)
{
    if (numero == 0)
        fileDati_.insert(sottoreport_, percorso);
}

void MotoreReport::setFormula(int numero, const QString& formula)
{
    if (numero < 0)
        return;
    // Gaps are padded with empty strings, which componi() skips: setting number 2 on an empty list
    // leaves 0 and 1 blank.
    while (formule_.size() <= numero)
        formule_.append(QString());
    formule_[numero] = formula;
}

namespace {
// "Nome ='Testo'" -> nome, testo. The text holds no apostrophe: the formula class replaced them.
bool leggiFormula(const QString& formula, FormulaReport& f)
{
    // The pattern must match the whole string, so text after the closing apostrophe makes the
    // formula invalid. "Titolo ='Conto 5'" gives Titolo and Conto 5; an empty text between the
    // apostrophes is accepted.
    static const QRegularExpression re(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*'([^']*)'\\s*$"));
    const auto m = re.match(formula);
    if (!m.hasMatch())
        return false;
    f.nome = m.captured(1);
    f.testo = m.captured(2);
    return true;
}

bool stessoFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    // canonicalFilePath() is empty for a file that does not exist, so without the exists() tests
    // two different missing files would count as the same one.
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}
}  // namespace

bool MotoreReport::setSottoreportDaCambiare(const QString& nome)
{
    errore_ = {};
    if (nome.isEmpty()) {
        sottoreport_.clear();
        return true;
    }
    DefinizioneReport def;
    QString motivo;
    if (!DefinizioneReport::leggiFile(fileReport_, def, motivo)) {
        errore_.imposta(kReportNonTrovato, QStringLiteral("Impossibile aprire il report %1.").arg(fileReport_));
        return false;
    }
    if (!def.sottoreport.contains(nome, Qt::CaseInsensitive)) {
        errore_.imposta(kSottoreportNonPresente,
                        QStringLiteral("Il report %1 non contiene il sottoreport %2.").arg(QFileInfo(fileReport_).fileName(), nome));
        return false;
    }
    // Set only after the checks, so a failed call leaves the earlier selection in place.
    sottoreport_ = nome;
    return true;
}

bool MotoreReport::verificaFileDati(const QString& sottoreport, ErroreReport& errore) const
{
    const QString file = fileDati_.value(sottoreport);
    // Reports read the archive the program works on; without a data file they read it too.
    // A shared archive on a server has no file: its name is the one in use.
    if (file.isEmpty() || file == gStato().gsPathArchivio || stessoFile(file, gStato().gsPathArchivio))
        return true;
    errore.imposta(kArchivioNonValido, QStringLiteral("L'archivio %1 non è quello in uso.").arg(file));
    return false;
}

std::unique_ptr<DocumentoReport> MotoreReport::componi()
{
    errore_ = {};
    if (fileReport_.trimmed().isEmpty()) {
        errore_.imposta(kReportNonTrovato, QStringLiteral("Nessun report da eseguire."));
        return nullptr;
    }
    QVector<FormulaReport> formule;
    for (const QString& testo : formule_) {
        if (testo.trimmed().isEmpty())
            continue;
        FormulaReport f;
        if (!leggiFormula(testo, f)) {
            errore_.imposta(kFormulaNonValida, QStringLiteral("Formula non valida: %1").arg(testo));
            return nullptr;
        }
        formule.append(f);
    }
    const QFileInfo file(fileReport_);
    for (auto it = fileDati_.cbegin(); it != fileDati_.cend(); ++it)
        if (!verificaFileDati(it.key(), errore_))
            return nullptr;
    return CompositoreReport::componi(file.absolutePath(), file.fileName(), formule, errore_, immagini_);
}

bool MotoreReport::esegui()
{
    std::unique_ptr<DocumentoReport> documento = componi();
    bool ok = false;
    if (documento) {
        ErroreReport errore;
        if (destinazione_ == kSuStampante)
            ok = stampaSuStampante(*documento, std::max(copie_, 1), errore);
        else
            ok = mostraAnteprima(*documento, titoloFinestra_, statoFinestra_ == kFinestraMassimizzata, errore);
        // A failed print or preview that gives no reason still gets a general message; when
        // composing failed, this block is not reached and the reason set by componi() stays.
        if (!ok)
            errore_ = errore.presente() ? errore : ErroreReport{kStampaNonRiuscita, QStringLiteral("Impossibile completare la stampa.")};
    }
    consumaImpostazioniReport();
    return ok;
}

void MotoreReport::consumaImpostazioniReport()
{
    formule_.clear();
    fileDati_.clear();
    sottoreport_.clear();
}

bool MotoreReport::mostraAnteprima(DocumentoReport&, const QString&, bool, ErroreReport& errore)
{
    errore.imposta(kAnteprimaNonDisponibile, QStringLiteral("Anteprima non disponibile."));
    return false;
}

bool MotoreReport::stampaSuStampante(DocumentoReport& documento, int copie, ErroreReport& errore)
{
    QPrinter* stampante = stampante_;
    std::unique_ptr<QPrinter> predefinita;
    if (!stampante) {
        predefinita = std::make_unique<QPrinter>(QPrinter::HighResolution);
        stampante = predefinita.get();
    }
    const bool suFile = !stampante->outputFileName().isEmpty();
    // Output to a named file needs no printer. Without a file name, a non-native format has no
    // device to go to and is refused like an empty printer list.
    if (!suFile && (stampante->outputFormat() != QPrinter::NativeFormat || QPrinterInfo::availablePrinters().isEmpty())) {
        errore.imposta(kStampanteNonDisponibile, QStringLiteral("Nessuna stampante disponibile."));
        return false;
    }
    // A printer that makes its own copies gets one run of pages; otherwise we repeat them.
    const bool copieDallaStampante = stampante->supportsMultipleCopies();
    // Only one side may multiply: for 3 copies either the printer gets 3 and the pages run once,
    // or it gets 1 and they run 3 times. Setting both would give 9.
    stampante->setCopyCount(copieDallaStampante ? copie : 1);
    const int giri = copieDallaStampante ? 1 : copie;
    if (!titoloFinestra_.isEmpty())
        stampante->setDocName(titoloFinestra_);
    if (!documento.stampa(*stampante, giri)) {
        errore.imposta(kStampaNonRiuscita, QStringLiteral("Impossibile completare la stampa."));
        return false;
    }
    return true;
}

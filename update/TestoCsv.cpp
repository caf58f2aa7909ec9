/*
 * Walks the decoded text once, keeping the open field in campo, the open record in riga and the
 * quoting state in two flags; chiudiRiga moves a finished record into righe. On failure righe
 * still holds the records closed before that point, so callers must look at the return value
 * first.
 */
#include "update/TestoCsv.h"

bool gfLeggiCsv(const QByteArray& testo, QVector<QStringList>& righe, QString& problema)
{
    righe.clear();
    QString t = QString::fromUtf8(testo);
    if (t.startsWith(QChar(0xFEFF)))
        t.remove(0, 1);
    QStringList riga;
    QString campo;
    bool traVirgolette = false;
    bool citato = false;   // the field was quoted: only a separator may follow its closing quote
    int linea = 1;
    const auto chiudiRiga = [&] {
        riga << campo;
        // A line with nothing on it is no record.
        if (!(riga.size() == 1 && riga.first().isEmpty() && !citato))
            righe << riga;
        riga.clear();
        campo.clear();
        citato = false;
    };
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (traVirgolette) {
            if (c == QLatin1Char('"')) {
                // The field "a""b" yields a"b: the first quote of the pair is kept and the second
                // skipped.
                if (i + 1 < t.size() && t.at(i + 1) == QLatin1Char('"')) {
                    campo += c;
                    ++i;
                } else {
                    traVirgolette = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++linea;
                campo += c;
            }
            continue;
        }
        if (c == QLatin1Char(',')) {
            riga << campo;
            campo.clear();
            citato = false;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\n'))
                ++i;
            chiudiRiga();
            ++linea;
        } else if (citato) {
            problema = QStringLiteral("testo dopo le virgolette di chiusura alla riga %1").arg(linea);
            return false;
        } else if (c == QLatin1Char('"') && campo.isEmpty()) {
            // A quote opens a quoted field only at its start; in ab"c it is kept as plain text.
            traVirgolette = true;
            citato = true;
        } else {
            campo += c;
        }
    }
    if (traVirgolette) {
        problema = QStringLiteral("virgolette aperte e mai chiuse (riga %1): il testo è incompleto").arg(linea);
        return false;
    }
    // The last line may lack a line break. For a text ending in "a," campo is empty but riga holds
    // a, so the record closes with an empty second field.
    if (!campo.isEmpty() || !riga.isEmpty() || citato)
        chiudiRiga();
    return true;
}

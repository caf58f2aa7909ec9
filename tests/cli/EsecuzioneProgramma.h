#pragma once
// A program run as a user runs it, and the files it wrote read back as a user's tools read
// them: a PDF through pdftotext, a CSV as a spreadsheet takes it, an XLSX as the zip it is.

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

struct Esito {
    int codice = -1;   // -1: did not end, or ended by a signal
    QString uscita;
    QString errori;
};

inline Esito esegui(const QString& programma, const QStringList& argomenti)
{
    QProcess p;
    p.start(programma, argomenti);
    if (!p.waitForFinished(120000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The text layer with its layout (one printed line per line); empty when unreadable.
inline QString testoPdf(const QString& pdf)
{
    const Esito e = esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    return e.codice == 0 ? e.uscita : QString();
}

// One part of the zip an XLSX file is ("xl/worksheets/sheet1.xml"); empty when missing.
inline QString parteXlsx(const QString& xlsx, const QString& parte)
{
    const Esito e = esegui(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, parte});
    return e.codice == 0 ? e.uscita : QString();
}

// The lines of a CSV file (CRLF ends); empty when the file is missing or does not start with
// the UTF-8 byte-order mark that makes spreadsheet programs read it as UTF-8.
inline QStringList righeCsv(const QString& csv)
{
    QFile file(csv);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray dati = file.readAll();
    if (!dati.startsWith("\xEF\xBB\xBF"))
        return {};
    return QString::fromUtf8(dati.mid(3)).split(QStringLiteral("\r\n"));
}

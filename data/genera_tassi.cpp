// Writes the published rates file from the project's data files: the ISTAT months and the
// automatic rate periods from the first month the update replaces, and every linking
// coefficient, with the same flags the ready archive gives them. Importing the file into the
// ready archive therefore leaves its data as they are. Serve it over HTTP and point the
// update at it to try the update without the publisher's server.

#include "archive/DatiRiferimento.h"
#include "update/FormatoFileTassi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamWriter>
#include <cstdio>
#include <stdexcept>

namespace {

namespace F = FormatoFileTassi;

struct ErroreGenerazione : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void errore(const QString& testo)
{
    throw ErroreGenerazione(testo.toStdString());
}

QVector<QStringList> leggiCsv(const QString& cartella, const QString& nome, int colonneMinime)
{
    QFile f(QDir(cartella).filePath(nome));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        errore("file non leggibile: " + f.fileName());
    QTextStream in(&f);
    in.readLine();  // header
    QVector<QStringList> righe;
    while (!in.atEnd()) {
        const QString riga = in.readLine();
        if (riga.trimmed().isEmpty())
            continue;
        const QStringList campi = gfDividiRigaCsv(riga);
        if (campi.size() < colonneMinime)
            errore("riga incompleta in " + nome + ": " + riga);
        righe.push_back(campi);
    }
    return righe;
}

QDate data(const QString& testo)
{
    const QDate d = QDate::fromString(testo.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        errore("data non valida: " + testo);
    return d;
}

double numero(const QString& testo)
{
    bool ok = false;
    const double v = testo.trimmed().toDouble(&ok);
    if (!ok)
        errore("numero non valido: " + testo);
    return v;
}

int intero(const QString& testo)
{
    bool ok = false;
    const int v = testo.trimmed().toInt(&ok);
    if (!ok)
        errore("intero non valido: " + testo);
    return v;
}

// The file's number text: decimal comma, no grouping, the shortest text that reads back as
// the same double.
QString testoNumero(double v)
{
    return QString::number(v, 'f', QLocale::FloatingPointShortest).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString testoFlag(bool v)
{
    return v ? QStringLiteral("1") : QStringLiteral("0");
}

// Writes one record element with its children in the columns' order; a text that would not
// fit its column is a fault of the data, not something to publish.
void scriviRecord(QXmlStreamWriter& xml, const F::Tabella& tabella, const QStringList& valori)
{
    xml.writeStartElement(QString::fromLatin1(tabella.elemento));
    for (int i = 0; i < valori.size(); ++i) {
        const F::Colonna& c = tabella.colonne[i];
        if (c.larghezza > 0 && valori[i].size() > c.larghezza)
            errore(QStringLiteral("%1.%2: \"%3\" supera %4 caratteri").arg(tabella.elemento, c.nome, valori[i]).arg(c.larghezza));
        xml.writeTextElement(QString::fromLatin1(c.nome), valori[i]);
    }
    xml.writeEndElement();
}

int scriviIndici(QXmlStreamWriter& xml, const QString& cartella)
{
    const QDate primo(F::kAnnoPrimoMeseSostituito, F::kPrimoMeseSostituito, 1);
    int n = 0;
    for (const QStringList& r : leggiCsv(cartella, QStringLiteral("foi_mensile.csv"), 3)) {
        const int anno = intero(r[0]), mese = intero(r[1]);
        const QDate meseIndice(anno, mese, 1);
        if (!meseIndice.isValid())
            errore("mese non valido: " + r.join(','));
        if (meseIndice < primo)
            continue;
        scriviRecord(xml, F::kIndice,
                     {QString::number(anno), QString::number(mese), testoNumero(numero(r[2])), testoFlag(true),
                      testoFlag(meseIndice >= DatiRiferimento::kInizioScalaMobile), testoFlag(true)});
        ++n;
    }
    return n;
}

int scriviRaccordi(QXmlStreamWriter& xml, const QString& cartella)
{
    int n = 0;
    for (const QStringList& r : leggiCsv(cartella, QStringLiteral("foi_raccordi.csv"), 2)) {
        const QDate d = data(r[0]);
        if (d == DatiRiferimento::kFattoreTabacchi1992)
            continue;
        scriviRecord(xml, F::kRaccordo,
                     {d.toString(QStringLiteral("dd/MM/yyyy")), testoNumero(numero(r[1])), testoFlag(true), testoFlag(true),
                      testoFlag(d >= DatiRiferimento::kInizioScalaMobile)});
        ++n;
    }
    return n;
}

// A rate type as the ready archive holds it; the file repeats its flags on every period.
struct Tipo {
    QString descrizione;
    bool legale = false, sconto = false;
};

// The periods of one rate type from the first replaced date on, from column `colonna` of a
// file (rows where that column is empty belong to no period of this type).
int scriviPeriodi(QXmlStreamWriter& xml, const QString& cartella, const QString& file, int colonna, const Tipo& tipo)
{
    int n = 0;
    for (const QStringList& r : leggiCsv(cartella, file, 2)) {
        if (colonna >= r.size() || r[colonna].trimmed().isEmpty())
            continue;
        const QDate d = data(r[0]);
        if (d < F::kPrimaDecorrenzaSostituita)
            continue;
        scriviRecord(xml, F::kTasso,
                     {tipo.descrizione, testoFlag(true), testoFlag(tipo.legale), testoFlag(false), testoFlag(tipo.sconto),
                      testoFlag(false),
                      d.toString(QStringLiteral("dd/MM/yyyy")), testoNumero(numero(r[colonna]))});
        ++n;
    }
    return n;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: corvatto-genera-tassi CARTELLA_DATI FILE_XML\n");
        return 2;
    }
    const QString cartella = args[1];
    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "Impossibile scrivere %s: %s\n", qPrintable(args[2]), qPrintable(out.errorString()));
        return 1;
    }
    try {
        QXmlStreamWriter xml(&out);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        xml.writeStartElement(QStringLiteral("Tassi"));
        const int indici = scriviIndici(xml, cartella);
        const int raccordi = scriviRaccordi(xml, cartella);
        int periodi = scriviPeriodi(xml, cartella, QStringLiteral("tassi_legali.csv"), 1, {DescrizioniTassi::kLegale, true});
        periodi += scriviPeriodi(xml, cartella, QStringLiteral("tassi_bce_231.csv"), 2, {DescrizioniTassi::kMoratori});
        periodi += scriviPeriodi(xml, cartella, QStringLiteral("tassi_bce_231.csv"), 3, {DescrizioniTassi::kMoratoriNascosto});
        periodi += scriviPeriodi(xml, cartella, QStringLiteral("tassi_bce_mro.csv"), 1, {DescrizioniTassi::kBce, false, true});
        xml.writeEndElement();
        xml.writeEndDocument();
        if (xml.hasError() || !out.commit()) {
            std::fprintf(stderr, "Scrittura di %s non riuscita\n", qPrintable(args[2]));
            return 1;
        }
        std::printf("File dei tassi scritto: %s (%d indici, %d coefficienti, %d periodi)\n", qPrintable(args[2]), indici,
                    raccordi, periodi);
    } catch (const ErroreGenerazione& e) {
        std::fprintf(stderr, "Generazione non riuscita: %s\n", e.what());
        return 1;
    }
    return 0;
}

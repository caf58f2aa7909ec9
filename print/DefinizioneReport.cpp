#include "print/DefinizioneReport.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// "[report]", "[query righe]", "[formati righe]", "[stile]", "[corpo]", "[testata]", "[piede]"
const QRegularExpression& intestazioneSezione()
{
    static const QRegularExpression re(QStringLiteral("^\\[([a-z]+)(?:\\s+([A-Za-z_][A-Za-z0-9_]*))?\\]\\s*$"));
    return re;
}

struct Sezione {
    QString tipo;
    QString nome;
    QStringList righe;
    int riga = 0;   // line of the heading, for messages
};

// key = value lines; blank lines and lines starting with '#' are skipped.
bool leggiChiavi(const Sezione& s, QVector<QPair<QString, QString>>& chiavi, QString& errore)
{
    for (int i = 0; i < s.righe.size(); ++i) {
        const QString r = s.righe.at(i).trimmed();
        if (r.isEmpty() || r.startsWith(QLatin1Char('#')))
            continue;
        const int uguale = r.indexOf(QLatin1Char('='));
        if (uguale <= 0) {
            errore = QStringLiteral("riga %1: attesa una riga chiave = valore").arg(s.riga + 1 + i + 1);
            return false;
        }
        QString valore = r.mid(uguale + 1);
        const int commento = valore.indexOf(QStringLiteral(" #"));
        if (commento >= 0)
            valore.truncate(commento);
        chiavi.append({r.left(uguale).trimmed().toLower(), valore.trimmed()});
    }
    return true;
}

bool leggiTestata(const Sezione& s, DefinizioneReport& report, QString& errore)
{
    QVector<QPair<QString, QString>> chiavi;
    if (!leggiChiavi(s, chiavi, errore))
        return false;
    for (const auto& [chiave, valore] : chiavi) {
        if (chiave == QLatin1String("pagina")) {
            const QStringList parti = valore.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (parti.size() != 2 || parti.at(0) != QLatin1String("a4")
                || (parti.at(1) != QLatin1String("verticale") && parti.at(1) != QLatin1String("orizzontale"))) {
                errore = QStringLiteral("pagina: atteso \"A4 verticale\" o \"A4 orizzontale\"");
                return false;
            }
            report.orientamento = parti.at(1) == QLatin1String("verticale") ? QPageLayout::Portrait
                                                                             : QPageLayout::Landscape;
        } else if (chiave == QLatin1String("margini")) {
            const QStringList parti = valore.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QVector<double> mm;
            for (const QString& p : parti) {
                bool ok = false;
                const double v = QString(p).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
                if (!ok || v < 0 || v > 60)
                    break;
                mm.append(v);
            }
            if (mm.size() != 4 || parti.size() != 4) {
                errore = QStringLiteral("margini: attesi quattro numeri in millimetri (sinistro superiore destro inferiore)");
                return false;
            }
            report.marginiMm = QMarginsF(mm[0], mm[1], mm[2], mm[3]);
        } else if (chiave == QLatin1String("decimali")) {
            const QStringList parti = valore.split(QLatin1Char('.'));
            if (parti.size() != 2 || parti.at(0).isEmpty() || parti.at(1).isEmpty()) {
                errore = QStringLiteral("decimali: atteso query.Colonna");
                return false;
            }
            report.decimaliQuery = parti.at(0);
            report.decimaliColonna = parti.at(1);
        } else if (chiave == QLatin1String("sottoreport")) {
            for (const QString& nome : valore.split(QLatin1Char(','), Qt::SkipEmptyParts))
                report.sottoreport.append(nome.trimmed());
        } else if (chiave != QLatin1String("descrizione")) {
            errore = QStringLiteral("chiave sconosciuta in [report]: %1").arg(chiave);
            return false;
        }
    }
    return true;
}

bool leggiFormati(const Sezione& s, QueryReport& q, QString& errore)
{
    QVector<QPair<QString, QString>> chiavi;
    if (!leggiChiavi(s, chiavi, errore))
        return false;
    for (const auto& [colonna, testo] : chiavi) {
        FormatoCampo f;
        if (!FormatoCampo::leggi(testo, f)) {
            errore = QStringLiteral("formato sconosciuto per %1: %2").arg(colonna, testo);
            return false;
        }
        q.formati.insert(colonna, f);
    }
    return true;
}

QString testoDi(const Sezione& s)
{
    // Trailing blank lines belong to the layout of the file, not to the section.
    QStringList righe = s.righe;
    while (!righe.isEmpty() && righe.constLast().trimmed().isEmpty())
        righe.removeLast();
    return righe.join(QLatin1Char('\n'));
}
}  // namespace

bool DefinizioneReport::analizza(const QString& testo, const QString& nomeFile, DefinizioneReport& report,
                                 QString& errore)
{
    DefinizioneReport r;
    r.nomeFile = nomeFile;
    QVector<Sezione> sezioni;
    const QStringList righe = QString(testo).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    for (int i = 0; i < righe.size(); ++i) {
        const auto m = intestazioneSezione().match(righe.at(i));
        if (m.hasMatch()) {
            sezioni.append({m.captured(1), m.captured(2), {}, i});
        } else if (!sezioni.isEmpty()) {
            sezioni.last().righe.append(righe.at(i));
        } else if (!righe.at(i).trimmed().isEmpty() && !righe.at(i).trimmed().startsWith(QLatin1Char('#'))) {
            errore = QStringLiteral("riga %1: testo prima della prima sezione").arg(i + 1);
            return false;
        }
    }

    bool haTestata = false;
    for (const Sezione& s : sezioni) {
        const bool conNome = !s.nome.isEmpty();
        if (s.tipo == QLatin1String("report") && !conNome) {
            if (!leggiTestata(s, r, errore))
                return false;
            haTestata = true;
        } else if (s.tipo == QLatin1String("query") && conNome) {
            if (r.queryDiNome(s.nome)) {
                errore = QStringLiteral("query %1 ripetuta").arg(s.nome);
                return false;
            }
            QueryReport q;
            q.nome = s.nome;
            q.sql = testoDi(s).trimmed();
            if (q.sql.isEmpty()) {
                errore = QStringLiteral("query %1 vuota").arg(s.nome);
                return false;
            }
            r.query.append(q);
        } else if (s.tipo == QLatin1String("formati") && conNome) {
            auto it = std::find_if(r.query.begin(), r.query.end(), [&](const QueryReport& q) { return q.nome == s.nome; });
            if (it == r.query.end()) {
                errore = QStringLiteral("formati di una query non dichiarata prima: %1").arg(s.nome);
                return false;
            }
            if (!leggiFormati(s, *it, errore))
                return false;
        } else if (s.tipo == QLatin1String("stile") && !conNome) {
            r.stile = testoDi(s);
        } else if (s.tipo == QLatin1String("corpo") && !conNome) {
            r.corpo = testoDi(s);
        } else if (s.tipo == QLatin1String("testata") && !conNome) {
            r.testata = testoDi(s);
        } else if (s.tipo == QLatin1String("piede") && !conNome) {
            r.piede = testoDi(s);
        } else {
            errore = QStringLiteral("riga %1: sezione sconosciuta [%2%3]")
                         .arg(s.riga + 1)
                         .arg(s.tipo, conNome ? QLatin1Char(' ') + s.nome : QString());
            return false;
        }
    }
    if (!haTestata) {
        errore = QStringLiteral("manca la sezione [report]");
        return false;
    }
    if (r.corpo.trimmed().isEmpty()) {
        errore = QStringLiteral("manca la sezione [corpo]");
        return false;
    }
    if (!r.decimaliQuery.isEmpty() && !r.queryDiNome(r.decimaliQuery)) {
        errore = QStringLiteral("decimali: query %1 non dichiarata").arg(r.decimaliQuery);
        return false;
    }
    report = r;
    return true;
}

bool DefinizioneReport::leggiFile(const QString& percorso, DefinizioneReport& report, QString& errore)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        errore = f.errorString();
        return false;
    }
    return analizza(QString::fromUtf8(f.readAll()), QFileInfo(percorso).fileName(), report, errore);
}

const QueryReport* DefinizioneReport::queryDiNome(const QString& nome) const
{
    for (const QueryReport& q : query)
        if (q.nome == nome)
            return &q;
    return nullptr;
}

#include "print/DatiReport.h"

#include "archive/DBConnectionMaster.h"
#include "archive/DialettoArchivio.h"
#include "archive/TabelleDiStampa.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
bool identificatore(const QString& parola)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(parola).hasMatch();
}

bool parolaChiave(const QString& parola)
{
    static const QStringList chiavi = {
        QStringLiteral("WHERE"), QStringLiteral("GROUP"), QStringLiteral("ORDER"), QStringLiteral("INNER"),
        QStringLiteral("LEFT"),  QStringLiteral("RIGHT"), QStringLiteral("CROSS"), QStringLiteral("JOIN"),
        QStringLiteral("ON"),    QStringLiteral("UNION"), QStringLiteral("HAVING"), QStringLiteral("LIMIT"),
        QStringLiteral("AS"),    QStringLiteral("OUTER"), QStringLiteral("FULL"),  QStringLiteral("NATURAL")};
    return chiavi.contains(parola.toUpper());
}
}  // namespace

QString gfTabellaNonDiStampa(const QString& sql)
{
    // Words, quoted texts and punctuation; texts are skipped so that a caption in the SQL
    // cannot look like a table.
    static const QRegularExpression parti(
        QStringLiteral("'(?:[^']|'')*'|\"[^\"]*\"|[A-Za-z_][A-Za-z0-9_]*|[(),;]|[^\\sA-Za-z_(),;']+"));
    QStringList token;
    for (auto it = parti.globalMatch(sql); it.hasNext();)
        token.append(it.next().captured(0));

    for (int i = 0; i < token.size(); ++i) {
        const QString t = token.at(i).toUpper();
        if (t == QLatin1String(";") && i + 1 < token.size())
            return QStringLiteral(";");   // one statement only
        if (t != QLatin1String("FROM") && t != QLatin1String("JOIN"))
            continue;
        // FROM a [AS] x, b [AS] y ... : every name of the list must be a print table.
        int j = i + 1;
        while (j < token.size()) {
            const QString nome = token.at(j);
            if (nome == QLatin1String("("))
                break;   // a sub-select: its own FROM is checked when reached
            if (nome.startsWith(QLatin1Char('"')))
                return nome;
            if (!identificatore(nome))
                return nome;
            if (!gfNomeTabellaDiStampa(nome))
                return nome;
            ++j;
            if (j < token.size() && token.at(j).toUpper() == QLatin1String("AS"))
                ++j;
            if (j < token.size() && identificatore(token.at(j)) && !parolaChiave(token.at(j)))
                ++j;   // alias
            if (t == QLatin1String("FROM") && j < token.size() && token.at(j) == QLatin1String(",")) {
                ++j;
                continue;
            }
            break;
        }
    }
    return QString();
}

bool gfLeggiDatiReport(const QueryReport& query, TabellaReport& tabella, QString& errore)
{
    const QString vietata = gfTabellaNonDiStampa(query.sql);
    if (!vietata.isEmpty()) {
        errore = QStringLiteral("la query %1 legge \"%2\": un report legge solo le tabelle di stampa")
                     .arg(query.nome, vietata);
        return false;
    }
    // The print tables of this process: what this run filled, whatever the archive is.
    DBConnectionMaster db{DBConnectionMaster::TabelleDiStampa{}};
    QSqlDatabase connessione = db.database();
    if (!connessione.isOpen()) {
        errore = QStringLiteral("query %1: tabelle di stampa non disponibili").arg(query.nome);
        return false;
    }
    // A report's query writes nothing, not even into the print tables.
    gfSolaLettura(connessione, true);

    bool ok = false;
    {
        QSqlQuery q(connessione);
        gfLetturaInAvanti(q);
        if (!q.exec(query.sql)) {
            errore = QStringLiteral("query %1: %2").arg(query.nome, q.lastError().text());
        } else {
            TabellaReport t;
            const QSqlRecord rec = q.record();
            const int n = rec.count();
            for (int c = 0; c < n; ++c)
                t.colonne.append(rec.fieldName(c));
            while (q.next()) {
                QVector<QVariant> riga(n);
                for (int c = 0; c < n; ++c)
                    riga[c] = q.value(c);
                t.righe.append(std::move(riga));
            }
            if (q.lastError().isValid()) {
                errore = QStringLiteral("query %1: %2").arg(query.nome, q.lastError().text());
            } else {
                tabella = std::move(t);
                ok = true;
            }
        }
    }
    gfSolaLettura(connessione, false);
    return ok;
}

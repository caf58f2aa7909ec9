// The reference for the calculator's start: a bare Qt Core + Sql program that opens the
// SQLite archive named on its command line, reads one index and prints it.
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    int codice = 1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT Percentuale FROM IndicePercentuale WHERE Anno = 2020 AND Mese = 1")) && q.next()) {
                std::printf("%s\n", qPrintable(q.value(0).toString()));
                codice = 0;
            }
        }
    }
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    return codice;
}

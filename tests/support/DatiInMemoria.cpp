/*
 * Reads three comma-separated files line by line and feeds them to an in-memory source through one
 * callback per file. The files load in sequence, and the first that cannot be opened stops the
 * rest, leaving in the source what was already added.
 */
#include "support/DatiInMemoria.h"

#include "comune/Helpers.h"

#include <QFile>
#include <QTextStream>
#include <functional>
#include <gtest/gtest.h>

namespace {

bool leggiCsv(const QString& nome, const std::function<void(const QStringList&)>& riga)
{
    QFile f(QStringLiteral(CORVATTO_DATA_DIR "/") + nome);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "non leggibile: " << nome.toStdString();
        return false;
    }
    QTextStream in(&f);
    // The first line holds the column headings and is dropped.
    in.readLine();
    while (!in.atEnd()) {
        const QString t = in.readLine().trimmed();
        // Blank lines are skipped. The split knows nothing of quotes, so a field must not contain
        // a comma.
        if (!t.isEmpty())
            riga(t.split(QLatin1Char(',')));
    }
    return true;
}

Esatto valore(const QString& t)
{
    Esatto v;
    // An unreadable number marks the test as failed but does not stop the load, so
    // gfCaricaDatiReali() can still return true.
    EXPECT_TRUE(gfLeggiDecimale(t, v)) << t.toStdString();
    return v;
}

}  // namespace

bool gfCaricaDatiReali(FonteDatiMemoria& fonte)
{
    return leggiCsv(QStringLiteral("foi_mensile.csv"),
                    [&](const QStringList& c) {
                        const int anno = c[0].toInt();
                        const int mese = c[1].toInt();
                        fonte.aggiungiIndice(1, anno, mese, valore(c[2]));
                        if (anno >= 1957)
                            fonte.aggiungiIndice(2, anno, mese, valore(c[2]));
                    })
        && leggiCsv(QStringLiteral("foi_raccordi.csv"),
                    [&](const QStringList& c) {
                        const QDate d = gfNormalizzaData(c[0]);
                        fonte.aggiungiRaccordo(1, d, valore(c[1]));
                        fonte.aggiungiRaccordo(2, d, valore(c[1]));
                    })
        && leggiCsv(QStringLiteral("tassi_legali.csv"),
                    [&](const QStringList& c) { fonte.aggiungiTassoLegale(gfNormalizzaData(c[0]), valore(c[1])); });
}

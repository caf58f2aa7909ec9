/*
 * Draws one index series and lists its base changes below. Each call of aggiorna reads the whole
 * series again, so the widget keeps no copy that could grow stale. The chart is built by the
 * functions of the print code and passed to mostra, which swaps it in and frees the old one. A
 * failed read and an empty series each get their own text.
 */
#include "ui/tables/GraficoIndici.h"

#include "comune/Helpers.h"
#include "print/DatiGrafico.h"
#include "print/DisegnoGrafico.h"
#include "records/SerieIndici.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

GraficoIndici::GraficoIndici(QWidget* parent) : QWidget(parent)
{
    vista_ = new QChartView(this);
    vista_->setObjectName(QStringLiteral("vistaGraficoIndici"));
    vista_->setRenderHint(QPainter::Antialiasing);
    basi_ = new QLabel(this);
    basi_->setObjectName(QStringLiteral("basiGraficoIndici"));
    basi_->setWordWrap(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(vista_, 1);
    l->addWidget(basi_);
}

void GraficoIndici::aggiorna(int32_t tipologia, const QString& titolo)
{
    SerieIndici serie;
    if (!gfLeggiSerieIndici(tipologia, serie)) {
        // An empty chart replaces the old one, so an earlier series does not stay above the error
        // text.
        mostra(new QChart);
        basi_->setText(QStringLiteral("Impossibile leggere gli indici dall'archivio."));
        return;
    }
    // Done before the test for an empty series, so that case too clears the earlier drawing.
    mostra(gfCreaGrafico(gfGraficoIndici(serie, titolo)));
    if (serie.mesi.isEmpty()) {
        basi_->setText(QStringLiteral("Nessun indice nell'archivio."));
        return;
    }
    QStringList basi;
    // One entry per change: its starting month, then the coefficient in brackets. Two entries are
    // joined by a comma and a full stop ends the list.
    for (const CambioBase& c : serie.cambiBase)
        basi << gfMeseEAnno(c.decorrenza) + QStringLiteral(" (") + gfFormattaNumero(c.coefficiente, 3, false) + QLatin1Char(')');
    basi_->setText(basi.isEmpty() ? QStringLiteral("Nessun cambio di base.")
                                  : QStringLiteral("Cambi di base (coefficiente di raccordo con la base precedente): ")
                                        + basi.join(QStringLiteral(", ")) + QLatin1Char('.'));
}

void GraficoIndici::mostra(QChart* grafico)
{
    // The view takes the new chart but leaves the one it showed to us.
    QChart* precedente = vista_->chart();
    vista_->setChart(grafico);
    // Deleted only once the view has let go of it. On the first call this is the empty chart the
    // view was created with.
    delete precedente;
}

QString GraficoIndici::testoBasi() const
{
    return basi_->text();
}

#pragma once
// The chart tab of the index window: the series month by month, one line per base, the
// base changes marked with their linking coefficient listed below.

#include <QWidget>
#include <cstdint>

class QChart;
class QChartView;
class QLabel;

class GraficoIndici : public QWidget {
    Q_OBJECT
public:
    explicit GraficoIndici(QWidget* parent = nullptr);

    // Reads series 1 or 2 again from the archive and draws it.
    void aggiorna(int32_t tipologia, const QString& titolo);
    QChartView* vista() const { return vista_; }
    // The base changes under the chart, or why there is no chart.
    QString testoBasi() const;

private:
    void mostra(QChart* grafico);

    QChartView* vista_ = nullptr;
    QLabel* basi_ = nullptr;
};

/*
 * Turns a chart's data into a QChart with a value axis and a time axis, and paints that chart into
 * an image when a page needs one. The chart is built in one pass over the lines, which also
 * gathers the first and last dates and the lowest and highest values. Those extremes set both axis
 * ranges, and only then are the time marks and the dashed vertical lines added, since both depend
 * on the final ranges. Dates become milliseconds at local noon wherever they meet the time axis,
 * so points, marks and range share one scale.
 */
#include "print/DisegnoGrafico.h"

#include <QChart>
#include <QDateTime>
#include <QCategoryAxis>
#include <QGraphicsScene>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <limits>

namespace {

// Dark enough to tell apart on a black-and-white printer as well.
const QColor kColori[] = {QColor(0x1f, 0x3a, 0x68), QColor(0x2e, 0x7d, 0x32), QColor(0xb2, 0x3a, 0x1e)};

QFont carattere(double punti, bool grassetto = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

// Noon keeps a day on its own date whatever the time zone's shifts.
qreal istante(const QDate& data)
{
    return static_cast<qreal>(QDateTime(data, QTime(12, 0)).toMSecsSinceEpoch());
}

// Legend markers exist only for a series already added to the chart, so call this after addSeries;
// before it the loop finds nothing to hide.
void nascondiDallaLegenda(QChart* grafico, QAbstractSeries* serie)
{
    for (QLegendMarker* m : grafico->legend()->markers(serie))
        m->setVisible(false);
}

// The marks of the time axis on the first day of a year, at a regular step of 1, 2, 5, 10 or
// more years, at most ten; over four years or less, on the first day of a month every 1, 2,
// 3, 6 or 12 months, at most eight. Marks at even dates read as a scale, not as chance points.
void segniDelTempo(QCategoryAxis* asse, const QDate& primo, const QDate& ultimo)
{
    const int mesi = (ultimo.year() - primo.year()) * 12 + ultimo.month() - primo.month();
    // One millisecond before the first date, so that a mark falling on that very date still closes
    // a category of positive width.
    asse->setStartValue(istante(primo) - 1);
    if (mesi > 4 * 12) {
        int passo = 1;
        // From March 2000 to June 2023 the years differ by 23: 23/2 is 11, still too many, and
        // 23/5 is 4, so the step is 5.
        for (int p : {1, 2, 5, 10, 20, 25, 50, 100}) {
            passo = p;
            if ((ultimo.year() - primo.year()) / p <= 10)
                break;
        }
        int anno = primo.month() == 1 && primo.day() == 1 ? primo.year() : primo.year() + 1;
        // Rounds up to a multiple of the step: a start in March 2000 gives 2001, then 2005, and
        // the marks fall on 2005, 2010, 2015 and 2020.
        anno = (anno + passo - 1) / passo * passo;
        for (; QDate(anno, 1, 1) <= ultimo; anno += passo)
            asse->append(QString::number(anno), istante(QDate(anno, 1, 1)));
        return;
    }
    int passo = 12;
    for (int p : {1, 2, 3, 6, 12}) {
        passo = p;
        if (mesi / p <= 8)
            break;
    }
    QDate mese = primo.day() == 1 ? primo : QDate(primo.year(), primo.month(), 1).addMonths(1);
    // Each step divides 12, so the marks return to the same months every year. From 15 March 2021
    // to September 2023 (30 months, step 6) the search begins at April and stops at 07/2021.
    while ((mese.month() - 1) % passo != 0)
        mese = mese.addMonths(1);
    for (; mese <= ultimo; mese = mese.addMonths(passo))
        asse->append(mese.toString(QStringLiteral("MM/yyyy")), istante(mese));
}

}  // namespace

QColor gfColoreLinea(int colore)
{
    // Negative numbers take the first colour and numbers past the last start again: 3 gives the
    // first, 4 the second.
    return kColori[static_cast<size_t>(std::max(colore, 0)) % std::size(kColori)];
}

QChart* gfCreaGrafico(const DatiGrafico& dati)
{
    auto* grafico = new QChart;
    grafico->setAnimationOptions(QChart::NoAnimation);
    grafico->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    grafico->setLocalizeNumbers(true);
    grafico->setBackgroundRoundness(0);
    grafico->setMargins(QMargins(2, 2, 2, 2));
    grafico->setTitleFont(carattere(8, true));
    grafico->setTitle(dati.titolo);
    grafico->legend()->setAlignment(Qt::AlignBottom);
    grafico->legend()->setFont(carattere(7));

    auto* asseTempo = new QCategoryAxis;
    asseTempo->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    auto* asseValori = new QValueAxis;
    for (QAbstractAxis* asse : {static_cast<QAbstractAxis*>(asseTempo), static_cast<QAbstractAxis*>(asseValori)}) {
        asse->setLabelsFont(carattere(7));
        asse->setTitleFont(carattere(7));
    }
    asseValori->setTitleText(dati.titoloValori);
    // Whole numbers: amounts of thousands and indices near 100 read without decimals.
    asseValori->setLabelFormat(QStringLiteral("%.0f"));
    // The axes must belong to the chart before a series can attach to them.
    grafico->addAxis(asseTempo, Qt::AlignBottom);
    grafico->addAxis(asseValori, Qt::AlignLeft);

    QDate primo, ultimo;
    double minimo = std::numeric_limits<double>::max();
    double massimo = std::numeric_limits<double>::lowest();
    for (const LineaGrafico& linea : dati.linee) {
        auto* serie = new QLineSeries;
        serie->setName(linea.nome);
        QPen penna(gfColoreLinea(linea.colore));
        penna.setWidthF(1.4);
        serie->setPen(penna);
        for (const PuntoGrafico& p : linea.punti) {
            serie->append(istante(p.data), p.valore);
            minimo = std::min(minimo, p.valore);
            massimo = std::max(massimo, p.valore);
            if (!primo.isValid() || p.data < primo)
                primo = p.data;
            if (!ultimo.isValid() || p.data > ultimo)
                ultimo = p.data;
        }
        grafico->addSeries(serie);
        serie->attachAxis(asseTempo);
        serie->attachAxis(asseValori);
        if (!linea.inLegenda)
            nascondiDallaLegenda(grafico, serie);
    }
    if (!primo.isValid())
        return grafico;

    // Interest starts from nothing: the axis starts from zero when the values are all positive.
    asseValori->setRange(std::min(0.0, minimo), massimo > minimo ? massimo : minimo + 1);
    // Widens the range to round tick values, so it must come before the dashed lines below read
    // the axis's min and max as their ends.
    asseValori->applyNiceNumbers();
    // With a single date the axis would have no width; one day more gives it some.
    const QDate fine = ultimo > primo ? ultimo : primo.addDays(1);
    asseTempo->setRange(istante(primo), istante(fine));
    segniDelTempo(asseTempo, primo, fine);

    bool primoSegno = true;
    for (const QDate& d : dati.segni) {
        auto* segno = new QLineSeries;
        segno->setName(dati.nomeSegni);
        QPen penna(QColor(0x80, 0x80, 0x80));
        penna.setStyle(Qt::DashLine);
        penna.setWidthF(0.8);
        segno->setPen(penna);
        segno->append(istante(d), asseValori->min());
        segno->append(istante(d), asseValori->max());
        grafico->addSeries(segno);
        segno->attachAxis(asseTempo);
        segno->attachAxis(asseValori);
        // The dashed lines share one name, so only the first keeps its legend entry.
        if (!primoSegno)
            nascondiDallaLegenda(grafico, segno);
        primoSegno = false;
    }
    return grafico;
}

QImage gfImmagineGrafico(const DatiGrafico& dati, const QSizeF& dimensione, double scala)
{
    QGraphicsScene scena;
    QChart* grafico = gfCreaGrafico(dati);   // the scene owns it
    scena.addItem(grafico);
    grafico->setGeometry(QRectF(QPointF(0, 0), dimensione));
    scena.setSceneRect(QRectF(QPointF(0, 0), dimensione));
    // Layout units times the scale give pixels: 480 x 240 at 3 makes 1440 x 720. The chart keeps
    // its layout size and the render below enlarges it, text and pen widths included.
    QImage immagine((dimensione * scala).toSize(), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, and render keeps the aspect ratio, so a rounded
    // size can leave a thin strip undrawn.
    immagine.fill(Qt::white);
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    scena.render(&p, QRectF(QPointF(0, 0), immagine.size()), scena.sceneRect());
    return immagine;
}

/*
 * Draws the values as bars with Qt Charts. rebuild() drops the series and axes and makes new ones
 * from m_values, and restyle() then gives them fonts and colours, so the two run in that order. Qt
 * Charts takes a bar's width as a share of its category, so updateBarWidth() works that share out
 * again after each rebuild and each change of the plot area.
 */
#include "widgets/charts/vl_bar_chart_widget.h"

#include "theme/vl_text_style.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QEasingCurve>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Turns NaN and the infinities into 0, so that one such value cannot spoil the largest value and
// the axis range derived from it. Its bar keeps its place and month, with height 0.
double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

VLBarChartWidget::VLBarChartWidget(const QList<VLBarChartValuesModel> &values, const QString &unit, QWidget *parent)
    : VLCardFrame(parent, 10, Shadow::Card)
    , m_values(values)
    , m_unit(unit)
    , m_chart(new QChart())
    , m_view(new QChartView(m_chart, this))
{
    setObjectName(QStringLiteral("vlBarChart"));
    m_view->setObjectName(QStringLiteral("vlBarChartView"));
    setFixedHeight(cardHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 20, 0, 0);
    layout->addWidget(m_view);

    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setStyleSheet(QStringLiteral("background: transparent"));
    m_view->setInteractive(barTouchData().enabled);
    // While touch is disabled, mouse events pass through the view to the widget beneath it.
    m_view->setAttribute(Qt::WA_TransparentForMouseEvents, !barTouchData().enabled);
    m_chart->setBackgroundVisible(false);
    m_chart->setPlotAreaBackgroundVisible(false);
    m_chart->legend()->hide();
    m_chart->setMargins(QMargins(0, 0, 10, 0));
    m_chart->setAnimationOptions(QChart::SeriesAnimations);
    m_chart->setAnimationDuration(150);
    m_chart->setAnimationEasingCurve(QEasingCurve::Linear);
    // A resize changes the width of each category, so the bars' share of it must be worked out
    // again.
    connect(m_chart, &QChart::plotAreaChanged, this, [this] { updateBarWidth(); });
    // The month names follow the language: the axes are made again on every change.
    VLKitTheme::follow(this, [this] {
        rebuild();
        restyle();
    });
}

const VLBarTouchData &VLBarChartWidget::barTouchData()
{
    static const VLBarTouchData data;
    return data;
}

QString VLBarChartWidget::axisLabel(const QString &unit, double value)
{
    // QString::number() ignores the locale: 1234.5 gives "1234.50" in every language, without a
    // group separator.
    return unit + QLatin1Char(' ') + QString::number(value, 'f', 2);
}

QString VLBarChartWidget::monthAbbreviation(int month)
{
    static const char *const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (month < 1 || month > 12)
        return QString();
    return VLKitTheme::text(QString::fromLatin1(names[month - 1]));
}

QStringList VLBarChartWidget::monthLabels() const
{
    QStringList labels;
    // Adds a label for every value, an empty one for an invalid date (month 0), so that rebuild()
    // can read the labels by the index of the value.
    for (const VLBarChartValuesModel &point : m_values)
        labels << monthAbbreviation(point.date.isValid() ? point.date.date().month() : 0);
    return labels;
}

void VLBarChartWidget::setValues(const QList<VLBarChartValuesModel> &values)
{
    m_values = values;
    rebuild();
    // The series and axes made by rebuild() are new objects without the palette's colours or the
    // fonts.
    restyle();
}

void VLBarChartWidget::rebuild()
{
    // Removing the series also deletes it and its bar set, while removeAxis() only hands the axis
    // back to the caller, so each axis is deleted by hand.
    m_chart->removeAllSeries();
    const auto axes = m_chart->axes();
    for (QAbstractAxis *axis : axes) {
        m_chart->removeAxis(axis);
        delete axis;
    }
    m_series = new QBarSeries();
    m_set = new QBarSet(QString());
    m_axisX = new QBarCategoryAxis();
    m_axisY = new QCategoryAxis();

    // One group per value, each above its month. The axis wants distinct names, so a repeated
    // month gets invisible zero-width spaces added.
    double largest = 0;
    QStringList categories;
    const QStringList months = monthLabels();
    for (int i = 0; i < m_values.size(); ++i) {
        const double value = finiteOrZero(m_values.at(i).value);
        largest = std::max(largest, value);
        *m_set << value;
        QString category = months.at(i);
        // Three values in January become "Jan", "Jan" plus one space and "Jan" plus two, which
        // look the same but compare as different.
        while (categories.contains(category))
            category += QChar(0x200B);
        categories << category;
    }
    m_series->append(m_set);
    m_chart->addSeries(m_series);
    m_axisX->append(categories);

    // Value axis from 0 to the largest value plus 1000, a label every quarter of the largest
    // value. Without a positive value there is no quarter to step by: no labels at all.
    m_axisMaximum = largest + 1000;
    // With a largest value of 3400 the axis ends at 4400 and the step is 850: labels stand at 0,
    // 850, 1700, 2550, 3400 and 4250, and 5100 ends the loop.
    m_tickInterval = largest > 0 ? largest / 4.0 : 0.0;
    m_valueLabels.clear();
    m_axisY->setRange(0, m_axisMaximum);
    m_axisY->setStartValue(0);
    m_axisY->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    if (m_tickInterval > 0) {
        // The first label sits on 0; the category axis needs a start just below it.
        m_axisY->setStartValue(-m_tickInterval / 1000.0);
        for (int step = 0;; ++step) {
            const double value = step * m_tickInterval;
            // The small tolerance keeps a label that falls on the end of the axis despite
            // rounding: a largest value of 4000 has its last label at 5000, the maximum itself.
            if (value > m_axisMaximum + 1e-9)
                break;
            const QString label = axisLabel(m_unit, value);
            m_axisY->append(label, value);
            m_valueLabels << label;
        }
    }
    // The axes must belong to the chart before the series can be attached to them.
    m_chart->addAxis(m_axisX, Qt::AlignBottom);
    m_chart->addAxis(m_axisY, Qt::AlignLeft);
    m_series->attachAxis(m_axisX);
    m_series->attachAxis(m_axisY);
    // Set once more after attaching, so that the range ends up as 0 to the maximum whatever
    // attaching did to it.
    m_axisY->setRange(0, m_axisMaximum);
    for (QAbstractAxis *axis : {static_cast<QAbstractAxis *>(m_axisX), static_cast<QAbstractAxis *>(m_axisY)}) {
        axis->setGridLineVisible(false);
        axis->setMinorGridLineVisible(false);
        axis->setLineVisible(false);
    }
    m_axisY->setLabelsVisible(m_tickInterval > 0);
    updateBarWidth();
}

void VLBarChartWidget::updateBarWidth()
{
    // Leaves before the division below when there are no values.
    if (!m_series || m_values.isEmpty())
        return;
    const qreal category = m_chart->plotArea().width() / m_values.size();
    if (category <= 0)
        return;
    // With a plot 840 wide and 12 values, a category is 70 wide and the share is 21 / 70 = 0.3. In
    // a category narrower than 21 the share is held at 1, so the bar fills it and is thinner than
    // barWidth.
    m_series->setBarWidth(std::clamp<qreal>(barWidth / category, 0.01, 1.0));
}

void VLBarChartWidget::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    // The pointers are null until the first rebuild().
    if (m_set) {
        m_set->setColor(palette.lightGreen);
        m_set->setBorderColor(palette.lightGreen);
    }
    if (m_axisX) {
        m_axisX->setLabelsFont(VLTextStyle::withSize(VLTextStyle::textRegular(), 14));
        m_axisX->setLabelsColor(palette.black);
    }
    if (m_axisY) {
        m_axisY->setLabelsFont(VLTextStyle::textRegular());
        m_axisY->setLabelsColor(palette.black);
    }
    update();
}

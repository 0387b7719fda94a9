#pragma once

#include "widgets/cards/vl_card_frame.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QCategoryAxis;
class QChart;
class QChartView;

// One bar: its height and the date whose month (1 to 12) places it.
struct VLBarChartValuesModel {
    double value = 0;
    QDateTime date;
};

// The chart's touch settings: bars show no highlight and no tooltip.
struct VLBarTouchData {
    bool enabled = false;
};

// The monthly bar chart of the customer profile: a card 620 high holding, 20 below its top edge,
// one green bar per value above its month's translated abbreviation; the value axis runs from 0
// to the largest value plus 1000 with a label every quarter of the largest value ("CH 850.00").
// All values 0, or none at all, give an empty chart: no value labels, nothing divided by zero.
class VLBarChartWidget : public VLCardFrame {
    Q_OBJECT
public:
    VLBarChartWidget(const QList<VLBarChartValuesModel> &values, const QString &unit, QWidget *parent = nullptr);

    void setValues(const QList<VLBarChartValuesModel> &values);
    QList<VLBarChartValuesModel> values() const { return m_values; }
    QString unit() const { return m_unit; }

    // What the chart shows now.
    double axisMaximum() const { return m_axisMaximum; }
    double tickInterval() const { return m_tickInterval; } // 0: no value labels
    QStringList valueLabels() const { return m_valueLabels; }
    QStringList monthLabels() const;
    static const VLBarTouchData &barTouchData();

    // "CH 850.00": the unit, a space, the number with two decimals and a point.
    static QString axisLabel(const QString &unit, double value);
    // The translated abbreviation of month 1 to 12; empty for anything else.
    static QString monthAbbreviation(int month);

    QChart *chart() const { return m_chart; }
    QChartView *chartView() const { return m_view; }

    static constexpr int cardHeight = 620;
    static constexpr int barWidth = 21;

private:
    void rebuild();
    void restyle();
    void updateBarWidth();

    QList<VLBarChartValuesModel> m_values;
    QString m_unit;
    QChart *m_chart;
    QChartView *m_view;
    QBarSeries *m_series = nullptr;
    QBarSet *m_set = nullptr;
    QBarCategoryAxis *m_axisX = nullptr;
    QCategoryAxis *m_axisY = nullptr;
    double m_axisMaximum = 0;
    double m_tickInterval = 0;
    QStringList m_valueLabels;
};

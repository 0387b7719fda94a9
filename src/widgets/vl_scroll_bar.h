#pragma once

#include <QScrollBar>

// The scroll bar of the scrolling pages and lists: a rounded handle in mid grey on the page's own
// background. The platform's look draws its handle lighter than its groove, which on our light
// pages reads the wrong way round: the darker groove below a handle at the top looked like the
// handle at the bottom.
class VLScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit VLScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    // The handle's rectangle in the bar's own coordinates.
    QRect handleRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

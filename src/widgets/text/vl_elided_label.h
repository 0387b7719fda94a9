#pragma once

#include <QLabel>

// A one-line label that never widens its form: it asks for the room of its whole text but takes
// what it gets, and draws the text cut at the end with "…" when that is less. text() stays the
// whole text; shownText() is what is drawn at the current width.
class VLElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit VLElidedLabel(QWidget *parent = nullptr);

    virtual QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // The text as it shows in `room` px of the label's font.
    QString cutTo(qreal room) const;
};

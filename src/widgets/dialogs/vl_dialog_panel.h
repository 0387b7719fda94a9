#pragma once

#include <QWidget>

// The panel behind a picker dialog's content: the surface colour with corners of 10.
class VLDialogPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

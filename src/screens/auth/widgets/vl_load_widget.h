#pragma once

#include <QWidget>

// The splash page's loading animation: a transparent 100 x 100 box with the load animation
// centred at size 90.
class VLLoadWidget : public QWidget {
    Q_OBJECT

public:
    explicit VLLoadWidget(QWidget *parent = nullptr);
};

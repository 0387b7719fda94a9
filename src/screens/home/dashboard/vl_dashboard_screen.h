#pragma once

#include <QWidget>

class QLabel;

// The first page after every sign-in: the title "Dashboard" in the page frame. Creating it looks
// the four list controllers up (the first dashboard after a sign-in builds them); starting it
// starts their data loads, waiting for none.
class VLDashboardScreen : public QWidget {
    Q_OBJECT

public:
    explicit VLDashboardScreen(QWidget *parent = nullptr);

private:
    void start();
    QLabel *m_title;
};

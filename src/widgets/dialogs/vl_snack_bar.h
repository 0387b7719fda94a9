#pragma once

#include <QWidget>

class QLabel;

// The floating snack bar at the bottom of the window: a title line and a message line on a bar
// in the palette colour `black` with corners of radius 8, at most 350 wide on desktop and the
// window's width on phones and tablets. It closes itself after its duration; the navigation's
// go back closes an open snack bar before anything else.
//
// Texts are shown as given (callers translate them).
class VLSnackBar : public QWidget {
    Q_OBJECT
public:
    // Shows a new bar over the window of the navigation (closing one that is showing) and
    // returns it, or null when there is no window.
    static VLSnackBar *show(const QString &title, const QString &message, int durationMs = 1000);
    static bool isShowing();
    // Closes the bar that is showing; false when none is.
    static bool close();
    static VLSnackBar *current();

    QString title() const;
    QString message() const;

    // Widest bar on desktop.
    static constexpr int maxDesktopWidth = 350;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    VLSnackBar(const QString &title, const QString &message, QWidget *host);
    void place();
    void restyle();

    QLabel *m_title;
    QLabel *m_message;
};

#pragma once

#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>

class QImage;
class QWidget;

// Saves what a widget shows as a PNG, so anyone can look at a page in both themes and forms.
class VLScreenshot {
public:
    // Writes <dir>/<name>.png, dir = $VELMORA_SCREENSHOT_DIR or <build dir>/screenshots.
    // Waits for open dialogs to have opened first. Returns the file's path, or an empty text
    // when it could not be written.
    static QString save(QWidget *widget, const QString &name);
    static QString directory();
    // Whether a saved picture shows nothing (one colour everywhere, or no picture at all).
    static bool isBlank(const QString &file);
    static bool isBlank(const QImage &image);
    // The labels below `widget` whose text does not fit into them, each with the room it needs
    // and the room it has.
    static QStringList clippedTexts(const QWidget *widget);
    // The shown widgets below `panel` that reach beyond its left or right edge, each with where it
    // lies and where the panel does (a form wider than its dialog).
    static QStringList widgetsBeyondSides(const QWidget *panel);
    // The colour most of a picture shows: the page's background.
    static QColor mainColour(const QImage &image);
};

// The pictures of a screen suite, checked as they are taken: each one written, its content not
// blank and no text cut off; and each screen's two looks differ (their backgrounds are not the
// same colour). A suite keeps one and checks `faults()` at its end (or after each screen).
class VLScreenshotChecks {
public:
    // Saves `widget` as <name>.png and checks it; `screen` names the screen across the looks.
    void shoot(QWidget *widget, const QString &screen, bool dark, const QString &name);
    // What was wrong so far, one line per fault; the screens seen in one look only are not
    // compared.
    QStringList faults() const;
    int written() const { return m_written; }

private:
    QStringList m_faults;
    QMap<QString, QColor> m_light;
    QMap<QString, QColor> m_dark;
    int m_written = 0;
};

#pragma once

#include <QString>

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
};

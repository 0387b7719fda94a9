#pragma once

#include <QString>

class QWidget;
class VLImage;

// The shell's logo (a wide word mark) at a given width: the page frame's 120 and 100, the login
// page's 130. The kit's picture view takes a height, so the width is turned into one here.
class VLShellLogo {
public:
    static VLImage *create(qreal width, QWidget *parent = nullptr);
    // The height at which the logo is `width` wide (the width itself when the picture is missing).
    static qreal heightForWidth(const QString &path, qreal width);
};

#pragma once

#include <QWidget>

// The page of a route whose screen belongs to a subsystem that is not built yet: it names the
// route and its page, and lists the parameters it was opened with.
class VLPlaceholderScreen : public QWidget {
    Q_OBJECT

public:
    VLPlaceholderScreen(const QString &route, const QString &pageClass, QWidget *parent = nullptr);
};

#pragma once

#include <QWidget>

class QStackedWidget;

// The root view: the one main window, titled "velmora", whose page area shows the top page of
// the named-route stack and over which dialogs are shown. Start-up makes one and starts it on
// "/splash"; the first page's binding makes the first registrations.
class MyApp : public QWidget {
    Q_OBJECT

public:
    explicit MyApp(QWidget *parent = nullptr);
    ~MyApp() override;

    static QString title();
    static QString initialRoute();

    // Opens the initial route as the first and only page.
    void start(const QString &route = initialRoute());

    QStackedWidget *pageArea() const { return m_pageArea; }

private:
    QStackedWidget *m_pageArea = nullptr;
};

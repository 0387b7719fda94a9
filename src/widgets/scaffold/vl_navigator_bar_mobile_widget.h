#pragma once

#include <QList>
#include <QWidget>

class VLIconSVGWidget;
class VLTapWidget;

// The bottom bar of the phone and tablet form: five items (Users, Project, Dashboard, Chat,
// Settings), the current one filled green. Tapping the current item goes back; another opens its
// route. The labels exist for accessibility but are not shown.
class VLNavigatorBarMobileWidget : public QWidget {
    Q_OBJECT

public:
    explicit VLNavigatorBarMobileWidget(int currentIndex, QWidget *parent = nullptr);

    int currentIndex() const { return m_current; }
    // Item i as drawn: its icon path and colour.
    QString iconOf(int index) const;
    QColor colorOf(int index) const;
    VLTapWidget *item(int index) const { return m_items.value(index); }

    static QString labelOf(int index);
    static QString routeOf(int index);

    // Runs what a tap on item i does.
    void tapItem(int index);

private:
    void restyle();

    int m_current;
    QList<VLTapWidget *> m_items;
    QList<VLIconSVGWidget *> m_icons;
};

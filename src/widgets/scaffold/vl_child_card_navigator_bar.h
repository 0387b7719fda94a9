#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;
class VLAutoSizeText;
class VLIconSVGWidget;
class VLTapWidget;

// An entry of level 1 or 2 of the side menu. A branch (with children) opens and closes them; a
// leaf opens its route. The ring shows whether the entry stands for the current page.
class VLChildCardNavigatorBar : public QWidget {
    Q_OBJECT

public:
    VLChildCardNavigatorBar(const QString &title, std::optional<QString> route, int level,
                            QList<VLChildCardNavigatorBar *> children, bool selected, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    std::optional<QString> route() const { return m_route; }
    int level() const { return m_level; }
    bool isSelected() const { return m_selected; }
    bool isBranch() const { return !m_children.isEmpty(); }
    bool isOpen() const { return m_open; }
    QList<VLChildCardNavigatorBar *> children() const { return m_children; }

    // As drawn now: the ring's colour, the chevron's colour and direction (branches only).
    QColor ringColor() const;
    QColor chevronColor() const;
    bool chevronPointsDown() const { return m_open; }
    VLTapWidget *tapArea() const { return m_tap; }

    static int indentFor(int level) { return level <= 1 ? 10 : 33; }

private:
    void getIsOpen();
    void tap();
    void restyle();

    QString m_title;
    std::optional<QString> m_route;
    int m_level;
    QList<VLChildCardNavigatorBar *> m_children;
    bool m_selected;
    bool m_open = false;

    VLTapWidget *m_tap = nullptr;
    QWidget *m_ring = nullptr;
    VLAutoSizeText *m_text = nullptr;
    VLIconSVGWidget *m_chevron = nullptr;
    QWidget *m_childBox = nullptr;
};

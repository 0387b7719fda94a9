#pragma once

#include "widgets/scaffold/vl_child_card_navigator_bar.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class VLAutoSizeText;
class VLDecoratedBox;
class VLIconSVGWidget;
class VLTapWidget;

// A top-level entry of the side menu: a rounded row with an icon tile and the title, filled green
// while the entry stands for the current page, and its children below while it is open.
class VLCardNavigatorBar : public QWidget {
    Q_OBJECT

public:
    VLCardNavigatorBar(const QString &title, const QString &icon, QList<VLChildCardNavigatorBar *> children,
                       std::optional<QString> route, bool selected, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString icon() const { return m_icon; }
    std::optional<QString> route() const { return m_route; }
    bool isSelected() const { return m_selected; }
    bool isOpen() const { return m_open; }
    QList<VLChildCardNavigatorBar *> children() const { return m_children; }
    bool childrenShown() const;

    // As drawn now.
    QColor rowColor() const;
    QColor titleColor() const;
    bool hasChevron() const { return m_chevron != nullptr; }
    bool chevronPointsDown() const { return m_selected; }
    VLTapWidget *tapArea() const { return m_tap; }

    static constexpr int rowWidth = 212;
    static constexpr int rowHeight = 36;

private:
    void tap();
    void restyle();

    QString m_title;
    QString m_icon;
    QList<VLChildCardNavigatorBar *> m_children;
    std::optional<QString> m_route;
    bool m_selected;
    bool m_open = false;

    VLTapWidget *m_tap = nullptr;
    VLDecoratedBox *m_row = nullptr;
    VLDecoratedBox *m_tile = nullptr;
    VLIconSVGWidget *m_iconView = nullptr;
    VLAutoSizeText *m_text = nullptr;
    VLIconSVGWidget *m_chevron = nullptr;
    QWidget *m_childBox = nullptr;
};

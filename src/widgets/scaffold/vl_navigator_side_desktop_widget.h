#pragma once

#include "widgets/scaffold/vl_menu_options.h"

#include <QList>
#include <QWidget>

#include <optional>

class QVBoxLayout;
class VLCardNavigatorBar;

// The side menu of the desktop form: a fixed tree of entries, some hidden by account type or by
// the view-user permission, the entries of the current page highlighted. 240 wide; it takes the
// height of its entries (the page frame scrolls).
class VLNavigatorSideDesktopWidget : public QWidget {
    Q_OBJECT

public:
    VLNavigatorSideDesktopWidget(PrimaryMenuOption primary, std::optional<SecundaryMenuOption> secondary,
                                 std::optional<TertiaryMenuOption> tertiary, QWidget *parent = nullptr);

    QList<VLCardNavigatorBar *> entries() const { return m_entries; }

    static constexpr int menuWidth = 240;

private:
    // Builds the tree anew (the account or its permission changed).
    void build();

    PrimaryMenuOption m_primary;
    std::optional<SecundaryMenuOption> m_secondary;
    std::optional<TertiaryMenuOption> m_tertiary;
    QVBoxLayout *m_column = nullptr;
    QList<VLCardNavigatorBar *> m_entries;
};

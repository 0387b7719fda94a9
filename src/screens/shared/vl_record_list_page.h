#pragma once

#include "screens/shared/vl_record_grid.h"
#include "screens/shared/vl_record_table.h"
#include "widgets/kit/vl_kit_color.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractItemModel;
class QVBoxLayout;
class VLGridWidget;
class VLHeaderOptions;
class VLIconButton;
class VLListControllerBase;
class VLListLoadFailedView;
class VLListLoadingView;
class VLTableInvoicesWidget;
class VLVirtualItemView;

// A button of a list page's header. The presentation switch has no icon of its own: it shows the
// presentation a tap leads to.
struct VLListPageButton {
    QString icon;
    VLPaletteRole colour = VLPaletteRole::lightGreen;
    QString objectName;
    std::function<void()> onTap{};
};

// The eye, pencil and trash of a table row, each started with the uuid the row was built for.
struct VLListRowActions {
    QString viewName;
    QString editName;
    QString deleteName;
    std::function<void(const QString &uuid)> view{};
    std::function<void(const QString &uuid)> edit{};
    std::function<void(const QString &uuid)> remove{};
};

// What one kind of record gives its list page.
struct VLRecordListPageOptions {
    // Owned by the page.
    QAbstractItemModel *model = nullptr;
    // The controller whose list the model shows: while its load has failed and there is nothing
    // to show, the page says so and offers to load again. Null: the page never says so.
    VLListControllerBase *loads = nullptr;
    QString title;
    bool showBack = false;
    QList<VLListPageButton> buttons;
    // Which of `buttons` is the presentation switch (-1: none).
    int switchIndex = -1;
    // The controller's presentation flag: on, the table (desktop) or the one-column list (phones
    // and tablets); off, the grid. Null: always the grid.
    std::function<bool()> listMode{};
    std::function<void()> flipMode{};

    // The table; its rows are made by `tableRow` from the row and its action buttons.
    VLRecordTableOptions table{};
    VLListRowActions rowActions{};
    std::function<QWidget *(const QModelIndex &row, const QList<QWidget *> &buttons)> tableRow{};
    // The one-column list of cards (phones and tablets) and the grid.
    VLRecordGridOptions list{};
    VLRecordGridOptions grid{};
    // Grid tiles without a `tileBuilder` open their record with this.
    VLRecordGrid::OnOpen onOpen{};
    // The object names of the three presentations (empty: the view's own).
    QString tableName;
    QString listName;
    QString gridName;

    // The page frame around the scrolling column.
    std::function<QWidget *(QWidget *body)> frame{};
};

// The list page of a kind of record: the header with its buttons and presentation switch, and below
// it the table, list or grid over a model of the controller's shown list. On phones and tablets the
// list or grid is the scrolling surface and the header scrolls with it, above its first row. Rows
// and cards are built only while in sight and act by the uuid they were built for; the body is hidden while the list
// is empty, and follows the model as it changes. The page starts no load, but a list still on its
// way for the first time shows that it loads, and one whose load failed shows that failure with
// "Load Again", instead of looking empty.
class VLRecordListPage : public QWidget {
    Q_OBJECT
public:
    explicit VLRecordListPage(VLRecordListPageOptions options, QWidget *parent = nullptr);

    VLHeaderOptions *header() const { return m_header; }
    // The presentation switch, or null where the kind has none.
    VLIconButton *switchButton() const { return m_switch; }
    // The header button of this object name, or null.
    VLIconButton *headerButton(const QString &objectName) const;
    // The table, list or grid, also while it is hidden for an empty list.
    QWidget *body() const { return m_body; }
    // The same while it shows, else null.
    QWidget *shownBody() const;
    // The rows view shown now (the table's rows, the list or the grid), or null.
    VLVirtualItemView *view() const;
    VLTableInvoicesWidget *table() const;
    VLGridWidget *grid() const;
    // The failure shown in place of the rows (hidden while it does not apply), or null.
    VLListLoadFailedView *loadFailedView() const { return m_loadFailed; }
    // What shows in place of the rows while the list is fetched for the first time, or null.
    VLListLoadingView *loadingView() const { return m_loading; }

protected:
    // Builds the presentation the flag asks for now: a kind calls it when its controller's flag
    // changes.
    void showPresentation();

private:
    QWidget *makeBody(bool desktop, bool listMode);
    void followCount();

    VLRecordListPageOptions m_options;
    bool m_desktop = true;
    // The header and the load failure: above the body on desktop, the list's leading widget else.
    QWidget *m_top = nullptr;
    QVBoxLayout *m_column;
    // Phones and tablets: where the body stands in the page frame.
    QVBoxLayout *m_host = nullptr;
    VLHeaderOptions *m_header = nullptr;
    VLIconButton *m_switch = nullptr;
    QPointer<QWidget> m_body;
    VLListLoadFailedView *m_loadFailed = nullptr;
    VLListLoadingView *m_loading = nullptr;
};

#include "screens/shared/vl_record_list_page.h"

#include "screens/shared/vl_list_load_failed_view.h"
#include "screens/shared/vl_list_loading_view.h"
#include "screens/shared/vl_page_column.h"
#include "screens/shared/vl_record_list_model.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_platform_identify.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/charts/vl_table_widget.h"
#include "widgets/grid_and_list/vl_grid_widget.h"

#include <QAbstractItemModel>
#include <QVBoxLayout>

namespace {

// Room between the header and a table's head: a grid keeps as much above its first tiles.
constexpr int kTableTop = 20;

VLIconButton *iconButton(const QString &icon, VLPaletteRole colour, const QString &name, std::function<void()> onTap)
{
    auto *button = new VLIconButton(icon, colour, 25, std::move(onTap));
    button->setObjectName(name);
    return button;
}

// The icon names the presentation a tap leads to.
QString switchIcon(bool listMode)
{
    return listMode ? VLIconsSVG::vlViewGridIcon : VLIconsSVG::vlViewListIcon;
}

} // namespace

VLRecordListPage::VLRecordListPage(VLRecordListPageOptions options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    QAbstractItemModel *model = m_options.model;
    model->setParent(this);
    m_desktop = VLPlatformIdentify::isDesktop();
    auto *column = new QWidget;
    m_top = column;
    m_column = new QVBoxLayout(column);
    // One margin and no spacing on every list page: the header's buttons and the first row stand
    // in the same place whichever page is shown; the space above the first row is the body's own.
    // On phones and tablets the column is the list's leading widget, with nothing under it.
    m_column->setContentsMargins(10, 10, 10, m_desktop ? 10 : 0);
    m_column->setSpacing(0);

    QList<QWidget *> buttons;
    for (int i = 0; i < m_options.buttons.size(); ++i) {
        const VLListPageButton &button = m_options.buttons[i];
        if (i == m_options.switchIndex) {
            m_switch = iconButton(switchIcon(m_options.listMode && m_options.listMode()), button.colour,
                                  button.objectName, m_options.flipMode);
            buttons << m_switch;
        } else {
            buttons << iconButton(button.icon, button.colour, button.objectName, button.onTap);
        }
    }
    m_header = new VLHeaderOptions(m_options.title, buttons, 25, m_options.showBack, column);
    m_column->addWidget(m_header);
    if (m_options.loads) {
        m_loadFailed = new VLListLoadFailedView(m_options.loads, model, column);
        m_column->addWidget(m_loadFailed);
        m_loading = new VLListLoadingView(m_options.loads, column);
        m_column->addWidget(m_loading);
    }
    if (m_desktop)
        m_column->addStretch(1);

    connect(model, &QAbstractItemModel::modelReset, this, &VLRecordListPage::followCount);
    connect(model, &QAbstractItemModel::rowsInserted, this, &VLRecordListPage::followCount);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &VLRecordListPage::followCount);
    showPresentation();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (m_desktop) {
        outer->addWidget(m_options.frame(new VLPageColumn(column)));
    } else {
        // The list scrolls by itself, its header above its first row: a page that held all the
        // cards would pass the height Qt lays a widget out at.
        auto *host = new QWidget;
        m_host = new QVBoxLayout(host);
        m_host->setContentsMargins(0, 0, 0, 0);
        m_host->addWidget(m_body);
        outer->addWidget(m_options.frame(host));
    }
}

VLIconButton *VLRecordListPage::headerButton(const QString &objectName) const
{
    return m_header->findChild<VLIconButton *>(objectName);
}

QWidget *VLRecordListPage::shownBody() const
{
    // On phones and tablets the list also carries the header, and shows nothing under it when empty.
    return m_body && !m_body->isHidden() && m_options.model->rowCount() > 0 ? m_body.data() : nullptr;
}

VLVirtualItemView *VLRecordListPage::view() const
{
    if (!shownBody())
        return nullptr;
    if (VLTableInvoicesWidget *rows = table())
        return rows->rowsView();
    return qobject_cast<VLVirtualItemView *>(m_body);
}

VLTableInvoicesWidget *VLRecordListPage::table() const
{
    return qobject_cast<VLTableInvoicesWidget *>(m_body);
}

VLGridWidget *VLRecordListPage::grid() const
{
    return qobject_cast<VLGridWidget *>(m_body);
}

void VLRecordListPage::showPresentation()
{
    const bool listMode = m_options.listMode && m_options.listMode();
    if (m_switch)
        m_switch->setIconPath(switchIcon(listMode));
    QWidget *body = makeBody(m_desktop, listMode);
    if (m_desktop) {
        body->setParent(m_top);
        if (m_body)
            m_column->replaceWidget(m_body, body);
        else
            m_column->insertWidget(1, body);
    } else {
        auto *list = static_cast<VLVirtualItemView *>(body);
        list->setFitContentHeight(false);
        const QMargins margins = list->contentMargins();
        list->setContentMargins(margins + QMargins(10, 0, 10, 10));
        if (auto *old = qobject_cast<VLVirtualItemView *>(m_body.data()))
            old->takeLeadingWidget();
        list->setLeadingWidget(m_top);
        if (m_body) {
            m_host->replaceWidget(m_body, body);
            // It takes the place of the old one at once: the rows in sight are built for it now,
            // not after the next pass of the layout.
            body->setGeometry(m_body->geometry());
            body->show();
        }
    }
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = body;
    followCount();
}

QWidget *VLRecordListPage::makeBody(bool desktop, bool listMode)
{
    QAbstractItemModel *model = m_options.model;
    QWidget *body = nullptr;
    QString name;
    if (desktop && listMode) {
        VLRecordTableOptions table = m_options.table;
        const VLListRowActions actions = m_options.rowActions;
        table.rowBuilder = [actions, make = m_options.tableRow](const QModelIndex &row) -> QWidget * {
            const QString uuid = row.data(VLRecordListModel::UuidRole).toString();
            const QList<QWidget *> buttons{
                iconButton(VLIconsSVG::vlEyeIcon, VLPaletteRole::yellow, actions.viewName, [actions, uuid] { actions.view(uuid); }),
                iconButton(VLIconsSVG::vlPencilIcon, VLPaletteRole::blue, actions.editName, [actions, uuid] { actions.edit(uuid); }),
                iconButton(VLIconsSVG::vlTrashIcon, VLPaletteRole::red, actions.deleteName, [actions, uuid] { actions.remove(uuid); })};
            QWidget *view = make(row, buttons);
            if (!view)
                qDeleteAll(buttons);
            return view;
        };
        auto *rows = VLRecordTable::create(model, table);
        rows->setContentsMargins(0, kTableTop, 0, 0);
        body = rows;
        name = m_options.tableName;
    } else if (listMode) {
        auto *list = VLRecordGrid::create(model, m_options.list, {});
        body = list;
        name = m_options.listName;
    } else {
        body = VLRecordGrid::create(model, m_options.grid, m_options.onOpen);
        name = m_options.gridName;
    }
    if (!name.isEmpty())
        body->setObjectName(name);
    return body;
}

void VLRecordListPage::followCount()
{
    // An empty list shows nothing below the header: no table head, no cards, no message.
    if (m_body && m_desktop)
        m_body->setVisible(m_options.model->rowCount() > 0);
}

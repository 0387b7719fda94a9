/*
 * Lets a person tick shown users and export them. The selection is held twice: an ordered list of
 * record handles, which is what gets exported, and a set of uuids for quick lookups; the two must
 * change together. Each tick goes through a toggle that updates both and then refreshes the boxes
 * and the export button from them. Exporting copies the selection, closes the form and writes in a
 * detached task.
 */
#include "screens/home/users/widgets/vl_user_export_content.h"

#include "controllers/users/vl_users_controller.h"
#include "platform/vl_async.h"
#include "screens/home/users/vl_user_screens.h"
#include "screens/shared/vl_form_opener.h"
#include "screens/shared/vl_shown_list_model.h"
#include "widgets/buttons/vl_radio_button.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/cards/users/vl_user_horizontal_card_widget.h"
#include "widgets/grid_and_list/vl_virtual_item_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Takes both arguments by value because a coroutine keeps its parameters in its own frame: the
// content that started it may be gone while the export still runs.
QCoro::Task<> writeUsers(QPointer<VLUsersController> users, VLRecordList<VLUserModel> selection)
{
    if (users)
        co_await users->exportUsers(std::move(selection));
}

} // namespace

VLUserExportContent::VLUserExportContent(QWidget *parent)
    : QWidget(parent)
    , m_users(VLUserScreens::controller())
    , m_model(VLUserScreens::newModel(m_users, this))
{
    setObjectName(QStringLiteral("vlUserExport"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(15);

    // "Select All" and "Export" are shown as written in every language.
    m_selectAll = new VLRadioButton(QStringLiteral("Select All"), [this] { toggleAll(); }, false, false, this);
    m_selectAll->setObjectName(QStringLiteral("vlUserExportSelectAll"));
    column->addWidget(m_selectAll);

    m_rows = VLUserScreens::cardRows(m_model, [this](int index) { return makeRow(index); }, this);
    m_rows->setObjectName(QStringLiteral("vlUserExportRows"));
    column->addWidget(m_rows);

    m_export = new VLSimpleSquareButton(QStringLiteral("Export"), {});
    m_export->setObjectName(QStringLiteral("vlUserExportButton"));
    column->addWidget(m_export, 0, Qt::AlignHCenter);
    column->addStretch(1);

    // A reset can change the row count, which decides the "Select All" box. The selection itself
    // is left as it was.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { refresh(); });
    refresh();
}

// Builds a row with its box already in the right state, so a row built after a tick needs no
// refresh. An index without a record gives no widget.
QWidget *VLUserExportContent::makeRow(int index)
{
    const VLUserModel *user = m_model->recordAt(index);
    if (!user)
        return nullptr;
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("vlUserExportRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // Copied so that the tap handler names the user by uuid, not by an index or pointer that a
    // model reset could make stale.
    const QString uuid = user->uuid;
    auto *box = new VLRadioButton(QString(), [this, uuid] { toggle(uuid); }, isSelected(uuid), true, row);
    box->setObjectName(QStringLiteral("vlUserExportTick"));
    // Lets refresh() find out which user a built box stands for.
    box->setProperty("uuid", uuid);
    layout->addWidget(box, 0, Qt::AlignVCenter);
    // The card takes what the row keeps beside its box, whatever its width: it follows the dialog
    // or page as the window is resized with it open. It is drawn for 160 wide, and shrinks as a
    // whole only below that.
    auto *card = new VLUserHorizontalCardWidget(*user, 160, 65, 30, true);
    // With its width hint ignored, the card gets its width from the layout's stretch alone.
    card->setSizePolicy(QSizePolicy::Ignored, card->sizePolicy().verticalPolicy());
    layout->addWidget(card, 1);
    return row;
}

// Unticking removes the handle and closes the gap, so the others keep their order; ticking again
// appends at the end. Ticking A, B, C and then A twice leaves B, C, A. If the model has no handle
// for the uuid, nothing is selected, and the refresh sets the box back.
void VLUserExportContent::toggle(const QString &uuid)
{
    if (m_selected.contains(uuid)) {
        auto &handles = m_selection.handles();
        handles.erase(std::remove_if(handles.begin(), handles.end(),
                                     [&](const std::shared_ptr<const VLUserModel> &u) { return u->uuid == uuid; }),
                      handles.end());
        m_selected.remove(uuid);
    } else if (std::shared_ptr<const VLUserModel> user = m_model->handleAt(m_model->rowOf(uuid))) {
        m_selection.handles().push_back(std::move(user));
        m_selected.insert(uuid);
    }
    refresh();
}

void VLUserExportContent::toggleAll()
{
    const int shown = m_model->rowCount();
    // Taken before the clearing below. With 5 shown and 2 ticked, all 5 become selected in row
    // order, replacing the tick order; with 5 of 5, the selection ends up empty.
    const bool all = std::size_t(shown) == m_selection.size();
    m_selection.handles().clear();
    m_selected.clear();
    if (!all) {
        for (int row = 0; row < shown; ++row) {
            m_selection.handles().push_back(m_model->handleAt(row));
            m_selected.insert(m_selection.back().uuid);
        }
    }
    refresh();
}

void VLUserExportContent::refresh()
{
    // Counts only, as "Select All" promises: every shown user when the numbers agree.
    m_selectAll->setValue(std::size_t(m_model->rowCount()) == m_selection.size());
    // Only rows that exist as widgets are updated; makeRow() sets the others when they are built.
    for (int index : m_rows->builtIndexes()) {
        QWidget *row = m_rows->itemWidget(index);
        auto *box = row ? row->findChild<VLRadioButton *>(QStringLiteral("vlUserExportTick")) : nullptr;
        if (box)
            box->setValue(isSelected(box->property("uuid").toString()));
    }
    if (m_selection.empty()) {
        // An empty handler takes the export action away until something is ticked.
        m_export->setOnTap({});
        return;
    }
    m_export->setOnTap([this]() -> QCoro::Task<> {
        // Both are copied out of the members before the close, since nothing after it may rely on
        // this widget still being there.
        const VLRecordList<VLUserModel> selection = m_selection;
        const QPointer<VLUsersController> users = m_users;
        // The dialog or page closes first; the saved-file message shows over what opened it.
        VLFormOpener::close(this);
        vlStartDetached(writeUsers(users, selection), QStringLiteral("users export"));
        co_return;
    });
}

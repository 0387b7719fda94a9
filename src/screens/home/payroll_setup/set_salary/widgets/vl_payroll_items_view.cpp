/*
 * Shows one payroll kind's items for one user and runs their add, edit and remove. The
 * controller's userChanged signal builds the list the first time and refreshes it afterwards,
 * while a failed load shows a message instead. The list's signals start detached coroutines that
 * open an editor or call the controller, and an editor's result comes back through save(), which
 * checks it before the change is applied. For as long as an item's editor is open, its starting
 * item, place and id are kept, so that a changed list can be followed in it.
 */
#include "screens/home/payroll_setup/set_salary/widgets/vl_payroll_items_view.h"

#include "controllers/payroll/vl_payroll_items_controller.h"
#include "language/vl_shared_texts.h"
#include "platform/vl_async.h"
#include "platform/vl_user_messages.h"
#include "screens/home/payroll_setup/set_salary/vl_payroll_kinds.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_screens.h"
#include "screens/shared/vl_descriptor_editor.h"
#include "screens/shared/vl_item_list_view.h"
#include "screens/shared/vl_record_load_view.h"
#include "screens/shared/vl_write_messages.h"

#include <QVBoxLayout>

using Json = nlohmann::ordered_json;

VLPayrollItemsView::VLPayrollItemsView(const VLPayrollKind *kind, QString userUuid, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_controller(new VLPayrollItemsController(VLSetSalaryScreens::controller(), kind->key, std::move(userUuid), this))
    , m_load(new VLRecordLoadView(VLSetSalaryScreens::listRoute(), this))
{
    setObjectName(QStringLiteral("vlPayrollItems"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_load);
    // Connected before load() is started, so that a userChanged sent while it runs is not missed.
    connect(m_controller, &VLPayrollItemsController::userChanged, this, [this] {
        showItems();
        followInEditor();
    });
    vlStartDetached(load(), QStringLiteral("payroll items load"));
}

QCoro::Task<> VLPayrollItemsView::load()
{
    // The view may be destroyed during the await, so `self` is tested before a member is touched.
    // Success needs no step here, because the items are shown from userChanged.
    const QPointer<VLPayrollItemsView> self(this);
    const bool loaded = co_await m_controller->load();
    if (self && !loaded)
        m_load->showLoadFailed(m_controller->loadFailure());
}

void VLPayrollItemsView::showItems()
{
    // The list and its connections are made once; later calls only replace the items. Connecting
    // on each call would start several coroutines for one tap.
    if (!m_list) {
        m_list = new VLItemListView(m_kind->listOptions());
        connect(m_list, &VLItemListView::addRequested, this,
                [this] { vlStartDetached(add(), QStringLiteral("payroll item add")); });
        connect(m_list, &VLItemListView::editRequested, this, [this](int position, const QString &id) {
            vlStartDetached(edit(position, id), QStringLiteral("payroll item edit"));
        });
        connect(m_list, &VLItemListView::removeRequested, this, [this](int position, const QString &id) {
            vlStartDetached(remove(position, id), QStringLiteral("payroll item remove"));
        });
        m_load->showContent(m_list);
    }
    m_list->setItems(m_controller->items());
}

QCoro::Task<> VLPayrollItemsView::add()
{
    // The save hook may run after this view is gone, so it captures a guarded controller pointer
    // and not `this`; save() tests that pointer.
    const QPointer<VLPayrollItemsController> controller(m_controller);
    co_await VLSetSalaryScreens::openEditor(m_kind, std::nullopt, userName(), [controller](QVariant result) {
        return save(controller, result, [](VLPayrollItemsController *items, Json item) { return items->add(std::move(item)); });
    });
}

QCoro::Task<> VLPayrollItemsView::edit(int position, QString id)
{
    const Json items = m_controller->items();
    // Position and id come from the row that was tapped, and the list may have changed since. The
    // check also has to precede at(), which needs a valid index.
    if (!VLItemListView::holdsAt(items, position, id)) {
        VLUserMessages::current().showMessage(VLSharedTexts::oops(), VLPayrollItemsController::itemChangedText());
        co_return;
    }
    const QPointer<VLPayrollItemsController> controller(m_controller);
    const QPointer<VLPayrollItemsView> self(this);
    // The starting item, place and id are recorded before the await, because followInEditor() can
    // run while the editor is open.
    const VLOpenEditor<Json>::Opening start = m_open.open(items.at(std::size_t(position)));
    m_openPosition = position;
    m_openId = id;
    // The editor works on a copy; the controller checks again that the entry is still where it
    // was, and keeps the stored values of what the editor did not change.
    co_await VLSetSalaryScreens::openEditor(
        m_kind, *start, userName(),
        [controller, position, id, start](QVariant result) {
            // Place, id and start are captured and not read from the members, which the next
            // edit() overwrites.
            return save(controller, result, [position, id, start](VLPayrollItemsController *list, Json item) {
                return replace(list, position, id, std::move(item), start);
            });
        },
        [self](VLSavingEditor *editor) {
            if (self)
                self->m_open.setEditor(editor);
        });
    // Reached once the editor has closed, when there is nothing left to follow. The view may have
    // gone before it.
    if (self)
        self->m_open.close();
}

QCoro::Task<VLWriteOutcome> VLPayrollItemsView::replace(VLPayrollItemsController *list, int position, QString id,
                                                        Json item, VLOpenEditor<Json>::Opening startedFrom)
{
    // Copied out before `startedFrom` is moved into the call below. The order in which arguments
    // are evaluated is not fixed, so reading it inside the call could find it already moved from.
    const Json started = *startedFrom;
    return VLOpenEditor<Json>::save(std::move(startedFrom), std::move(item),
                                    [list, position, id = std::move(id), started](Json sent) {
                                        return list->replace(position, id, std::move(sent), started);
                                    });
}

void VLPayrollItemsView::followInEditor()
{
    // An editor opened by add() is not recorded in m_open, so only the editor of an existing item
    // is followed.
    if (!m_open.start())
        return;
    const Json items = m_controller->items();
    // When the entry is no longer at the place it was opened from, the editor is left as it is.
    // The lambda's written return type makes it pass the item on by reference; without it the item
    // would be copied.
    if (VLItemListView::holdsAt(items, m_openPosition, m_openId))
        m_open.follow(items.at(std::size_t(m_openPosition)), [](const Json &item) -> const Json & { return item; });
}

QCoro::Task<> VLPayrollItemsView::remove(int position, QString id)
{
    // No member is touched after the await. Code added below it would need a guard like the one in
    // load().
    co_await VLWriteMessages::saved(m_controller->remove(position, id));
}

QString VLPayrollItemsView::userName() const
{
    // Empty until a user is loaded, so a caller need not test for one.
    return m_controller->user() ? m_controller->user()->name : QString();
}

QCoro::Task<VLWriteOutcome> VLPayrollItemsView::save(QPointer<VLPayrollItemsController> controller, QVariant result,
                                                     Change change)
{
    // The parameters are taken by value, so the coroutine's frame keeps them, `change` included,
    // until the write has ended. A destroyed controller or a result that holds no item gives
    // Failed, and `change` is not called.
    const std::optional<Json> item = VLDescriptorEditor::objectOf(result);
    if (!controller || !item)
        co_return VLWriteOutcome::Failed;
    co_return co_await change(controller, *item);
}

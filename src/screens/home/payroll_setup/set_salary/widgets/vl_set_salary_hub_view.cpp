/*
 * Loads one user for the name in the title and shows a card for each offered payroll kind, which
 * opens that kind's item list. The record reaches show() on two ways, from the first load and from
 * a settled save followed through the controller. Whichever comes first builds the page, and later
 * ones only change the name. m_user tells whether a user was shown already, which decides whether
 * a failed load may put its message up.
 */
#include "screens/home/payroll_setup/set_salary/widgets/vl_set_salary_hub_view.h"

#include "controllers/users/vl_users_controller.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "screens/home/payroll_setup/set_salary/vl_payroll_kinds.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_screens.h"
#include "screens/shared/vl_form_margins.h"
#include "screens/shared/vl_load_record.h"
#include "screens/shared/vl_record_load_view.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/cards/vl_card_title_arrow_widget.h"

#include <QPointer>
#include <QVBoxLayout>

#include <exception>

VLSetSalaryHubView::VLSetSalaryHubView(QString userUuid, Form form, QWidget *parent)
    : QWidget(parent)
    , m_userUuid(std::move(userUuid))
    , m_form(form)
    , m_load(new VLRecordLoadView(VLSetSalaryScreens::listRoute(), this))
{
    setObjectName(QStringLiteral("vlSetSalaryHub"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_load);
    // Set up before load() starts, so a save that settles during the load is followed too. The
    // second lambda gives null until a user has been shown.
    if (!m_userUuid.isEmpty())
        vlPageFollowsSettled<VLUserModel>(
            this, VLSetSalaryScreens::controller(), [this] { return m_userUuid; },
            [this] { return m_user ? &*m_user : nullptr; }, [this](VLUserModel user) { show(std::move(user)); }, m_load);
    vlStartDetached(load(), QStringLiteral("set salary hub load"));
}

QCoro::Task<> VLSetSalaryHubView::load()
{
    const QPointer<VLSetSalaryHubView> self(this);
    const QPointer<VLUsersController> users = VLSetSalaryScreens::controller();
    VLServerRecord<VLUserModel> user;
    // An empty uuid skips the request and leaves the record empty, which ends in the failure
    // branch below.
    if (!m_userUuid.isEmpty())
        user = co_await vlLoadRecord<VLUserModel>(users, m_userUuid);
    if (!self)
        co_return;
    if (!user.record) {
        // A hub that a settled save has shown meanwhile stays as it is.
        if (!m_user)
            m_load->showLoadFailed(user.failure);
        co_return;
    }
    show(std::move(*user.record));
}

void VLSetSalaryHubView::show(VLUserModel user)
{
    m_user = std::move(user);
    // The header exists once showHub() has run, so the cards are built one time and m_cards gets
    // no second set.
    if (m_header)
        m_header->setTitleParams({{QStringLiteral("name"), m_user->name}});
    else
        showHub(m_user->name);
}

void VLSetSalaryHubView::showHub(const QString &name)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(kVLFormMargins);
    layout->setSpacing(15);
    m_header = new VLHeaderOptions(QStringLiteral("You are editing @name"), {}, 25, false, column);
    // The name is stored data: it fills the placeholder and is never looked up.
    m_header->setTitleParams({{QStringLiteral("name"), name}});
    layout->addWidget(m_header);
    for (const VLPayrollKind &kind : VLPayrollKinds::all()) {
        // openItems() gives a kind without dialogs no dialog builder, so its list could only open
        // as a page; the dialog hub leaves its card out.
        if (m_form == Form::Dialog && !kind.hasDialogs)
            continue;
        // The card's lambda gets its own uuid and a pointer into the kind table, so it depends
        // neither on the loop variable nor on this view.
        const VLPayrollKind *shown = &kind;
        const QString uuid = m_userUuid;
        auto *card = new VLCardTitleArrowWidget(kind.cardText, [shown, uuid] {
            vlStartDetached(VLSetSalaryScreens::openItems(shown, uuid), QStringLiteral("payroll items"));
        });
        card->setObjectName(QStringLiteral("vlSetSalaryHubCard_") + kind.key);
        layout->addWidget(card);
        m_cards << card;
    }
    // Takes up the spare height, so the cards stay together at the top.
    layout->addStretch(1);
    m_load->showContent(column);
}

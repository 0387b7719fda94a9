/*
 * The page frame goes up first around a load view; load() then looks the customer up and swaps in
 * the "Documents" header. The constructor decides which way it goes: without a usable "uuid" or a
 * controller it shows the failure view and starts nothing, otherwise load() runs detached.
 * m_header stays null until a customer has been found.
 */
#include "screens/home/customers/vl_customer_documents_screen.h"

#include "controllers/customers/vl_costumers_controller.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "screens/home/customers/vl_customer_screens.h"
#include "screens/shared/vl_page_column.h"
#include "screens/shared/vl_load_record.h"
#include "screens/shared/vl_record_load_view.h"
#include "theme/vl_icons_svg.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QVBoxLayout>


VLCustomerDocumentsScreen::VLCustomerDocumentsScreen(QWidget *parent)
    : QWidget(parent)
    , m_customers(VLCustomerScreens::controller())
    , m_load(new VLRecordLoadView(VLCustomerScreens::listRoute()))
{
    setObjectName(QStringLiteral("VLCustomerDocumentsScreen"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(m_load, 4, PrimaryMenuOption::userManagement,
                                          SecundaryMenuOption::userManagementCustomer));
    const std::optional<QString> uuid = VLNavigator::instance().parameter(QStringLiteral("uuid"));
    // A missing parameter, an empty one and a missing controller all end here, so load() starts
    // with a non-empty uuid and a controller that exists.
    if (!uuid || uuid->isEmpty() || !m_customers) {
        qCWarning(lcUi) << "customer documents opened without a customer";
        m_load->showLoadFailed();
        return;
    }
    vlStartDetached(load(*uuid), QStringLiteral("customer documents load"));
}

QCoro::Task<> VLCustomerDocumentsScreen::load(QString uuid)
{
    // The page can be closed while the load is suspended. The guard is taken before the wait and
    // tested after it, before a member is touched; `uuid` comes by value so that it lives as long
    // as the coroutine.
    const QPointer<VLCustomerDocumentsScreen> self(this);
    // The page shows no data of the customer: only whether it is there.
    const bool found = (co_await m_load->load(vlLoadRecord<VLCustomerModel>(m_customers, uuid))).has_value();
    if (!self || !found)
        co_return;
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(10, 10, 10, 10);
    // Documents are not kept yet: the buttons stand for what is to come.
    m_header = new VLHeaderOptions(QStringLiteral("Documents"),
                                   {new VLIconButton(VLIconsSVG::vlPlusIcon, VLPaletteRole::lightGreen, 25),
                                    new VLIconButton(VLIconsSVG::vlTrashIcon, VLPaletteRole::red, 25)},
                                   25, true, column);
    layout->addWidget(m_header);
    layout->addStretch(1);
    m_load->showContent(new VLPageColumn(column));
}

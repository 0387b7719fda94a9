/*
 * Wraps the search content, in its page form, in a scrolling-page column and the shared page
 * frame; it has no logic of its own and keeps m_search only so that callers can reach the content.
 */
#include "screens/home/customers/vl_customer_search_screen.h"

#include "screens/home/customers/widgets/vl_customer_search_content.h"
#include "screens/shared/vl_page_column.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QVBoxLayout>

VLCustomerSearchScreen::VLCustomerSearchScreen(QWidget *parent)
    : QWidget(parent)
    , m_search(new VLCustomerSearchContent(VLCustomerSearchContent::Form::Page))
{
    setObjectName(QStringLiteral("VLCustomerSearchScreen"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(new VLPageColumn(m_search), 4, PrimaryMenuOption::userManagement,
                                          SecundaryMenuOption::userManagementCustomer));
}

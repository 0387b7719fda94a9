/*
 * Builds one customer row by adding its cells to the row base in column order. The record is read
 * once, in the constructor, and only its uuid is kept, so a later change to the record does not
 * reach a row already built.
 */
#include "widgets/charts/table_cards/vl_table_customer_card_widget.h"

#include "models/vl_customer_name.h"
#include "repositories/others/vl_format_date.h"
#include "repositories/others/vl_format_uuid.h"
#include "theme/vl_text_style.h"

VLTabletCustomerCardWidget::VLTabletCustomerCardWidget(const VLCustomerModel &customer,
                                                       const QList<QWidget *> &actionButtons, QWidget *parent)
    : VLTableRowCard(parent)
    , m_uuid(customer.uuid)
{
    setObjectName(QStringLiteral("vlCustomerTableRow"));
    const QFont regular = VLTextStyle::withSize(VLTextStyle::textRegular(), 14);
    QFont bold = regular;
    bold.setWeight(QFont::Bold);
    // An empty list and a first entry without a value both give an empty string, so the cell is
    // still added and the columns after it stay in place.
    const auto first = [](const auto &list, auto member) {
        return list.empty() ? QString() : (list.front().*member).value_or(QString());
    };
    addTextCell(VLFormatUUID::formatCustomerUUID(customer.uuid), bold, VLPaletteRole::lightGreen);
    addTextCell(getCustomerName(customer), regular, VLPaletteRole::black);
    addTextCell(first(customer.customer_phone, &VLCustomerPhoneModel::phone), regular, VLPaletteRole::black);
    addTextCell(first(customer.customer_email, &VLCustomerEmailModel::email), regular, VLPaletteRole::black);
    addTextCell(QStringLiteral("CH 2.000,00"), regular, VLPaletteRole::black);
    // Labelled "Last Login": the last change of the record.
    addTextCell(VLFormatDate::formatDateWithHours(customer.synchronized_in), regular, VLPaletteRole::black);
    // Comes last because cells stand in the order they are added.
    addButtonsCell(actionButtons);
}

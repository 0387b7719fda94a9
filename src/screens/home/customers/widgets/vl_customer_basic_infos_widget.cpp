#include "screens/home/customers/widgets/vl_customer_basic_infos_widget.h"

#include "controllers/customers/vl_new_customer_controller.h"
#include "models/vl_timestamp.h"
#include "screens/home/customers/vl_customer_screens.h"

#include <QPointer>

namespace {

using Field = VLFieldDescriptor;

const QString kTitle = QStringLiteral("personal_title");
const QString kFirstName = QStringLiteral("personal_first_name");
const QString kLastName = QStringLiteral("personal_last_name");
const QString kCompanyName = QStringLiteral("company_name");
const QString kRelationship = QStringLiteral("relationship");

Field relationship()
{
    Field field{kRelationship, QStringLiteral("Relationship"), Field::Kind::DropDown, QStringLiteral("Customer")};
    for (const QString &value : VLCustomerScreens::relationships())
        field.items.append(VLDropDownItem{value, value});
    return field;
}

QList<Field> fieldsOf(VLCustomerBasicInfosWidget::Block block)
{
    if (block == VLCustomerBasicInfosWidget::Block::Company) {
        return {Field{kCompanyName, QStringLiteral("Name"), Field::Kind::Text, QStringLiteral("Company Name")},
                relationship()};
    }
    Field firstName{kFirstName, QStringLiteral("First Name"), Field::Kind::Text, QStringLiteral("First Name")};
    firstName.place = Field::Place::Right;
    Field rel = relationship();
    rel.place = Field::Place::Right;
    return {Field{kTitle, QStringLiteral("Title"), Field::Kind::Text, QStringLiteral("Sir")}, firstName,
            Field{kLastName, QStringLiteral("Last Name"), Field::Kind::Text, QStringLiteral("Berg")}, rel};
}

VLFieldValues valuesOf(VLNewCustomerController *controller)
{
    const QPointer<VLNewCustomerController> c(controller);
    VLFieldValues values;
    values.read = [c](const QString &key) -> QVariant {
        if (!c)
            return {};
        if (key == kTitle)
            return c->titleField();
        if (key == kFirstName)
            return c->firstNameField();
        if (key == kLastName)
            return c->lastNameField();
        if (key == kCompanyName)
            return c->companyNameField();
        return c->customer().relationship;
    };
    values.write = [c](const QString &key, const QVariant &value) {
        if (!c)
            return;
        const QString text = value.toString();
        if (key == kTitle)
            c->setTitle(text);
        else if (key == kFirstName)
            c->setFirstName(text);
        else if (key == kLastName)
            c->setLastName(text);
        else if (key == kCompanyName)
            c->setCompanyName(text);
        const bool chosen = key == kRelationship;
        c->updateCustomer(
            [&](VLCustomerModel &record) {
                if (chosen)
                    record.relationship = text;
                record.synchronized_in = VLTimestamp::now();
            },
            chosen);
    };
    return values;
}

} // namespace

VLCustomerBasicInfosWidget::VLCustomerBasicInfosWidget(Block block, VLNewCustomerController *controller,
                                                       QWidget *parent)
    : VLFieldsEditor(fieldsOf(block), valuesOf(controller), parent)
    , m_block(block)
{
    setObjectName(block == Block::Person ? QStringLiteral("vlCustomerPersonBlock")
                                         : QStringLiteral("vlCustomerCompanyBlock"));
}

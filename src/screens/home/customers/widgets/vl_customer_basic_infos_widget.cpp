/*
 * Edits the customer's names and relationship with the shared fields editor, laid out for a person
 * or a company. fieldsOf() chooses the inputs and valuesOf() links their keys to the controller,
 * and the constructor hands both to the base class. Names pass through the controller's own
 * setters, the relationship goes straight into the record, and each write stamps the record.
 */
#include "screens/home/customers/widgets/vl_customer_basic_infos_widget.h"

#include "controllers/customers/vl_new_customer_controller.h"
#include "models/vl_timestamp.h"
#include "screens/home/customers/vl_customer_screens.h"
#include "screens/home/customers/widgets/fields_model/vl_customer_part_kinds.h"

#include <QPointer>

namespace {

using Field = VLFieldDescriptor;

const QString kTitle = QStringLiteral("personal_title");
const QString kFirstName = QStringLiteral("personal_first_name");
const QString kLastName = QStringLiteral("personal_last_name");
const QString kCompanyName = QStringLiteral("company_name");
const QString kRelationship = QStringLiteral("relationship");

Field input(const QString &key, const QString &label, const QString &hint, Field::Place place = Field::Place::Alone)
{
    Field field{key, label, Field::Kind::Text, hint};
    field.place = place;
    field.translateLabel = true;
    return field;
}

Field relationship(Field::Place place)
{
    Field field = input(kRelationship, QStringLiteral("Relationship"), QStringLiteral("Customer"), place);
    // input() makes a text field, so the kind is changed here before the choices are added.
    field.kind = Field::Kind::DropDown;
    // A relationship stored by someone else is kept and shown as it is.
    field.offerStoredChoice = true;
    for (const QString &value : VLCustomerScreens::relationships())
        field.items.append(VLDropDownItem{value, value});
    return field;
}

// A person gets two lines of two, title with first name and last name with relationship; a company
// gets two single lines.
QList<Field> fieldsOf(VLCustomerBasicInfosWidget::Block block)
{
    using P = Field::Place;
    if (block == VLCustomerBasicInfosWidget::Block::Company)
        return {input(kCompanyName, QStringLiteral("Name"), QStringLiteral("Company Name")), relationship(P::Alone)};
    return {input(kTitle, QStringLiteral("Title"), QStringLiteral("Sir"), P::Left),
            input(kFirstName, QStringLiteral("First Name"), QStringLiteral("First Name"), P::Right),
            input(kLastName, QStringLiteral("Last Name"), QStringLiteral("Berg"), P::Left), relationship(P::Right)};
}

// The closures hold a QPointer, which turns null when the controller is destroyed: reading then
// gives an invalid value and writing does nothing.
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
        // Any key not handled above ends up here, so a new input needs its own branch before this
        // line.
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
        // No setter above takes the relationship; it is written in the update below. The same flag
        // is passed on as the last argument: true for a chosen relationship, false while a name is
        // typed.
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
    : VLFieldsEditor(fieldsOf(block), valuesOf(controller), parent, VLCustomerPartKinds::spacing)
    , m_block(block)
{
    setObjectName(block == Block::Person ? QStringLiteral("vlCustomerPersonBlock")
                                         : QStringLiteral("vlCustomerCompanyBlock"));
}

/*
 * Shows five read-only values of the customer picked in a drop-down, as cards in the dialog or
 * plain boxes on the page. A pick goes to choose, which keeps the uuid and calls showValues; that
 * looks the customer up in the controller's shown list, has valuesOf turn it into texts and writes
 * them into the views. A change of the shown list runs showValues again. Names, labels, grid
 * places, values and views are matched by index alone, so their order has to change together.
 */
#include "screens/home/customers/widgets/vl_customer_search_content.h"

#include "controllers/customers/vl_costumers_controller.h"
#include "repositories/others/vl_format_date.h"
#include "repositories/others/vl_format_uuid.h"
#include "screens/home/customers/vl_customer_screens.h"
#include "screens/shared/vl_record_list_model.h"
#include "screens/shared/vl_shown_list_model.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/cards/vl_card_clipboard_widget.h"
#include "widgets/cards/vl_card_frame.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Endings of the views' object names, by index: view 1 is called "vlSearchValue_contact".
const char *const kNames[] = {"customerId", "contact", "email", "balance", "lastLogin"};

// A value of the page: its label as written (English in every language) over a light grey box.
class VLSearchValueBox : public QWidget {
public:
    VLSearchValueBox(const QString &label, QWidget *parent)
        : QWidget(parent)
        , m_label(new QLabel(label, this))
        , m_value(new QLabel(this))
    {
        // Plain text keeps stored values that contain markup characters from being rendered as
        // rich text.
        m_label->setTextFormat(Qt::PlainText);
        m_value->setTextFormat(Qt::PlainText);
        m_value->setObjectName(QStringLiteral("vlSearchValueText"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(5);
        column->addWidget(m_label);
        auto *box = new VLCardFrame(this, 10, VLCardFrame::Shadow::None, VLPaletteRole::lightGrey);
        box->setFixedHeight(36);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(12, 0, 12, 0);
        row->addWidget(m_value);
        column->addWidget(box);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        VLKitTheme::follow(this, [this] {
            const VLKitPalette palette = VLKitTheme::palette();
            VLTextStyle::applyTo(m_label, VLTextStyle::mobileH3Bold(), palette.black);
            VLTextStyle::applyTo(m_value, VLTextStyle::mobileH4Regular(), palette.midGrey);
        });
    }
    void setValue(const QString &value) { m_value->setText(value); }
    QString value() const { return m_value->text(); }

private:
    QLabel *m_label;
    QLabel *m_value;
};

// The first entry that has a value (the dialog), or the first entry as it is (the page).
template<typename Part>
std::optional<QString> firstOf(const std::vector<Part> &list, std::optional<QString> Part::*member, bool skipEmpty)
{
    // The page never gets an absent value: an empty list and a first entry without a value both
    // give an empty text.
    if (!skipEmpty)
        return list.empty() ? QString() : (list.front().*member).value_or(QString());
    for (const Part &part : list) {
        const std::optional<QString> &value = part.*member;
        if (value && !value->isEmpty())
            return value;
    }
    return std::nullopt;
}

} // namespace

VLCustomerSearchContent::VLCustomerSearchContent(Form form, QWidget *parent)
    : QWidget(parent)
    , m_form(form)
    , m_customers(VLCustomerScreens::controller())
{
    setObjectName(QStringLiteral("vlCustomerSearch"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);

    QList<QWidget *> buttons;
    if (form == Form::Page) {
        auto *trash = new VLIconButton(VLIconsSVG::vlTrashIcon, VLPaletteRole::red, 25, [this] { clear(); });
        trash->setObjectName(QStringLiteral("vlCustomerSearchClear"));
        buttons << trash;
    }
    m_header = new VLHeaderOptions(QStringLiteral("Search Customer"), buttons, 25, form == Form::Page, this);
    column->addWidget(m_header);

    m_picker = new VLDropDownWidget({}, QStringLiteral("Anna Berg"), QVariant(), [this](const QVariant &uuid) {
        choose(uuid.toString());
    }, this);
    m_picker->setObjectName(QStringLiteral("vlCustomerSearchPicker"));
    // Without a customers controller the drop-down stays empty. UuidRole makes the uuid the value
    // of an entry, which is what the callback above passes to choose.
    if (m_customers)
        m_picker->setSourceModel(VLCustomerScreens::newPickerModel(m_customers, m_picker), VLRecordListModel::UuidRole);
    column->addWidget(m_picker);

    // "Customer ID" and "Contact" side by side, "Customer E-Mail" across, "Balance" and "Last Login".
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(15);
    const QStringList titles = labels();
    // Row, column and column span of each view: {1, 0, 2} puts the e-mail in the second row across
    // both columns.
    const int places[5][3] = {{0, 0, 1}, {0, 1, 1}, {1, 0, 2}, {2, 0, 1}, {2, 1, 1}};
    for (int i = 0; i < 5; ++i) {
        QWidget *view = nullptr;
        if (form == Form::Dialog)
            view = new VLCardClipboardWidget(titles.at(i), std::nullopt, this);
        else
            view = new VLSearchValueBox(titles.at(i), this);
        view->setObjectName(QStringLiteral("vlSearchValue_") + QLatin1String(kNames[i]));
        grid->addWidget(view, places[i][0], places[i][1], 1, places[i][2]);
        m_valueViews << view;
    }
    // Equal stretch shares the width evenly between the two columns, whatever the length of their
    // texts.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    column->addStretch(1);

    if (m_customers)
        connect(m_customers, &VLListControllerBase::shownChanged, this, &VLCustomerSearchContent::showValues);
    // Nothing is chosen yet, so this first call fills the views with the values for no customer.
    showValues();
}

QStringList VLCustomerSearchContent::labels()
{
    return {QStringLiteral("Customer ID"), QStringLiteral("Contact"), QStringLiteral("Customer E-Mail"),
            QStringLiteral("Balance"), QStringLiteral("Last Login")};
}

// The one way to change the choice, for the drop-down, the clear button and outside callers alike.
// An empty text counts as no choice, which is also what an invalid QVariant from the drop-down
// turns into.
void VLCustomerSearchContent::choose(const std::optional<QString> &uuid)
{
    m_uuid = uuid && !uuid->isEmpty() ? uuid : std::nullopt;
    // Dropped before the new lookup; otherwise a uuid that is not in the list would show the
    // previous customer's values.
    m_lastSeen.reset();
    // Sets the drop-down too, since a choice can come from outside it; the invalid QVariant stands
    // for no choice.
    m_picker->setValue(m_uuid ? QVariant(*m_uuid) : QVariant());
    showValues();
}

// Returns five entries in the order of labels(), with or without a customer, because showValues
// indexes them by view.
QList<std::optional<QString>> VLCustomerSearchContent::valuesOf(const VLCustomerModel *customer) const
{
    const bool dialog = m_form == Form::Dialog;
    if (!customer) {
        // The dialog shows empty boxes; the page empty texts.
        const std::optional<QString> none = dialog ? std::nullopt : std::optional<QString>(QString());
        return {none, none, none, QString(), QString()};
    }
    return {VLFormatUUID::formatCustomerUUID(customer->uuid),
            firstOf(customer->customer_phone, &VLCustomerPhoneModel::phone, dialog),
            firstOf(customer->customer_email, &VLCustomerEmailModel::email, dialog),
            QStringLiteral("3.000,00"),
            // The last change of the record is what this screen calls "Last Login".
            VLFormatDate::formatDateWithHours(customer->synchronized_in)};
}

void VLCustomerSearchContent::showValues()
{
    if (m_uuid && m_customers) {
        // The chosen customer as the list holds it now; one that has left keeps its last values.
        if (std::optional<VLCustomerModel> listed = m_customers->findShown(*m_uuid))
            m_lastSeen = std::move(listed);
    }
    // A null customer is passed when nothing is chosen, and also when the chosen uuid has not been
    // found in the list since it was chosen.
    const QList<std::optional<QString>> values = valuesOf(m_uuid && m_lastSeen ? &*m_lastSeen : nullptr);
    for (int i = 0; i < m_valueViews.size(); ++i) {
        // The cast tells the two kinds of view apart. The constructor makes no others, so whatever
        // is not a card can be cast statically to the box. A card receives an absent value as
        // such, while a box gets an empty text for it.
        if (auto *card = qobject_cast<VLCardClipboardWidget *>(m_valueViews.at(i)))
            card->setValue(values.at(i));
        else
            static_cast<VLSearchValueBox *>(m_valueViews.at(i))->setValue(values.at(i).value_or(QString()));
    }
}

// Reads the texts back from the views instead of working them out from the customer, so the result
// is what is on screen.
QStringList VLCustomerSearchContent::values() const
{
    QStringList shown;
    for (QWidget *view : m_valueViews) {
        if (auto *card = qobject_cast<VLCardClipboardWidget *>(view))
            shown << card->value().value_or(QString());
        else
            shown << static_cast<VLSearchValueBox *>(view)->value();
    }
    return shown;
}

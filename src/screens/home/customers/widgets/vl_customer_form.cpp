/*
 * Builds the customer form inside a load view and keeps its widgets in step with one editor
 * controller. A new customer is set up and shown at once, while a stored one is first loaded by a
 * coroutine; both ways end in showForm, which needs the controller to hold its record already
 * because the widgets read it while they are built. Input goes into the controller, and its
 * signals bring the result back through followRecord and followChips. Saving hands a cleaned copy
 * of the record to the customers controller and puts the earlier record back unless the write is
 * done.
 */
#include "screens/home/customers/widgets/vl_customer_form.h"

#include "controllers/customers/vl_costumers_controller.h"
#include "controllers/customers/vl_new_customer_controller.h"
#include "models/vl_customer_name.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "screens/home/customers/vl_customer_screens.h"
#include "screens/home/customers/widgets/fields_model/vl_customer_part_group_widget.h"
#include "screens/home/customers/widgets/fields_model/vl_customer_part_kinds.h"
#include "screens/home/customers/widgets/vl_add_fields_widget.h"
#include "screens/home/customers/widgets/vl_customer_basic_infos_widget.h"
#include "screens/home/customers/widgets/vl_customer_full_name.h"
#include "screens/shared/vl_form_margins.h"
#include "screens/shared/vl_form_save.h"
#include "screens/shared/vl_load_record.h"
#include "screens/shared/vl_record_load_view.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/avatar/vl_circle_avatar_profile.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_radio_button.h"
#include "widgets/buttons/vl_radio_select_widget.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/input_fields/vl_form_field.h"
#include "widgets/input_fields/vl_text_editing_controller.h"
#include "widgets/input_fields/vl_text_field_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/layout/vl_wrap_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The stored type that selects the person block; followRecord treats any other text, an empty one
// included, as a company.
const QString kPerson = QStringLiteral("Person");

} // namespace

VLCustomerForm::VLCustomerForm(Host host, bool editing, std::optional<QString> uuid, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , m_editing(editing)
    , m_customers(VLCustomerScreens::controller())
    , m_editor(new VLNewCustomerController({}, this))
    , m_load(new VLRecordLoadView(VLCustomerScreens::listRoute(), this))
{
    setObjectName(QStringLiteral("vlCustomerForm"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_load);
    // Tells a surrounding layout that the height depends on the width; the two overrides below
    // supply the figures.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    if (!m_editing) {
        m_editor->initNewCostumer(std::nullopt);
        showForm();
    } else if (uuid && !uuid->isEmpty() && m_customers) {
        // A constructor cannot await, so the load runs detached and has to check for itself
        // whether the form still exists when it resumes.
        vlStartDetached(load(*uuid), QStringLiteral("customer form load"));
    } else {
        // An edit without a customer is not a new customer: nothing to save it over.
        qCWarning(lcUi) << "customer editor opened without a customer";
        m_load->showLoadFailed();
    }
}

VLCustomerForm::~VLCustomerForm() = default;

// The load view is the only item in the form's layout, so its answers on size hold for the whole
// form.
bool VLCustomerForm::hasHeightForWidth() const
{
    return m_load->hasHeightForWidth();
}

int VLCustomerForm::heightForWidth(int width) const
{
    return m_load->heightForWidth(width);
}

// The uuid is taken by value so that the coroutine's frame owns it while the load is suspended; a
// reference could dangle by then.
QCoro::Task<> VLCustomerForm::load(QString uuid)
{
    const QPointer<VLCustomerForm> self(this);
    // The form may be destroyed during this wait, so self is tested before any member is used
    // again. An empty result ends the coroutine without building the form.
    const std::optional<VLCustomerModel> stored = co_await m_load->load(vlLoadRecord<VLCustomerModel>(m_customers, uuid));
    if (!self || !stored)
        co_return;
    // The form edits a copy made from the stored customer's local JSON form.
    if (!m_editor->initNewCostumer(QString::fromStdString(stored->toJson().dump()))) {
        m_load->showLoadFailed();
        co_return;
    }
    showForm();
}

// The label is created without a parent and gets one when its layout is installed in the content.
// Style and text are both set inside the followed callback, so each run of it reapplies the colour
// and the translation; key is captured by value because the callback outlives this call.
QWidget *VLCustomerForm::heading(const QString &key, bool large)
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    VLKitTheme::follow(label, [label, key, large] {
        VLTextStyle::applyTo(label, large ? VLTextStyle::mobileH2Bold() : VLTextStyle::mobileH3Bold(),
                             VLKitTheme::palette().black);
        label->setText(VLKitTheme::text(key));
    });
    return label;
}

// Builds the widgets from top to bottom in the order they appear, then connects them to the
// controller, hands the content to the load view and brings everything to the record's state.
void VLCustomerForm::showForm()
{
    auto *content = new QWidget;
    m_content = content;
    content->setObjectName(QStringLiteral("vlCustomerFormContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kVLFormMargins);
    column->setSpacing(15);

    m_header = new VLHeaderOptions(m_editing ? QStringLiteral("Edit Customer") : QStringLiteral("Create New Customer"), {},
                                   25, m_host == Host::Page, content);
    m_header->setObjectName(QStringLiteral("vlCustomerFormHeader"));
    column->addWidget(m_header);

    m_avatarHolder = new QWidget(content);
    m_avatarHolder->setObjectName(QStringLiteral("vlCustomerAvatar"));
    auto *avatarRow = new QHBoxLayout(m_avatarHolder);
    avatarRow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_avatarHolder);
    // Needs the holder and its row layout from just above. It also notes which picture is shown,
    // so the followRecord call at the end finds nothing changed and does not build the avatar
    // twice.
    rebuildAvatar();

    column->addWidget(new VLCustomerFullName(m_editor, content));
    column->addWidget(heading(QStringLiteral("Basic Information"), true));
    column->addWidget(heading(QStringLiteral("Type"), false));
    // The callback only tells the controller about the new type; swapping the visible block is
    // left to followRecord.
    m_type = new VLRadioSelectWidget(VLCustomerScreens::customerTypes(), m_editor->customer().customer_type,
                                     [this](const QString &type) { m_editor->toggleTypeCustomer(type); }, content);
    m_type->setObjectName(QStringLiteral("vlCustomerType"));
    column->addWidget(m_type);

    m_person = new VLCustomerBasicInfosWidget(VLCustomerBasicInfosWidget::Block::Person, m_editor, content);
    m_company = new VLCustomerBasicInfosWidget(VLCustomerBasicInfosWidget::Block::Company, m_editor, content);
    column->addWidget(m_person);
    column->addWidget(m_company);

    m_bundled = new VLRadioButton(QStringLiteral("Bundled Customer"), {}, m_editor->customer().bundle_customer, false,
                                  content);
    m_bundled->setObjectName(QStringLiteral("vlCustomerBundled"));
    // Flips the stored flag instead of reading the button, so the record stays the one source: a
    // stored false becomes true, and followRecord then sets the button from it.
    m_bundled->setOnTap([this] {
        m_editor->updateCustomer([](VLCustomerModel &c) { c.bundle_customer = !c.bundle_customer; });
    });
    column->addWidget(m_bundled);

    m_numberText = new VLTextEditingController(m_editor->customerNumberField(), content);
    VLTextFieldOptions number;
    number.controller = m_numberText;
    // The page's hint is not a translation key: it reads the same in every language.
    number.hintText = m_host == Host::Dialog ? QStringLiteral("Is assigned automatically")
                                             : QStringLiteral("Is assigned automatically ");
    m_number = new VLTextFieldWidget(number, content);
    m_number->setObjectName(QStringLiteral("vlCustomerNumber"));
    // Shown, never typed into: the number follows from the customer's id.
    m_number->setFocusPolicy(Qt::NoFocus);
    // The inner line edit takes focus on its own, so it has to refuse it as well as the widget
    // around it.
    m_number->lineEdit()->setFocusPolicy(Qt::NoFocus);
    m_number->lineEdit()->setReadOnly(true);
    m_number->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Its heading stands as close above it as the basic information's labels above theirs.
    VLFormField::add(column, QStringLiteral("Customer ID"), m_number);
    // With the text controller as context, the connection ends when that object is destroyed along
    // with the content.
    connect(m_editor, &VLNewCustomerController::fieldsChanged, m_numberText,
            [this] { m_numberText->setText(m_editor->customerNumberField()); });

    // One group is built for each kind, present in the record or not, and stored under the kind's
    // id for group() and the later text refresh.
    for (const VLCustomerPartKind &kind : VLCustomerPartKinds::all()) {
        auto *group = new VLCustomerPartGroupWidget(kind, m_editor, content);
        m_groups.insert(kind.id, group);
        column->addWidget(group);
    }

    auto *chips = new QWidget(content);
    chips->setObjectName(QStringLiteral("vlCustomerChips"));
    auto *wrap = new VLWrapLayout(chips, 10, 10);
    wrap->setContentsMargins(0, 0, 0, 0);
    wrap->setLineAlignment(VLWrapLayout::LineAlignment::Start);
    // These pointers go into the list behind all() and are kept by the chips' callbacks, so that
    // list has to outlive the form.
    QList<const VLCustomerPartKind *> byChip;
    for (const VLCustomerPartKind &kind : VLCustomerPartKinds::all())
        byChip << &kind;
    // Chips have an order of their own, apart from the groups above. The sort is stable, so equal
    // chipOrder values keep the group order: kinds A, B, C with orders 2, 1, 1 come out as B, C,
    // A.
    std::stable_sort(byChip.begin(), byChip.end(),
                     [](const VLCustomerPartKind *a, const VLCustomerPartKind *b) { return a->chipOrder < b->chipOrder; });
    for (const VLCustomerPartKind *kind : std::as_const(byChip)) {
        const QPointer<VLNewCustomerController> editor = m_editor;
        auto *chip = new VLAddFieldsWidget(kind->chipLabelKey, [editor, kind] {
            if (editor)
                kind->add(*editor);
        }, chips);
        chip->setObjectName(QStringLiteral("vlCustomerChip_") + kind->id);
        // followChips reads this id back to find the chip's kind.
        chip->setProperty("kind", kind->id);
        wrap->addWidget(chip);
        m_chips.insert(kind->id, chip);
        // The hash serves lookup by id but has no dependable order, so the list keeps the order in
        // which the chips are laid out.
        m_chipOrder << chip;
    }
    column->addWidget(chips);

    // The callback returns the save task to the button instead of starting it detached.
    m_action = new VLSimpleSquareButton(m_editing ? QStringLiteral("Save") : QStringLiteral("Create"),
                                        [this] { return save(); }, true);
    m_action->setObjectName(QStringLiteral("vlCustomerFormAction"));
    // 315 wide and centred on desktop; across the screen on phones and tablets.
    column->addWidget(m_action, 0, VLPlatformIdentify::isDesktop() ? Qt::AlignHCenter : Qt::Alignment());
    // Takes up the spare height, so the rows above are not spread apart in a tall window.
    column->addStretch(1);

    connect(m_editor, &VLNewCustomerController::customerChanged, content, [this] { followRecord(); });
    connect(m_editor, &VLNewCustomerController::partsChanged, content, [this] { followChips(); });
    m_load->showContent(content);
    // The record was filled before the connections above existed, so the first pass is made by
    // hand: it hides the block of the other type and the chips that are not offered.
    followRecord();
    // A save of this customer whose outcome was unknown settles while the form is open: what the
    // person has not changed shows what the server holds.
    if (m_editing)
        vlEditorFollowsSettled<VLCustomerModel>(this, m_customers, m_editor, [this] {
            // The text fields keep what is typed until told: the controller holds the merge.
            m_person->refreshTexts();
            m_company->refreshTexts();
            for (VLCustomerPartGroupWidget *group : std::as_const(m_groups))
                group->refreshTexts();
        });
}

void VLCustomerForm::followRecord()
{
    const VLCustomerModel &customer = m_editor->customer();
    m_type->setSelected(customer.customer_type);
    const bool person = customer.customer_type == kPerson;
    m_person->setVisible(person);
    m_company->setVisible(!person);
    // Both blocks are refreshed, the hidden one too, so it is current when a switch of type shows
    // it.
    m_person->refresh();
    m_company->refresh();
    m_bundled->setValue(customer.bundle_customer);
    // The avatar is rebuilt only when one of its three picture sources differs from what it was
    // built with; a changed name or type leaves it in place.
    if (customer.image_64 != m_shownImage64 || customer.image != m_shownImage || customer.imageBytes != m_shownBytes)
        rebuildAvatar();
    followChips();
}

// Offers are asked of the controller anew each time. A chip whose kind cannot be found is hidden.
void VLCustomerForm::followChips()
{
    for (VLAddFieldsWidget *chip : std::as_const(m_chipOrder)) {
        const VLCustomerPartKind *kind = VLCustomerPartKinds::find(chip->property("kind").toString());
        chip->setVisible(kind && kind->offered(*m_editor));
    }
}

QList<VLAddFieldsWidget *> VLCustomerForm::shownChips() const
{
    QList<VLAddFieldsWidget *> shown;
    for (VLAddFieldsWidget *chip : m_chipOrder) {
        // isHidden looks at the chip's own state, while isVisible would also be false for an
        // offered chip whenever the form itself is not on screen.
        if (!chip->isHidden())
            shown << chip;
    }
    return shown;
}

// Replaces the avatar with one made from the current record, and notes the three picture sources
// first so that followRecord can compare against them.
void VLCustomerForm::rebuildAvatar()
{
    const VLCustomerModel &customer = m_editor->customer();
    m_shownImage64 = customer.image_64;
    m_shownImage = customer.image;
    m_shownBytes = customer.imageBytes;
    if (m_avatar) {
        // The old avatar's own callback may have led here, so it must not be deleted while it can
        // still be running. Hiding it takes it out of the row at once; the deletion waits for the
        // event loop.
        m_avatar->hide();
        m_avatar->deleteLater();
    }
    const QPointer<VLNewCustomerController> editor = m_editor;
    auto *avatar = new VLCircleAvatarProfile(
        customer.image_64, customer.image,
        customer.imageBytes.isEmpty() ? std::nullopt : std::optional<QByteArray>(customer.imageBytes), 50,
        [editor] {
            // The controller is passed as a parameter, not captured: parameters are copied into
            // the coroutine's frame, while captures live in the lambda object, a temporary that is
            // gone once the coroutine first suspends.
            if (editor)
                vlStartDetached([](QPointer<VLNewCustomerController> e) -> QCoro::Task<> {
                    if (e)
                        co_await e->pickPicture();
                }(editor),
                                QStringLiteral("customer picture"));
        },
        [editor] {
            if (editor)
                editor->deletePicture();
        },
        m_avatarHolder);
    avatar->setObjectName(QStringLiteral("vlCustomerAvatarPicture"));
    m_avatarHolder->layout()->addWidget(avatar);
    static_cast<QHBoxLayout *>(m_avatarHolder->layout())->setAlignment(avatar, Qt::AlignHCenter);
    m_avatar = avatar;
}

// Works on copies held in the coroutine's frame, so the write and its result do not depend on the
// form or on later edits.
QCoro::Task<> VLCustomerForm::save()
{
    if (!m_customers || !m_content)
        co_return;
    const QPointer<VLCustomerForm> self(this);
    // Kept to come back to when the write fails: cleaning drops what the other type holds.
    const VLCustomerModel before = m_editor->customer();
    m_editor->cleanOtherFields();
    // Copied after the cleaning, so what is written holds only what the cleaning left.
    const VLCustomerModel record = m_editor->customer();
    const QPointer<VLCustomersController> customers = m_customers;
    const bool editing = m_editing;
    // The record as editing began goes along with the edited one; only editCustomer takes it, a
    // new customer has no use for it.
    const VLCustomerModel startedFrom = m_editor->startedFrom();
    const VLWriteOutcome outcome = co_await VLFormSave::run(
        this, {getCustomerName(record)}, {m_content},
        [customers, record, editing, startedFrom] {
            return editing ? customers->editCustomer(record, startedFrom) : customers->addCustomer(record);
        },
        [customers, record] {
            // The saved copy carries the stamp the save gave it.
            const std::optional<VLCustomerModel> saved = customers ? customers->findShown(record.uuid) : std::nullopt;
            return QVariant(QString::fromStdString((saved ? *saved : record).toJson().dump()));
        });
    // self comes first because the controller is a child of the form and is destroyed with it. Any
    // outcome other than Done restores the uncleaned record.
    if (self && outcome != VLWriteOutcome::Done)
        m_editor->updateCustomer([&before](VLCustomerModel &c) { c = before; });
}

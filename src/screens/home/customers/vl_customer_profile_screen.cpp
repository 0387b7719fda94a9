/*
 * A load view in the page frame first waits for the customer and then receives a column built from
 * it. The record reaches m_customer in three ways: the first load, a change reported through
 * vlPageFollowsSettled, and the result of the editor. Each stores the record first and then calls
 * showCustomer(), which builds the whole column anew. Deleting works the other way round: the page
 * copies the record, closes itself and leaves the rest to VLCustomerScreens.
 */
#include "screens/home/customers/vl_customer_profile_screen.h"

#include "controllers/customers/vl_costumers_controller.h"
#include "models/vl_customer_name.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "repositories/others/vl_format_uuid.h"
#include "screens/home/customers/profile_widgets/vl_customer_profile_desktop_infos.h"
#include "screens/home/customers/profile_widgets/vl_customer_profile_mobile_infos.h"
#include "screens/home/customers/vl_customer_screens.h"
#include "screens/shared/vl_form_opener.h"
#include "screens/shared/vl_page_column.h"
#include "screens/shared/vl_load_record.h"
#include "screens/shared/vl_record_load_view.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/cards/vl_card_frame.h"
#include "widgets/cards/vl_card_title_value_widget.h"
#include "widgets/cards/vl_cards_wrap_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>


namespace {

// Makes the centred green line used for both the name and the customer number.
QLabel *accentLine(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // The text can be a stored name. Left to detect the format itself, QLabel would render a name
    // such as "<b>Ann</b>" in bold instead of showing its characters.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    VLKitTheme::follow(label, [label] {
        VLTextStyle::applyTo(label, VLTextStyle::mobileH3Caps(), VLKitTheme::palette().lightGreen);
    });
    return label;
}

// "Average Sales" on phones and tablets: a card of its own across the screen.
QWidget *averageSalesCard(const QString &title, const QString &value, QWidget *parent)
{
    auto *card = new VLCardFrame(parent, 10, VLCardFrame::Shadow::Card);
    card->setObjectName(QStringLiteral("vlCustomerAverageSales"));
    card->setFixedHeight(61);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(10, 5, 10, 5);
    auto *caption = new QLabel(card);
    auto *figure = new QLabel(value, card);
    caption->setAlignment(Qt::AlignCenter);
    figure->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    column->addWidget(figure);
    // The caption is created empty and gets its text only in this callback, through
    // VLKitTheme::text. The figure keeps the text it was built with; here it gets only its style
    // and colour.
    VLKitTheme::follow(card, [caption, figure, title] {
        const VLKitPalette palette = VLKitTheme::palette();
        VLTextStyle::applyTo(caption, VLTextStyle::mobileH3Regular(), palette.black);
        caption->setText(VLKitTheme::text(title));
        VLTextStyle::applyTo(figure, VLTextStyle::mobileH3Bold(), palette.lightGreen);
    });
    return card;
}

} // namespace

VLCustomerProfileScreen::VLCustomerProfileScreen(QWidget *parent)
    : QWidget(parent)
    , m_customers(VLCustomerScreens::controller())
    , m_load(new VLRecordLoadView(VLCustomerScreens::listRoute()))
{
    setObjectName(QStringLiteral("VLCustomerProfileScreen"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(m_load, 4, PrimaryMenuOption::userManagement,
                                          SecundaryMenuOption::userManagementCustomer));

    // Read while the page is built: it is the current page then.
    const std::optional<QString> uuid = VLNavigator::instance().parameter(QStringLiteral("uuid"));
    // Returning here also skips vlPageFollowsSettled, so a page without a customer stays on the
    // failure view.
    if (!uuid || uuid->isEmpty() || !m_customers) {
        qCWarning(lcUi) << "customer profile opened without a customer";
        m_load->showLoadFailed();
        return;
    }
    // Set up before the load starts. The first lambda names the customer to follow, the second
    // gives the record now shown (null until one is stored), and the third stores a newer record
    // and draws it.
    vlPageFollowsSettled<VLCustomerModel>(
        this, m_customers, [uuid = *uuid] { return uuid; }, [this] { return m_customer ? &*m_customer : nullptr; },
        [this](VLCustomerModel customer) {
            m_customer = std::move(customer);
            showCustomer();
        },
        m_load);
    vlStartDetached(load(*uuid), QStringLiteral("customer profile load"));
}

// Order and count matter: showCustomer() puts entries 0 to 3 in the wrap and entry 4 in the
// "Average Sales" card on phones and tablets. With fewer than five entries, at() would run out of
// range there.
QList<QPair<QString, QString>> VLCustomerProfileScreen::summary()
{
    return {{QStringLiteral("Quantity of Invoices"), QStringLiteral("6")},
            {QStringLiteral("Total Sum of Invoices"), QStringLiteral("CH 24.353,46")},
            {QStringLiteral("Overdue"), QStringLiteral("CH 3.353,35")},
            {QStringLiteral("Balance"), QStringLiteral("CH 17.232,32")},
            {QStringLiteral("Average Sales"), QStringLiteral("CH 15.353,46")}};
}

QCoro::Task<> VLCustomerProfileScreen::load(QString uuid)
{
    // Guards against the page being destroyed during the wait; when it is gone, or no customer
    // came back, neither m_customer nor the content is changed.
    const QPointer<VLCustomerProfileScreen> self(this);
    std::optional<VLCustomerModel> customer = co_await m_load->load(vlLoadRecord<VLCustomerModel>(m_customers, uuid));
    if (!self || !customer)
        co_return;
    m_customer = std::move(customer);
    showCustomer();
}

// Needs m_customer to be set, as it is read without a test. Each call makes new widgets and points
// m_header at the new header, so a pointer kept from an earlier header() call no longer names the
// one shown.
void VLCustomerProfileScreen::showCustomer()
{
    const VLCustomerModel &c = *m_customer;
    const bool desktop = VLPlatformIdentify::isDesktop();
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 10, 0, 10);
    layout->setSpacing(0);

    // The local `edit` hides the method of that name, hence `this->edit()` inside the lambda. The
    // click starts the coroutine detached because a button handler cannot await it.
    auto *edit = new VLIconButton(VLIconsSVG::vlPencilIcon, VLPaletteRole::blue, 25, [this] {
        vlStartDetached(this->edit(), QStringLiteral("customer edit"));
    });
    edit->setObjectName(QStringLiteral("vlCustomerProfileEdit"));
    auto *trash = new VLIconButton(VLIconsSVG::vlTrashIcon, VLPaletteRole::red, 25, [this] { remove(); });
    trash->setObjectName(QStringLiteral("vlCustomerProfileDelete"));
    m_header = new VLHeaderOptions(QString(), {edit, trash}, 25, true, column);
    auto *headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(10, 0, 10, 0);
    headerRow->addWidget(m_header);
    layout->addLayout(headerRow);
    layout->addSpacing(20);

    auto *picture = new VLProfileImageWidget(c.image_64, c.image, 50, true, column);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    // Stored data: shown as it is.
    auto *name = accentLine(getCustomerName(c), column);
    name->setObjectName(QStringLiteral("vlCustomerProfileName"));
    layout->addWidget(name);
    layout->addSpacing(2);
    auto *number = accentLine(VLFormatUUID::formatCustomerUUID(c.uuid), column);
    number->setObjectName(QStringLiteral("vlCustomerProfileNumber"));
    layout->addWidget(number);
    layout->addSpacing(20);

    const QList<QPair<QString, QString>> figures = summary();
    if (desktop) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(10, 0, 10, 0);
        row->setSpacing(30);
        // The same stretch of 1 for each card shares the row's width evenly among the figures.
        for (const auto &[title, value] : figures)
            row->addWidget(new VLCardTitleValueWidget(100, std::nullopt, VLBoxFit::scaleDown, title, value, 1, column), 1);
        layout->addLayout(row);
    } else {
        QList<VLCardsWrapModel> four;
        for (int i = 0; i < 4; ++i)
            four.append({figures.at(i).first, figures.at(i).second});
        // Two side by side, their line as wide as the "Average Sales" card below: 10 in from the
        // sides, 10 apart, whatever room the scroll bar takes.
        const int width = std::max(100, window()->width() / 2 - 15);
        // With a window 400 wide each card gets 400 / 2 - 15 = 185; two cards and the gap of 10
        // make 380, which leaves 10 on either side. Below a window width of 230 the minimum of 100
        // applies. The width is read from the window once, as the column is built.
        auto *wrap = new VLCardsWrapWidget(four, width, VLWrapLayout::LineAlignment::Center, column);
        wrap->fillColumns(2, 10);
        layout->addWidget(wrap);
        auto *average = new QHBoxLayout;
        // The wrap keeps room for its shadows below its last line: the card follows 10 below it,
        // as far as its lines stand apart.
        const int below = wrap->wrapLayout()->lineSpacing() - wrap->wrapLayout()->contentsMargins().bottom();
        // If the line spacing were 20 and the wrap's bottom margin 12, the card would get a top
        // margin of 8, and 12 + 8 gives the 20 again. A bottom margin larger than the spacing
        // would make the difference negative, so it is held at 0.
        average->setContentsMargins(10, std::max(0, below), 10, 0);
        average->addWidget(averageSalesCard(figures.at(4).first, figures.at(4).second, column));
        layout->addLayout(average);
    }
    layout->addSpacing(20);
    // The desktop panel also gets a way to start the editor; the mobile rows get only the
    // customer, so there editing starts from the header.
    if (desktop)
        layout->addWidget(new VLCustomerProfileDesktopInfos(c, [this] {
            vlStartDetached(this->edit(), QStringLiteral("customer edit"));
        }, column));
    else
        layout->addWidget(new VLCustomerProfileMobileInfos(c, column));
    // Takes up the spare height, so the content stays at the top instead of being spread out.
    layout->addStretch(1);
    m_load->showContent(new VLPageColumn(column));
}

// Opens the editor for the shown customer and waits for it to close. The uuid is handed over as a
// value, so a newer record stored in m_customer meanwhile does not change which customer is
// edited.
QCoro::Task<> VLCustomerProfileScreen::edit()
{
    if (!m_customer)
        co_return;
    // The wait lasts as long as the editor is open, and this page may be gone by its end.
    const QPointer<VLCustomerProfileScreen> self(this);
    const QVariant saved = co_await VLCustomerScreens::openEditor(m_customer->uuid);
    if (!self)
        co_return;
    // The editor closes with the saved customer: it is shown without asking the controller again.
    if (std::optional<VLCustomerModel> customer = VLCustomerScreens::savedCustomer(saved)) {
        // Reached only with a readable saved customer. An editor closed without saving, or a
        // result that does not parse, leaves the shown record as it was.
        m_customer = std::move(customer);
        showCustomer();
    }
}

void VLCustomerProfileScreen::remove()
{
    if (!m_customer)
        return;
    // A copy, not a reference: m_customer belongs to the page being closed. After the close no
    // member is used, and deleteCustomer is static, so the deletion does not depend on this page.
    const VLCustomerModel customer = *m_customer;
    // This page closes first; the confirmation then shows over the page that opened it.
    VLFormOpener::close(this);
    VLCustomerScreens::deleteCustomer(customer);
}

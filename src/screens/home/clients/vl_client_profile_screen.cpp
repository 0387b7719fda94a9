/*
 * Shows one client, chosen by the "client_uuid" page parameter, and offers to edit or delete it.
 * The record is kept in m_client: load(), the callback for a settled save and edit() each replace
 * it and then call showClient(), which builds the content anew and hands it to m_load.
 * showClient() therefore needs m_client to be set. The coroutines of the page test after their
 * wait that it still exists, while the deletion runs outside the page, which closes first.
 */
#include "screens/home/clients/vl_client_profile_screen.h"

#include "controllers/clients/vl_clients_controller.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "repositories/others/vl_format_date.h"
#include "screens/home/clients/vl_client_screens.h"
#include "screens/shared/vl_form_opener.h"
#include "screens/shared/vl_load_record.h"
#include "screens/shared/vl_page_column.h"
#include "screens/shared/vl_record_load_view.h"
#include "screens/shared/vl_write_messages.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/cards/vl_card_frame.h"
#include "widgets/cards/vl_cards_wrap_widget.h"
#include "widgets/input_fields/vl_editable_field_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace {

// A free function rather than a method, because it goes on after the page has closed. It owns its
// copy of the client and watches the controller through a QPointer; if the controller is gone,
// nothing is deleted.
QCoro::Task<> deleteClient(QPointer<VLClientsController> clients, VLClientModel client)
{
    if (!clients)
        co_return;
    co_await VLWriteMessages::deleted(clients->deleteClient(std::move(client)));
}

// A line of the desktop details: the translated label at the start, the value at the end, cut
// with an ellipsis when it does not fit.
class VLDetailsLine : public QWidget {
public:
    VLDetailsLine(const QString &labelKey, const QString &value, QWidget *parent)
        : QWidget(parent)
        , m_key(labelKey)
        , m_text(value)
        , m_label(new QLabel(this))
        , m_value(new QLabel(this))
    {
        setObjectName(QStringLiteral("vlClientDetailsLine"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        // The value is stored data: as plain text, something like "<b>" appears as typed instead
        // of being taken as markup.
        m_value->setTextFormat(Qt::PlainText);
        m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Ignoring the size hint lets the line become narrower than its value. Otherwise the
        // text's own width would hold the line open and there would be nothing to cut.
        m_value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(m_label);
        row->addWidget(m_value, 1);
        VLKitTheme::follow(this, [this] {
            const VLKitPalette palette = VLKitTheme::palette();
            VLTextStyle::applyTo(m_label, VLTextStyle::mobileH3Bold(), palette.black);
            VLTextStyle::applyTo(m_value, VLTextStyle::mobileH3Regular(), palette.black);
            m_label->setText(VLKitTheme::text(m_key));
            // Comes after the fonts and the label text are set, because the cut is measured with
            // the value's current font.
            elide();
        });
    }
    QString label() const { return m_label->text(); }
    // The full text, even while the label shows a shortened one; label() by contrast returns the
    // translated text on display.
    QString value() const { return m_text; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        elide();
    }

private:
    // Cuts from m_text each time, not from the shown text, so a line that grows wider gets its
    // missing characters back. The floor of 10 keeps the width given to the cut positive while the
    // label has hardly any room.
    void elide() { m_value->setText(m_value->fontMetrics().elidedText(m_text, Qt::ElideRight, std::max(10, m_value->width()))); }

    QString m_key;
    QString m_text;
    QLabel *m_label;
    QLabel *m_value;
};

// Prefers the width of the widget's window, despite the name; the screen's width serves only when
// the window has none, and 1280 when there is no screen either.
int screenWidth(const QWidget *widget)
{
    const QScreen *screen = widget->screen() ? widget->screen() : QApplication::primaryScreen();
    const QWidget *window = widget->window();
    return window && window->width() > 0 ? window->width() : (screen ? screen->size().width() : 1280);
}

} // namespace

VLClientProfileScreen::VLClientProfileScreen(QWidget *parent)
    : QWidget(parent)
    , m_clients(VLClientScreens::controller())
    , m_load(new VLRecordLoadView(QStringLiteral("/clients_management")))
{
    setObjectName(QStringLiteral("VLClientProfileScreen"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(m_load, 4, PrimaryMenuOption::userManagement,
                                          SecundaryMenuOption::userManagementClient));

    // Read while the page is built: it is the current page then.
    m_uuid = VLNavigator::instance().parameter(QStringLiteral("client_uuid")).value_or(QString());
    // Without a uuid there is no record to load or follow, so the page stops at the load-failed
    // message.
    if (m_uuid.isEmpty()) {
        qCWarning(lcUi) << "client profile opened without a client";
        m_load->showLoadFailed();
        return;
    }
    // A save of this client whose outcome was unknown, settled meanwhile: the page shows what the
    // server holds.
    vlPageFollowsSettled<VLClientModel>(
        this, m_clients, [this] { return m_uuid; }, [this] { return m_client ? &*m_client : nullptr; },
        [this](VLClientModel client) {
            m_client = std::move(client);
            showClient();
        },
        m_load);
    // A constructor cannot wait, so the load runs detached and fills the page when it ends.
    vlStartDetached(load(), QStringLiteral("client profile load"));
}

// The uuid was fixed in the constructor. An empty result means that no record came back: m_client
// stays as it was and the content is not built.
QCoro::Task<> VLClientProfileScreen::load()
{
    const QPointer<VLClientProfileScreen> self(this);
    std::optional<VLClientModel> client = co_await m_load->load(vlLoadRecord<VLClientModel>(m_clients, m_uuid));
    if (!self || !client)
        co_return;
    m_client = std::move(client);
    showClient();
}

// Builds a whole new column on each call and points m_header, m_picture and m_details at its
// widgets, so pointers to the earlier ones must not be kept across a call.
void VLClientProfileScreen::showClient()
{
    const bool desktop = VLPlatformIdentify::isDesktop();
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);

    // The local variable named edit hides the method inside this function, so the lambda has to
    // write this->edit().
    auto *edit = new VLIconButton(VLIconsSVG::vlPencilIcon, VLPaletteRole::blue, 25,
                                  [this] { vlStartDetached(this->edit(), QStringLiteral("client edit")); });
    edit->setObjectName(QStringLiteral("vlClientProfileEdit"));
    auto *trash = new VLIconButton(VLIconsSVG::vlTrashIcon, VLPaletteRole::red, 25, [this] { remove(); });
    trash->setObjectName(QStringLiteral("vlClientProfileDelete"));
    m_header = new VLHeaderOptions(m_client->name, {edit, trash}, 25, true, column);
    m_header->setObjectName(QStringLiteral("vlClientProfileHeader"));
    // The name is stored data: shown as it is, in every language.
    m_header->setTitleVerbatim(true);
    layout->addWidget(m_header);

    layout->addSpacing(20);
    m_picture = new VLProfileImageWidget(m_client->image_64, m_client->image, 50, true, column);
    m_picture->setObjectName(QStringLiteral("vlClientProfilePicture"));
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);
    layout->addSpacing(5);
    auto *name = new QLabel(column);
    name->setObjectName(QStringLiteral("vlClientProfileName"));
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignCenter);
    name->setText(m_client->name);
    VLKitTheme::follow(name, [name] { VLTextStyle::applyTo(name, VLTextStyle::mobileH1Bold(), VLKitTheme::palette().black); });
    layout->addWidget(name);

    layout->addSpacing(20);
    // On phones and tablets a card takes half the window less 20, but at least 100: a window 400
    // wide gives 180, one 200 wide would give 80 and so gets 100.
    const qreal cardWidth = desktop ? 300 : std::max(100.0, screenWidth(this) / 2.0 - 20);
    auto *figures = new VLCardsWrapWidget({{QStringLiteral("Total Estimate"), QStringLiteral("CH 2.000,00 / 0")},
                                           {QStringLiteral("This Month Total Estimate"), QStringLiteral("CH 2.500,00")}},
                                          cardWidth, VLWrapLayout::LineAlignment::Center, column);
    figures->setObjectName(QStringLiteral("vlClientProfileFigures"));
    layout->addWidget(figures);

    layout->addSpacing(20);
    m_details = desktop ? desktopDetails() : mobileDetails();
    m_details->setParent(column);
    // The desktop block stands under the picture and the figures, as on the user profile.
    layout->addWidget(m_details, 0, desktop ? Qt::AlignHCenter : Qt::Alignment());
    layout->addStretch(1);
    m_load->showContent(new VLPageColumn(column));
}

// Both layouts take their lines from here, so the order is the same in each. The first of a pair
// is a translation key, not the text to show; the second is shown as it is.
QList<QPair<QString, QString>> VLClientProfileScreen::detailLines(bool desktop) const
{
    // The desktop shows the client's last sign-in under "Last Login", phones and tablets the time
    // of its last change; the projects figure differs too.
    return {
        {QStringLiteral("Name"), m_client->name},
        {QStringLiteral("E-Mail"), m_client->email},
        {QStringLiteral("Last Login"),
         VLFormatDate::formatDateWithHours(desktop ? m_client->last_login_in : m_client->synchronized_in)},
        {QStringLiteral("Deals"), QStringLiteral("0")},
        {QStringLiteral("Projects"), desktop ? QStringLiteral("0") : QStringLiteral("2")},
    };
}

// Returns the block without a parent; showClient() gives it one.
QWidget *VLClientProfileScreen::desktopDetails()
{
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("vlClientProfileDetails"));
    auto *rows = new QVBoxLayout(block);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(15);
    for (const auto &[label, value] : detailLines(true))
        rows->addWidget(new VLDetailsLine(label, value, block));
    // A window 1280 wide gives 396.8, rounded to 397; one 640 wide gives 198 and is raised to 200.
    // The width is worked out when the block is built and does not follow later resizing.
    block->setFixedWidth(std::max(200, int(std::round(screenWidth(this) * 0.31))));
    return block;
}

QWidget *VLClientProfileScreen::mobileDetails()
{
    auto *card = new VLCardFrame(nullptr, 10, VLCardFrame::Shadow::Card);
    card->setObjectName(QStringLiteral("vlClientProfileDetails"));
    auto *rows = new QVBoxLayout(card);
    rows->setContentsMargins(20, 10, 20, 10);
    rows->setSpacing(15);
    for (const auto &[label, value] : detailLines(false)) {
        auto *row = new VLEditableFieldWidget(label, value, card);
        // The same object name as the desktop lines carry: details() finds the rows of either
        // layout by it.
        row->setObjectName(QStringLiteral("vlClientDetailsLine"));
        rows->addWidget(row);
    }
    return card;
}

// Reads the lines back from the widgets on show, with translated labels and uncut values. The list
// is empty until showClient() has run for the first time.
QList<QPair<QString, QString>> VLClientProfileScreen::details() const
{
    QList<QPair<QString, QString>> out;
    if (!m_details)
        return out;
    for (const QWidget *w : m_details->findChildren<QWidget *>(QStringLiteral("vlClientDetailsLine"))) {
        // VLDetailsLine has no Q_OBJECT macro, so qobject_cast cannot be used for it; the mobile
        // rows take the other branch, where the title still has to be translated.
        if (const auto *line = dynamic_cast<const VLDetailsLine *>(w))
            out.append({line->label(), line->value()});
        else if (const auto *field = qobject_cast<const VLEditableFieldWidget *>(w))
            out.append({VLKitTheme::text(field->title()), field->value()});
    }
    return out;
}

// Does nothing until a client is loaded. The page can close while the editor is open, so self is
// tested before any member is used again.
QCoro::Task<> VLClientProfileScreen::edit()
{
    if (!m_client)
        co_return;
    const QPointer<VLClientProfileScreen> self(this);
    const QVariant saved = co_await VLClientScreens::openEditor(m_client->uuid);
    if (!self)
        co_return;
    // The editor closes with the saved client: it is shown without asking the controller again.
    std::optional<VLClientModel> client = VLClientScreens::clientOf(saved);
    // No client comes back when the editor was closed without a save; the page then keeps what it
    // shows.
    if (!client)
        co_return;
    m_client = std::move(client);
    showClient();
}

// Does nothing until a client is loaded, so there is always a record to hand to the deletion.
void VLClientProfileScreen::remove()
{
    if (!m_client)
        return;
    // This page closes first; the confirmation then shows over the page that opened it.
    VLFormOpener::close(this);
    // Controller pointer and client are copied into the coroutine here, so the deletion no longer
    // needs the page. This line still reads members, so it relies on close() not destroying the
    // page at once.
    vlStartDetached(deleteClient(m_clients, *m_client), QStringLiteral("client delete"));
}

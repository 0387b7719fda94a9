/*
 * Lays out one client as a row: picture and identity on the left, the time column in the middle,
 * and the menu laid over the right end. The whole e-mail is kept in m_emailText, while its label
 * holds only what fits, so elideEmail runs again whenever the label's width or the style changes.
 * The row sits in a tap card that calls the open callback, and the menu gets the same set of
 * callbacks.
 */
#include "widgets/cards/clients/vl_client_horizontal_card_widget.h"

#include "models/vl_client_model.h"
#include "repositories/others/vl_format_date.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/cards/vl_tap_card.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Ignoring the horizontal size hint, with a minimum width of 1, lets the layout's stretch factors
// set the column widths instead of the length of the texts. Plain text format keeps markup in
// stored values from being interpreted.
QLabel *line(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(1);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

} // namespace

VLClientHorizontalCardWidget::VLClientHorizontalCardWidget(const VLClientModel &client, int width,
                                                           VLClientCardActions actions, QWidget *parent)
    : QWidget(parent)
    , m_uuid(client.uuid)
    , m_width(width)
    , m_emailText(client.email.toLower())
{
    setObjectName(QStringLiteral("vlClientHorizontalCard"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto *content = new QWidget;
    auto *parts = new QHBoxLayout(content);
    parts->setSpacing(0);
    auto *left = new QHBoxLayout;
    left->setSpacing(5);
    auto *picture = new VLProfileImageWidget(client.image_64, client.image, 20, false, content);
    picture->setObjectName(QStringLiteral("vlClientCardPicture"));
    // Mouse events pass through the picture, so a tap on it counts as a tap on the card.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    left->addWidget(picture, 0, Qt::AlignVCenter);
    auto *identity = new QVBoxLayout;
    identity->setSpacing(0);
    m_name = line(content, QStringLiteral("vlClientCardName"));
    m_name->setText(client.name);
    m_email = line(content, QStringLiteral("vlClientCardEmail"));
    // The label's width is set by the layout, so its own resize events are watched rather than
    // those of the card.
    m_email->installEventFilter(this);
    identity->addStretch(1);
    identity->addWidget(m_name);
    identity->addWidget(m_email);
    identity->addStretch(1);
    left->addLayout(identity, 1);
    parts->addLayout(left, 3);

    auto *middle = new QVBoxLayout;
    middle->setSpacing(0);
    m_title = line(content, QStringLiteral("vlClientCardLastLoginTitle"));
    // The time of the client's last change.
    m_time = line(content, QStringLiteral("vlClientCardDate"));
    m_time->setText(VLFormatDate::formatDateWithHours(client.synchronized_in));
    middle->addStretch(1);
    middle->addWidget(m_title);
    middle->addWidget(m_time);
    middle->addStretch(1);
    // The stretch factors 3 and 2 split what the margins leave. With content 400 wide and a menu
    // hint of 50, 400 - 8 - 50 = 342 remains, about 205 for the identity and 137 for the time.
    parts->addLayout(middle, 2);

    const QString uuid = m_uuid;
    auto *card = new VLTapCard(content, [uuid, open = actions.open] {
        if (open)
            open(uuid);
    });
    outer->addWidget(card);
    m_body = card->tapArea();
    m_body->setObjectName(QStringLiteral("vlClientCardBody"));
    m_menu = vlClientCardMenu(m_uuid, actions, card);
    card->addOverlay(m_menu, Qt::AlignRight | Qt::AlignVCenter);
    // The parts share the width the menu leaves.
    parts->setContentsMargins(8, 0, m_menu->sizeHint().width(), 0);
    // Here height is the class constant 50, which hides QWidget::height().
    setMinimumHeight(height);
    VLKitTheme::follow(this, [this] { restyle(); });
}

QStringList VLClientHorizontalCardWidget::shownTexts() const
{
    // The e-mail comes from the stored text because its label may hold a shortened one. The title
    // is empty until restyle has set it.
    return {m_name->text(), m_emailText, m_title->text(), m_time->text()};
}

bool VLClientHorizontalCardWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The label already has its new width when the resize event arrives, so the text can be cut at
    // once. The event is then passed on, and the new text cannot cause another resize because the
    // label's width hint is ignored.
    if (watched == m_email && event->type() == QEvent::Resize)
        elideEmail();
    return QWidget::eventFilter(watched, event);
}

void VLClientHorizontalCardWidget::elideEmail()
{
    // Cutting from the full text each time lets a wider label show more again. The floor of 10
    // covers labels not yet laid out or squeezed to almost nothing.
    m_email->setText(m_email->fontMetrics().elidedText(m_emailText, Qt::ElideRight, std::max(10, m_email->width())));
}

void VLClientHorizontalCardWidget::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    VLTextStyle::applyTo(m_name, VLTextStyle::mobileH4Regular(), palette.lightGreen);
    VLTextStyle::applyTo(m_email, VLTextStyle::mobileH4Regular(), palette.lightGreen);
    VLTextStyle::applyTo(m_title, VLTextStyle::mobileH4Bold(), palette.black);
    VLTextStyle::applyTo(m_time, VLTextStyle::withSize(VLTextStyle::mobileH4Regular(), 10.5), palette.black);
    // The title is translated here rather than in the constructor, so each restyle looks it up
    // again.
    m_title->setText(VLKitTheme::text(QStringLiteral("Last Login")));
    // This comes after the fonts are applied, because the cut is measured with the label's current
    // font.
    elideEmail();
}

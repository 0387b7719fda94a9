#include "widgets/cards/clients/vl_client_grid_card_widget.h"

#include "models/vl_client_model.h"
#include "repositories/others/vl_format_date.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/cards/vl_card_frame.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/vl_divider_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel *centred(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(1);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setText(text);
    return label;
}

} // namespace

VLClientGridCardWidget::VLClientGridCardWidget(const VLClientModel &client, int width, int height,
                                               qreal pictureRadius, VLClientCardActions actions, QWidget *parent)
    : QWidget(parent)
    , m_uuid(client.uuid)
    , m_size(width, height)
{
    setObjectName(QStringLiteral("vlClientGridCard"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new VLCardFrame(this, 10, VLCardFrame::Shadow::Card);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(8, 0, 0, 10);
    column->setSpacing(0);

    m_menu = vlClientCardMenu(m_uuid, actions, card);
    column->addWidget(m_menu, 0, Qt::AlignRight | Qt::AlignTop);

    auto *centre = new QWidget;
    auto *lines = new QVBoxLayout(centre);
    lines->setContentsMargins(0, 0, 8, 0);
    lines->setSpacing(0);
    // Not a viewer: a tap on the picture opens the profile like the rest of the card.
    auto *picture = new VLProfileImageWidget(client.image_64, client.image, pictureRadius, false, centre);
    picture->setObjectName(QStringLiteral("vlClientCardPicture"));
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    lines->addWidget(picture, 0, Qt::AlignHCenter);
    lines->addSpacing(15);
    m_name = centred(centre, QStringLiteral("vlClientCardName"), client.name);
    m_email = centred(centre, QStringLiteral("vlClientCardEmail"), client.email);
    m_date = centred(centre, QStringLiteral("vlClientCardDate"), VLFormatDate::formatDate(client.synchronized_in));
    lines->addWidget(m_name);
    lines->addWidget(m_email);
    lines->addSpacing(3);
    lines->addWidget(m_date);
    auto *divider = new VLDividerWidget(QMargins(0, 9, 0, 9), 2, centre);
    lines->addWidget(divider);
    auto *figures = new QHBoxLayout;
    for (const auto &[value, caption] : {std::pair{"0", "Deals"}, std::pair{"1", "Projects"}}) {
        auto *pair = new QVBoxLayout;
        pair->setSpacing(0);
        auto *number = centred(centre, QStringLiteral("vlClientCardFigure"), QString::fromLatin1(value));
        auto *title = centred(centre, QStringLiteral("vlClientCardFigureTitle"), QString::fromLatin1(caption));
        pair->addWidget(number);
        pair->addWidget(title);
        figures->addLayout(pair, 1);
        m_figures << number << title;
    }
    lines->addLayout(figures);
    lines->addStretch(1);

    const QString uuid = m_uuid;
    m_body = new VLTapWidget(centre, [uuid, open = actions.open] {
        if (open)
            open(uuid);
    });
    m_body->setObjectName(QStringLiteral("vlClientCardBody"));
    column->addWidget(m_body, 1);
    VLKitTheme::follow(this, [this] { restyle(); });
}

QStringList VLClientGridCardWidget::shownTexts() const
{
    return {m_name->text(), m_email->text(), m_date->text()};
}

void VLClientGridCardWidget::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    VLTextStyle::applyTo(m_name, VLTextStyle::mobileH4Bold(), palette.lightGreen);
    VLTextStyle::applyTo(m_email, VLTextStyle::mobileH4Regular(), palette.lightGreen);
    VLTextStyle::applyTo(m_date, VLTextStyle::mobileH4Regular(), palette.black);
    for (QLabel *figure : std::as_const(m_figures))
        VLTextStyle::applyTo(figure, VLTextStyle::mobileH4Bold(), palette.black);
}

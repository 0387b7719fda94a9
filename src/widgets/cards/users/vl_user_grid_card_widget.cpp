/*
 * Lays the shared parts out as a centred column and adds a rule and a date line. The column
 * belongs to the panel, while the badge and the menu float above it and are positioned by hand in
 * placeParts. restyle sets colours and texts and then calls applyScale, so a theme change passes
 * through the same sizing code as a resize.
 */
#include "widgets/cards/users/vl_user_grid_card_widget.h"

#include "theme/vl_text_style.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/cards/vl_card_scale.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/text/vl_auto_size_text.h"
#include "widgets/vl_decorated_box.h"
#include "widgets/vl_divider_widget.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

VLUserGridCardWidget::VLUserGridCardWidget(VLUserModel user, qreal width, qreal height, qreal pictureRadius,
                                           VLUserCardActions actions, QWidget *parent)
    : VLUserCardWidget(std::move(user), QSizeF(width, height), pictureRadius, false, std::move(actions), parent)
    , m_rule(new VLDividerWidget(QMargins(10, 0, 10, 0), 0.5, panel()))
    , m_date(makeLine(panel(), Qt::AlignCenter))
{
    setObjectName(QStringLiteral("vlUserGridCard"));
    m_date->setObjectName(QStringLiteral("vlUserCardDate"));
    auto *column = new QVBoxLayout(panel());
    // Has to be set before restyle can run, since applyScale uses it without a null check.
    m_column = column;
    column->setSpacing(0);
    // The stretches have equal weight and the spacing is 0, so the spare height is shared evenly
    // above, between and below the parts.
    column->addStretch(1);
    column->addWidget(picture(), 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(nameText());
    column->addStretch(1);
    column->addWidget(emailText());
    column->addStretch(1);
    column->addWidget(m_rule);
    column->addStretch(1);
    column->addWidget(m_date);
    column->addStretch(1);
    // Keeps both above the tap area they overlap. menu() needs no null check in this class,
    // because the constructor passes false for read-only.
    badge()->raise();
    menu()->raise();
    VLKitTheme::follow(this, [this] { restyle(); });
}

QString VLUserGridCardWidget::shownDate() const
{
    return m_date->text();
}

void VLUserGridCardWidget::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    nameText()->setColor(palette.lightGreen);
    nameText()->setText(user().name);
    emailText()->setColor(palette.black);
    emailText()->setText(user().email);
    m_date->setColor(palette.black);
    m_date->setText(VLUserCardParts::lastChange(user()));
    applyScale(scale());
}

void VLUserGridCardWidget::applyScale(qreal scale)
{
    // Every font and length of the card's own layout shrinks alike, so the badge stays clear of
    // the picture however small the cell.
    const auto scaled = [scale](qreal length) { return VLCardScale::length(length, scale); };
    const QFont name = VLCardScale::font(VLTextStyle::withSize(VLTextStyle::mobileH2Bold(), 16), scale);
    nameText()->setTextFont(name);
    // A least size equal to the font size leaves no room to shrink, so a long name is cut at once;
    // the e-mail below is treated alike.
    nameText()->setMinFontSize(name.pixelSize());
    const QFont email = VLCardScale::font(VLTextStyle::withSize(VLTextStyle::mobileH3Regular(), 14), scale);
    emailText()->setTextFont(email);
    emailText()->setMinFontSize(email.pixelSize());
    // The date shrinks before it is cut.
    const QFont date = VLCardScale::font(VLTextStyle::withSize(VLTextStyle::mobileH4Regular(), 12), scale);
    m_date->setTextFont(date);
    // The bound never exceeds the font itself: a 12 pixel date may shrink to 6, while a 5 pixel
    // one keeps 5.
    m_date->setMinFontSize(std::min(6, date.pixelSize()));
    nameText()->setFixedHeight(name.pixelSize() + scaled(6));
    emailText()->setFixedHeight(email.pixelSize() + scaled(6));
    m_date->setFixedHeight(date.pixelSize() + scaled(6));
    m_column->setContentsMargins(scaled(10), scaled(10), scaled(10), scaled(10));
    // Capped at 1, so on a card larger than its design the badge keeps its own size.
    badge()->setScale(std::min<qreal>(scale, 1));
}

void VLUserGridCardWidget::placeParts()
{
    const int edge = int(std::floor(8 * std::min<qreal>(scale(), 1)));
    // Moved first, because the badge's limit is read from the menu's position. On a card 200 wide
    // at scale 1 the menu starts at 150, the edge is 8, and the badge may take 150 - 16 = 134.
    menu()->move(width() - menu()->width(), 0);
    // A long role name ends before the menu's anchor, cut, and keeps to that when it changes.
    badge()->setMaximumWidth(std::max(0, menu()->x() - 2 * edge));
    // No layout manages the badge, so without this it would stay narrow after the limit rises
    // again.
    badge()->adjustSize();
    badge()->move(edge, edge);
}

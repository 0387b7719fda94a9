/*
 * Arranges the shared parts in one row: the picture with two text lines, the badge, and the menu
 * when there is one. Unlike on the grid card, badge and menu belong to the panel's layout here, so
 * placeParts moves nothing and only limits the badge's width. Scaling reaches the picture, the
 * fonts and the line heights, while the row's margins and spacing stay fixed.
 */
#include "widgets/cards/users/vl_user_horizontal_card_widget.h"

#include "theme/vl_text_style.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/text/vl_auto_size_text.h"
#include "widgets/vl_decorated_box.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

VLUserHorizontalCardWidget::VLUserHorizontalCardWidget(VLUserModel user, qreal width, qreal height,
                                                       qreal pictureRadius, bool readOnly, VLUserCardActions actions,
                                                       QWidget *parent)
    : VLUserCardWidget(std::move(user), QSizeF(width, height), pictureRadius, readOnly, std::move(actions), parent)
{
    setObjectName(QStringLiteral("vlUserHorizontalCard"));
    // The base class creates both lines centred; beside the picture they have to start at the
    // left.
    nameText()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    emailText()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *row = m_row = new QHBoxLayout(panel());
    row->setContentsMargins(10, 0, 0, 0);
    row->setSpacing(8);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(0);
    lines->addStretch(1);
    lines->addWidget(nameText());
    lines->addWidget(emailText());
    lines->addStretch(1);
    auto *who = new QHBoxLayout;
    who->setSpacing(8);
    who->addWidget(picture(), 0, Qt::AlignVCenter);
    who->addLayout(lines, 1);
    row->addLayout(who, 3);
    // With a stretch of 0 the badge gets no more than its hint, up to the maximum set in
    // placeParts; spare width goes to the picture and the lines.
    row->addWidget(badge(), 0, Qt::AlignVCenter);
    // A read-only card keeps no room for the menu it lacks: in the import and export dialogs that
    // room cut the names short while it stood empty beside the badge.
    if (menu())
        row->addWidget(menu(), 0, Qt::AlignTop);
    else
        row->setContentsMargins(10, 0, 10, 0);
    VLKitTheme::follow(this, [this] { restyle(); });
}

void VLUserHorizontalCardWidget::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    nameText()->setColor(palette.lightGreen);
    nameText()->setText(user().name);
    emailText()->setColor(palette.lightGreen);
    // Lower case is for display only; user() keeps the address as stored.
    emailText()->setText(user().email.toLower());
    applyScale(scale());
}

void VLUserHorizontalCardWidget::applyScale(qreal scale)
{
    // The fonts have a lower limit but no upper one: at a scale of 0.5 the name would be 7 and is
    // raised to 8, at 2 it is 28.
    const QFont name = VLTextStyle::withSize(VLTextStyle::mobileH3Bold(), std::max<qreal>(8, 14 * scale));
    nameText()->setTextFont(name);
    nameText()->setMinFontSize(name.pixelSize());
    nameText()->setFixedHeight(name.pixelSize() + 5);
    const QFont email = VLTextStyle::withSize(VLTextStyle::mobileH4Regular(), std::max<qreal>(8, 12 * scale));
    emailText()->setTextFont(email);
    emailText()->setMinFontSize(email.pixelSize());
    emailText()->setFixedHeight(email.pixelSize() + 5);
    // Changes the font size instead of calling setScale, so the badge's margins and corners keep
    // their full size here.
    badge()->setFontSize(std::max<qreal>(7, 8 * scale));
}

void VLUserHorizontalCardWidget::placeParts()
{
    // A long role name is cut rather than pushing the name and the e-mail out of the card.
    const QMargins around = panel()->contentsMargins() + m_row->contentsMargins();
    // With no panel margins, a card 400 wide with a menu has 400 - 10 - 8 = 382 left, then 382 -
    // 50 - 8 = 324, so the badge may take 81. A read-only card of that width has 400 - 20 - 8 =
    // 372, which allows 93.
    int free = width() - around.left() - around.right() - m_row->spacing();
    if (menu())
        free -= menu()->width() + m_row->spacing();
    badge()->setMaximumWidth(std::max(0, free / 4));
}

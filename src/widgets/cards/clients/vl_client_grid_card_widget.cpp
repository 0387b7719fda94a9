/*
 * Stacks a client's picture, texts, divider and figures in one centred column inside a tappable
 * card, with the menu laid over the corner. The constructor builds the column once; after that,
 * resizeEvent compares the card's size with the size it was designed for and stores the ratio in
 * m_scale. Two methods apply that ratio: rescale rebuilds the picture and divider and resizes the
 * gaps and menu trigger, while restyle sets fonts and colours. A theme change needs restyle alone.
 */
#include "widgets/cards/clients/vl_client_grid_card_widget.h"

#include "models/vl_client_model.h"
#include "repositories/others/vl_format_date.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/cards/vl_tap_card.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/vl_divider_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Makes a label that never widens the card: its horizontal size hint is ignored and its minimum
// width is 1, so the column decides how wide it is. Plain text format shows any markup in a
// client's name or e-mail as typed characters.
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
    , m_radius(pictureRadius)
    , m_image64(client.image_64)
    , m_image(client.image)
    , m_pictureGap(new QSpacerItem(1, 15, QSizePolicy::Minimum, QSizePolicy::Fixed))
    , m_dateGap(new QSpacerItem(1, 3, QSizePolicy::Minimum, QSizePolicy::Fixed))
{
    setObjectName(QStringLiteral("vlClientGridCard"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *centre = new QWidget;
    m_lines = new QVBoxLayout(centre);
    m_lines->setContentsMargins(8, 5, 8, 5);
    m_lines->setSpacing(0);
    m_lines->addStretch(1);
    // The stretch above holds index 0 and this gap index 1 for now; rescale later inserts the
    // picture at index 1, which moves the gap below it.
    m_lines->addItem(m_pictureGap);
    m_name = centred(centre, QStringLiteral("vlClientCardName"), client.name);
    m_email = centred(centre, QStringLiteral("vlClientCardEmail"), client.email);
    m_date = centred(centre, QStringLiteral("vlClientCardDate"), VLFormatDate::formatDate(client.synchronized_in));
    m_lines->addWidget(m_name);
    m_lines->addWidget(m_email);
    m_lines->addItem(m_dateGap);
    m_lines->addWidget(m_date);
    // This divider holds the place in the column, since rescale swaps the current divider for a
    // new one and needs one to find.
    m_divider = new VLDividerWidget(QMargins(0, 9, 0, 9), 2, centre);
    m_lines->addWidget(m_divider);
    auto *figures = new QHBoxLayout;
    for (const auto &[value, caption] : {std::pair{"0", "Deals"}, std::pair{"1", "Projects"}}) {
        auto *pair = new QVBoxLayout;
        pair->setSpacing(0);
        auto *number = centred(centre, QStringLiteral("vlClientCardFigure"), QString::fromLatin1(value));
        auto *title = centred(centre, QStringLiteral("vlClientCardFigureTitle"), QString::fromLatin1(caption));
        pair->addWidget(number);
        pair->addWidget(title);
        figures->addLayout(pair, 1);
        // Kept in a list so that restyle can reach the figures and captions, which have no members
        // of their own.
        m_figures << number << title;
    }
    m_lines->addLayout(figures);
    m_lines->addStretch(1);

    // The tap callback holds its own copy of the uuid and so does not depend on this object.
    const QString uuid = m_uuid;
    // The column is centred in the whole card, however much larger than its own size the cell is.
    auto *card = new VLTapCard(centre, [uuid, open = actions.open] {
        if (open)
            open(uuid);
    });
    outer->addWidget(card);
    m_body = card->tapArea();
    m_body->setObjectName(QStringLiteral("vlClientCardBody"));
    m_menu = vlClientCardMenu(m_uuid, actions, card);
    card->addOverlay(m_menu, Qt::AlignRight | Qt::AlignTop);
    // This has to follow the creation of the column, the divider and the menu, because rescale
    // touches all three.
    rescale();
    VLKitTheme::follow(this, [this] { restyle(); });
}

QStringList VLClientGridCardWidget::shownTexts() const
{
    return {m_name->text(), m_email->text(), m_date->text()};
}

void VLClientGridCardWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The tighter direction wins and 1 is the ceiling, so the card never grows. A card designed
    // for 200 x 250 in a cell of 150 x 250 gets min(1, 0.75, 1) = 0.75.
    const qreal fit = std::min({1.0, qreal(width()) / m_size.width(), qreal(height()) / m_size.height()});
    // Small changes are skipped because each rescale builds a new picture. The comparison is with
    // the last applied scale, so a slow drag still adds up: from 1, a fit of 0.995 is ignored and
    // 0.98 is applied.
    if (std::abs(fit - m_scale) > 0.01) {
        m_scale = fit;
        rescale();
        restyle();
    }
}

void VLClientGridCardWidget::rescale()
{
    // Not a viewer: a tap on the picture opens the profile like the rest of the card.
    auto *picture = new VLProfileImageWidget(m_image64, m_image, m_radius * m_scale, false);
    picture->setObjectName(QStringLiteral("vlClientCardPicture"));
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The first call, from the constructor, finds no picture and inserts one; later calls swap it
    // in place.
    if (m_picture) {
        m_lines->replaceWidget(m_picture, picture);
        // The old picture stays a child until the event loop deletes it, so it is hidden to keep
        // it from showing beside the new one.
        m_picture->hide();
        m_picture->deleteLater();
    } else {
        m_lines->insertWidget(1, picture, 0, Qt::AlignHCenter);
    }
    m_picture = picture;
    // Rounded to whole pixels: at a scale of 0.75 the gap of 15 becomes 11.25 and so 11.
    m_pictureGap->changeSize(1, int(std::round(15 * m_scale)), QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_dateGap->changeSize(1, int(std::round(3 * m_scale)), QSizePolicy::Minimum, QSizePolicy::Fixed);
    const int margin = int(std::round(9 * m_scale));
    auto *divider = new VLDividerWidget(QMargins(0, margin, 0, margin), 2);
    m_lines->replaceWidget(m_divider, divider);
    m_divider->hide();
    m_divider->deleteLater();
    m_divider = divider;
    // The trigger stops shrinking at half size, 25 x 25, so it remains large enough to hit in very
    // small cells.
    m_menu->anchor()->setFixedSize(QSize(50, 50) * std::max(m_scale, 0.5));
    // A layout does not notice changeSize on a spacer it already holds, so it must be told to
    // measure again.
    m_lines->invalidate();
}

void VLClientGridCardWidget::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    auto scaled = [this](const QFont &style) {
        // pixelSize is -1 for a font set in points, and then the point size is scaled instead.
        const qreal size = style.pixelSize() > 0 ? style.pixelSize() : style.pointSizeF();
        // No text goes below 6: a size of 10 at a scale of 0.5 would give 5 and is raised to 6.
        return VLTextStyle::withSize(style, std::max(6.0, size * m_scale));
    };
    VLTextStyle::applyTo(m_name, scaled(VLTextStyle::mobileH4Bold()), palette.lightGreen);
    VLTextStyle::applyTo(m_email, scaled(VLTextStyle::mobileH4Regular()), palette.lightGreen);
    VLTextStyle::applyTo(m_date, scaled(VLTextStyle::mobileH4Regular()), palette.black);
    for (QLabel *figure : std::as_const(m_figures))
        VLTextStyle::applyTo(figure, scaled(VLTextStyle::mobileH4Bold()), palette.black);
}

/*
 * Draws a caption and a figure at their normal font sizes and fits them into the card through one
 * painter scale. The scale comes from the texts' natural size, the optional box size, the fit mode
 * and the present widget size. Cards with a flex factor take the smallest scale found among their
 * row, so a change of value or size in one of them repaints its siblings as well. Nothing is
 * cached: measuring and scaling are done again for each paint.
 */
#include "widgets/cards/vl_card_title_value_widget.h"

#include "theme/vl_text_style.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/vl_default_decorations.h"
#include "widgets/vl_shadow_caster.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kGap = 3;
}

VLCardTitleValueWidget::VLCardTitleValueWidget(std::optional<qreal> height, std::optional<qreal> width, VLBoxFit fit,
                                               const QString &title, const QString &value, int flex, QWidget *parent)
    : QWidget(parent)
    , m_height(height)
    , m_width(width)
    , m_fit(fit)
    , m_title(title)
    , m_value(value)
    , m_flex(std::max(0, flex))
{
    setObjectName(QStringLiteral("vlCardTitleValue"));
    new VLShadowCaster(this, VLDefaultBoxDecorations::shadowGrid({.borderRadius = 10}));
    QSizePolicy policy(m_width ? QSizePolicy::Fixed : QSizePolicy::Preferred,
                       m_height ? QSizePolicy::Fixed : QSizePolicy::Preferred);
    if (m_flex > 0) {
        // An expanding member of its row, sharing the row by its factor.
        policy.setHorizontalPolicy(QSizePolicy::Expanding);
        policy.setHorizontalStretch(m_flex);
    }
    setSizePolicy(policy);
    // With flex the layout decides the card's width, and m_width then serves only for the size
    // hint and the content area that is scaled. A given height is fixed in both cases.
    if (m_width && m_flex == 0)
        setFixedWidth(int(std::round(*m_width)));
    if (m_height)
        setFixedHeight(int(std::round(*m_height)));
    VLKitTheme::follow(this, [this] {
        updateGeometry();
        update();
    });
}

void VLCardTitleValueWidget::setValue(const QString &value)
{
    m_value = value;
    // The new figure may be wider, which changes the size hint where no width was given, and also
    // the scale the row shares.
    updateGeometry();
    updateRow();
}

void VLCardTitleValueWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateRow();
}

// Repaints this card and, if it expands, the expanding cards under the same parent, since their
// shared scale may have changed with it. Cards on other lines are repainted too; contentScale() is
// what tells the lines apart.
void VLCardTitleValueWidget::updateRow()
{
    update();
    if (m_flex == 0 || !parentWidget())
        return;
    for (auto *card : parentWidget()->findChildren<VLCardTitleValueWidget *>(Qt::FindDirectChildrenOnly)) {
        if (card->m_flex > 0)
            card->update();
    }
}

QString VLCardTitleValueWidget::shownTitle() const
{
    return m_flex > 0 ? m_title : VLKitTheme::text(m_title);
}

// Measures the texts unscaled: the wider of the two lines, and both line heights with the gap
// between them.
QSizeF VLCardTitleValueWidget::naturalContentSize() const
{
    const QFontMetricsF caption(VLTextStyle::mobileH3Regular());
    const QFontMetricsF figure(VLTextStyle::mobileH3Bold());
    return QSizeF(std::max(caption.horizontalAdvance(shownTitle()), figure.horizontalAdvance(m_value)),
                  caption.height() + kGap + figure.height());
}

QSize VLCardTitleValueWidget::sizeHint() const
{
    const QSizeF natural = naturalContentSize();
    // A given size is taken as the whole card, padding included, while measured texts get the
    // padding added: texts 80.2 wide on a plain card give 81 + 20 = 101.
    const int w = m_width ? int(std::round(*m_width)) : int(std::ceil(natural.width())) + 2 * padding();
    const int h = m_height ? int(std::round(*m_height)) : int(std::ceil(natural.height())) + 2 * padding();
    return QSize(w, h);
}

QSize VLCardTitleValueWidget::minimumSizeHint() const
{
    // An expanding card may be squeezed to any width because its texts shrink with it, so long
    // texts do not hold the row wide.
    if (m_flex > 0)
        return QSize(0, sizeHint().height());
    return sizeHint();
}

qreal VLCardTitleValueWidget::contentScale() const
{
    // The expanding cards of one row show their texts at one size: the one the card with the least
    // room for its texts can show, never each card at its own.
    if (m_flex == 0 || !parentWidget())
        return ownScale();
    qreal shared = ownScale();
    for (const auto *card :
         parentWidget()->findChildren<const VLCardTitleValueWidget *>(Qt::FindDirectChildrenOnly)) {
        // Cards count as one row when they have the same y. Hidden ones are left out, so a card
        // nobody sees cannot shrink the others. ownScale() is asked here and not contentScale(),
        // which would call back into this card without end.
        if (card != this && card->m_flex > 0 && card->isVisibleTo(parentWidget()) && card->y() == y())
            shared = std::min(shared, card->ownScale());
    }
    return shared;
}

// A plain card given a width of 150 and no height has an area 150 wide and 130 left inside its
// padding. If the height leaves enough room, contain yields 130 / 150, about 0.87.
qreal VLCardTitleValueWidget::ownScale() const
{
    // The content area has the size of the box (or of its texts where the box has no size) and
    // is scaled into the box less its padding.
    const QSizeF natural = naturalContentSize();
    const QSizeF area(m_width ? std::max<qreal>(*m_width, 1.0) : natural.width(),
                      m_height ? std::max<qreal>(*m_height, 1.0) : natural.height());
    // The floor of 1 keeps the scale above zero when the card is smaller than its own padding.
    const QSizeF inner(std::max<qreal>(1.0, width() - 2 * padding()), std::max<qreal>(1.0, height() - 2 * padding()));
    const qreal fitScale = std::min(inner.width() / area.width(), inner.height() / area.height());
    switch (m_fit) {
    // One factor serves both axes, so fill does not distort the texts and gives the same result as
    // contain. Both may enlarge the content beyond 1, which scaleDown does not.
    case VLBoxFit::contain:
    case VLBoxFit::fill:
        return fitScale;
    case VLBoxFit::scaleDown:
        return std::min<qreal>(1.0, fitScale);
    case VLBoxFit::none:
        return 1.0;
    }
    return 1.0;
}

void VLCardTitleValueWidget::paintEvent(QPaintEvent *)
{
    const VLKitPalette palette = VLKitTheme::palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(card, palette.backgroud);

    const qreal scale = contentScale();
    const QSizeF natural = naturalContentSize();
    const QSizeF area(m_width ? *m_width : natural.width(), m_height ? *m_height : natural.height());
    // The clip is set before the painter is moved and scaled, so it stays in widget coordinates
    // and matches the card's outline.
    painter.setClipPath(card);
    // Moving the origin to the card's centre before scaling keeps the content centred at any
    // scale; the content rectangle is laid out around that origin.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(scale, scale);
    const QRectF content(-area.width() / 2.0, -area.height() / 2.0, area.width(), area.height());

    const QFontMetricsF caption(VLTextStyle::mobileH3Regular());
    const QFontMetricsF figure(VLTextStyle::mobileH3Bold());
    const qreal columnHeight = caption.height() + kGap + figure.height();
    qreal y = content.center().y() - columnHeight / 2.0;
    painter.setFont(VLTextStyle::mobileH3Regular());
    painter.setPen(palette.black);
    // The cut is measured in unscaled units against the content area, so a text wider than a given
    // m_width ends in "…" whatever the scale is.
    painter.drawText(QRectF(content.left(), y, content.width(), caption.height()), Qt::AlignCenter,
                     caption.elidedText(shownTitle(), Qt::ElideRight, content.width()));
    y += caption.height() + kGap;
    painter.setFont(VLTextStyle::mobileH3Bold());
    painter.setPen(palette.lightGreen);
    painter.drawText(QRectF(content.left(), y, content.width(), figure.height()), Qt::AlignCenter,
                     figure.elidedText(m_value, Qt::ElideRight, content.width()));
}

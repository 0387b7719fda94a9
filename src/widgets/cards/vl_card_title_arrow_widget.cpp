/*
 * Draws a clickable bar by hand, without child labels: the card first, then the cut title, the
 * chevron and the ripple over them. A left press starts the ripple, while the action hangs on the
 * button's clicked signal, so activation from the keyboard runs it too. The title is kept as given
 * and translated each time it is shown or measured.
 */
#include "widgets/cards/vl_card_title_arrow_widget.h"

#include "theme/vl_icons_svg.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_ink_ripple.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/vl_default_decorations.h"
#include "widgets/vl_shadow_caster.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {
constexpr int kChevron = 14;
}

VLCardTitleArrowWidget::VLCardTitleArrowWidget(const QString &title, std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
    , m_title(title)
    , m_onTap(std::move(onTap))
    , m_ripple(new VLInkRipple(this))
{
    setObjectName(QStringLiteral("vlCardTitleArrow"));
    setFixedHeight(cardHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    new VLShadowCaster(this, VLDefaultBoxDecorations::shadowGrid({.borderRadius = 10}));
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!m_onTap)
            return;
        // The copy keeps the function alive during the call: the action may replace m_onTap
        // through setOnTap() or delete this card, which would otherwise destroy the function while
        // it runs.
        auto action = m_onTap;
        action();
    });
    // The painted title is looked up at every paint, but the accessible name is a stored string
    // and has to be set again.
    VLKitTheme::follow(this, [this] {
        setAccessibleName(shownText());
        update();
    });
}

QString VLCardTitleArrowWidget::shownText() const
{
    return VLKitTheme::text(m_title).toUpper();
}

void VLCardTitleArrowWidget::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
}

QSize VLCardTitleArrowWidget::sizeHint() const
{
    const QFontMetrics metrics(VLTextStyle::mobileH4Bold());
    // Painting takes 16 + 8 + 14 + 16 = 54 beside the text and the hint adds 62, so at the hinted
    // width the title is not cut.
    return QSize(metrics.horizontalAdvance(shownText()) + 32 + kChevron + 16, cardHeight);
}

void VLCardTitleArrowWidget::mousePressEvent(QMouseEvent *event)
{
    QAbstractButton::mousePressEvent(event);
    // QAbstractButton reacts to the left button only, so the ripple is held to the same button.
    if (event->button() == Qt::LeftButton)
        m_ripple->start(event->position());
}

void VLCardTitleArrowWidget::paintEvent(QPaintEvent *)
{
    const VLKitPalette palette = VLKitTheme::palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(card, palette.backgroud);
    painter.setFont(VLTextStyle::mobileH4Bold());
    painter.setPen(palette.black);
    // The right side leaves out the margin, the chevron and a gap of 8, so a long title ends in
    // "…" before it reaches the chevron.
    const QRect textRect = rect().adjusted(16, 0, -(16 + kChevron + 8), 0);
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(VLTextStyle::mobileH4Bold()).elidedText(shownText(), Qt::ElideRight, textRect.width()));
    const QPixmap chevron = VLIconsSVG::render(VLIconsSVG::vlAngleRightIcon, QSize(kChevron, kChevron),
                                               palette.lightGreen, devicePixelRatioF());
    if (!chevron.isNull())
        painter.drawPixmap(QPointF(width() - 16 - kChevron, (height() - kChevron) / 2.0), chevron);
    m_ripple->paint(&painter, card, palette.black);
}

/*
 * Opens a menu beside an anchor widget by laying a layer over the whole window. A left click makes
 * showMenu() create the layer, which builds the item cards from the owner's list, places the box
 * and arrow, and follows the window's size. Pressing outside the box or tapping an item leads to
 * hideMenu(), which forgets the layer at once and deletes it later. A non-null m_layer is what
 * marks the menu as shown.
 */
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"

#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/icons/vl_icons_svg_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/vl_decorated_box.h"
#include "widgets/vl_default_decorations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The menu box: its card with room for the shadow, and the shadows of its item cards, which a
// child widget could not draw beyond its own edges.
class VLPopUpMenuBox : public VLDecoratedBox {
public:
    using VLDecoratedBox::VLDecoratedBox;
    QList<QWidget *> itemCards;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The box's own card is painted first and the item shadows over it. Qt paints children
        // after their parent, so each item card then covers the middle of its shadow. A card may
        // be nested in a tap widget, hence the mapping to box coordinates.
        VLDecoratedBox::paintEvent(event);
        QPainter painter(this);
        VLBoxDecoration shadow = VLDefaultBoxDecorations::shadowGrid({.borderRadius = 10});
        for (QWidget *card : itemCards) {
            if (card->isVisible())
                shadow.paint(&painter, QRectF(card->mapTo(this, QPoint(0, 0)), card->size()));
        }
    }
};

} // namespace

// The layer over the whole window while the menu is shown: the dim, the arrow and the menu box.
class VLPopUpMenuLayer : public QWidget {
public:
    VLPopUpMenuLayer(VLPopUpDialogWidget *owner, QWidget *window)
        : QWidget(window)
        , m_owner(owner)
    {
        setObjectName(QStringLiteral("vlPopupMenuLayer"));
        setAttribute(Qt::WA_NoMousePropagation);
        // No layout of the window manages the layer, so it watches the window's resizes itself to
        // keep covering it.
        window->installEventFilter(this);
        m_box = new VLPopUpMenuBox(this);
        m_box->setReserveShadowSpace(true);
        m_box->setObjectName(QStringLiteral("vlPopupMenu"));
        auto *column = new QVBoxLayout(m_box);
        column->setContentsMargins(10, 10, 10, 10);
        column->setSpacing(VLPopUpDialogWidget::itemGap);
        int index = 0;
        for (const VLPopupMenuItemModel &item : owner->items())
            column->addWidget(makeItem(item, index++), 0, Qt::AlignHCenter);
        VLKitTheme::follow(this, [this] { restyle(); });
        // The layer takes its size first, because place() fits the menu to it.
        setGeometry(window->rect());
        place();
    }

    // The menu's card (without the room kept around it for its shadow).
    QWidget *box() const { return m_box; }
    QRect boxRect() const
    {
        // isHidden() reflects the explicit hide in place(), while isVisible() would also be false
        // before the layer itself is shown.
        return m_box->isHidden() ? QRect() : m_box->boxRect().toRect().translated(m_box->pos());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Plain black in both looks: the dark look's text colour would lighten the page.
        QColor dim(Qt::black);
        dim.setAlphaF(0.3f);
        painter.fillRect(rect(), dim);
        if (m_owner->items().isEmpty())
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(VLKitTheme::palette().backgroud);
        painter.drawPath(m_arrow);
    }

    // A press outside the menu hides it.
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        // Without items boxRect() is empty and contains no point, so a press anywhere closes the
        // layer.
        if (!boxRect().contains(event->position().toPoint()))
            m_owner->hideMenu();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            // The window already has its new size when this event arrives. The event is not
            // consumed, so the window still handles it.
            setGeometry(parentWidget()->rect());
            place();
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    QWidget *makeItem(const VLPopupMenuItemModel &item, int index)
    {
        auto *card = new VLDecoratedBox;
        card->setObjectName(QStringLiteral("vlPopupMenuItemCard"));
        m_box->itemCards.append(card);
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(8, 6, 8, 6);
        row->setSpacing(6);
        auto *icon = new VLIconSVGWidget(item.icon, 15, item.iconColor.resolve(), card);
        auto *text = new QLabel(card);
        text->setTextFormat(Qt::PlainText);
        row->addWidget(icon);
        row->addWidget(text);
        // The look is set in a stored closure with its own copy of the item, so that restyle() can
        // repeat it.
        m_restylers.append([card, icon, text, item] {
            // The shadow is painted by the menu box behind the card.
            VLBoxDecoration fill;
            fill.color = VLKitTheme::palette().backgroud;
            fill.borderRadius = 10;
            card->setDecoration(fill);
            icon->setColor(item.iconColor.resolve());
            text->setText(VLKitTheme::text(item.text));
            VLTextStyle::applyTo(text, VLTextStyle::mobileH4Bold(), item.textColor.resolve());
        });
        QPointer<VLPopUpDialogWidget> owner(m_owner);
        auto action = item.action;
        // hideMenu() schedules the layer's deletion instead of doing it at once, so this tap
        // widget still exists when the action starts.
        auto *tap = new VLTapWidget(card, [owner, action] {
            // Hide first: the action may open a dialog or leave the page.
            if (owner)
                owner->hideMenu();
            if (action)
                action();
        });
        tap->setObjectName(QStringLiteral("vlPopupMenuItem_%1").arg(index));
        return tap;
    }

    void restyle()
    {
        VLBoxDecoration decoration;
        if (!m_owner->items().isEmpty())
            decoration = VLDefaultBoxDecorations::shadowGrid({.borderRadius = 10, .color = VLKitTheme::palette().backgroud});
        m_box->setDecoration(decoration);
        for (const auto &restyleItem : m_restylers)
            restyleItem();
        update();
    }

    // Below the anchor when the menu fits there, otherwise above it; horizontally centred on the
    // anchor and kept inside the window.
    void place()
    {
        QWidget *anchor = m_owner->anchor();
        if (m_owner->items().isEmpty() || !anchor) {
            m_box->setGeometry(0, 0, 0, 0);
            m_box->hide();
            m_arrow = QPainterPath();
            return;
        }
        const QRect anchorRect(anchor->mapTo(parentWidget(), QPoint(0, 0)), anchor->size());
        const QMargins room = m_box->contentsMargins();
        // As wide as its owner asks, or as its widest entry needs where a longer language's text
        // would not fit; never wider than the window.
        const int needed = m_box->layout()->totalSizeHint().width() - room.left() - room.right();
        // In a window 360 wide, an owner's width of 200 and entries needing 240 give 240; the
        // upper limit is 360 - 10 = 350.
        const int width = std::min(std::max(int(std::round(m_ownerWidth())), needed),
                                   std::max(0, this->width() - 2 * VLPopUpDialogWidget::spacing));
        const int outerWidth = width + room.left() + room.right();
        const int height = (m_box->layout()->hasHeightForWidth() ? m_box->layout()->totalHeightForWidth(outerWidth)
                                                                 : m_box->layout()->totalSizeHint().height())
                           - room.top() - room.bottom();
        const int gap = VLPopUpDialogWidget::spacing + VLPopUpDialogWidget::arrowSize;
        // With a window 800 high, an anchor from 700 to 739 and a menu of 120, 739 + 15 + 120
        // passes 800 while 700 - 15 - 120 = 565 fits, so the menu goes above. When neither side
        // has room it goes below.
        const bool below = anchorRect.bottom() + gap + height <= this->height() || anchorRect.top() - gap - height < 0;
        int x = anchorRect.center().x() - width / 2;
        // In a window 360 wide, a menu of 200 centred on 330 would start at 230 and is moved to
        // 360 - 200 - 5 = 155. The qMax keeps the upper bound from dropping under the lower one in
        // a very narrow window.
        x = qBound(VLPopUpDialogWidget::spacing, x, qMax(VLPopUpDialogWidget::spacing,
                                                          this->width() - width - VLPopUpDialogWidget::spacing));
        const int y = below ? anchorRect.bottom() + 1 + gap : anchorRect.top() - gap - height;
        // The position and size so far describe the visible card; the widget is larger by the
        // shadow room.
        m_box->setGeometry(QRect(x, y, width, height).marginsAdded(room));
        m_box->show();

        // The arrow follows the anchor even when the card was shifted, but stops 12 short of the
        // card's sides, so its base of 10 to each side stays on the card.
        const qreal ax = qBound<qreal>(x + 12, anchorRect.center().x(), x + width - 12);
        const qreal a = VLPopUpDialogWidget::arrowSize;
        m_arrow = QPainterPath();
        if (below) {
            const qreal tip = anchorRect.bottom() + 1 + VLPopUpDialogWidget::spacing;
            m_arrow.moveTo(ax, tip);
            // The base reaches one pixel into the card so that no gap shows: the card starts at
            // anchorRect.bottom() + 16 and the base lies at + 17.
            m_arrow.lineTo(ax + a, tip + a + 1);
            m_arrow.lineTo(ax - a, tip + a + 1);
        } else {
            const qreal tip = anchorRect.top() - VLPopUpDialogWidget::spacing;
            m_arrow.moveTo(ax, tip);
            m_arrow.lineTo(ax + a, tip - a - 1);
            m_arrow.lineTo(ax - a, tip - a - 1);
        }
        m_arrow.closeSubpath();
    }

    // Reads the width that the owner's constructor stored as a dynamic property, m_width being
    // private there.
    qreal m_ownerWidth() const { return m_owner->property("vlMenuWidth").toReal(); }

    VLPopUpDialogWidget *m_owner;
    VLPopUpMenuBox *m_box;
    QPainterPath m_arrow;
    QList<std::function<void()>> m_restylers;
};

VLPopUpDialogWidget::VLPopUpDialogWidget(QWidget *anchor, qreal width, QList<VLPopupMenuItemModel> items,
                                         QWidget *parent)
    : QWidget(parent)
    , m_anchor(anchor)
    , m_width(width)
    , m_items(std::move(items))
{
    setObjectName(QStringLiteral("vlPopUpDialog"));
    setProperty("vlMenuWidth", m_width);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_anchor)
        layout->addWidget(m_anchor);
    setCursor(Qt::PointingHandCursor);
}

// The layer is a child of the window, not of this widget, so it has to be deleted here. If the
// window destroyed it first, the guarded pointer is null.
VLPopUpDialogWidget::~VLPopUpDialogWidget()
{
    // The controller is released with the widget.
    delete m_layer;
}

void VLPopUpDialogWidget::showMenu()
{
    if (m_layer)
        return;
    QWidget *top = window();
    // The layer needs a window around this widget; a widget that is its own window gets no menu.
    if (!top || top == this)
        return;
    m_layer = new VLPopUpMenuLayer(this, top);
    m_layer->show();
    m_layer->raise();
    emit menuShownChanged(true);
}

void VLPopUpDialogWidget::hideMenu()
{
    if (!m_layer)
        return;
    VLPopUpMenuLayer *layer = m_layer;
    // Cleared before the signal, so receivers already find the menu hidden and can show it again.
    // Deletion is deferred because the call can come from the layer's own press handler or one of
    // its items.
    m_layer = nullptr;
    layer->hide();
    layer->deleteLater();
    emit menuShownChanged(false);
}

bool VLPopUpDialogWidget::isMenuShown() const
{
    return m_layer != nullptr;
}

QRect VLPopUpDialogWidget::menuRect() const
{
    return m_layer ? m_layer->boxRect() : QRect();
}

QWidget *VLPopUpDialogWidget::menuBox() const
{
    return m_layer ? m_layer->box() : nullptr;
}

void VLPopUpDialogWidget::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

// A tap on the anchor (press and release inside it) opens the menu.
void VLPopUpDialogWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tapped = m_pressed && rect().contains(event->position().toPoint());
    // Cleared on each release, so a release without its own left press does not count as a tap.
    m_pressed = false;
    event->accept();
    if (tapped)
        showMenu();
}

/*
 * Supplies the pieces user cards are put together from: a role badge that paints itself, a
 * three-dot anchor with its menu, a shadowed panel, and helpers for roles and dates. The badge
 * turns its role uuid into a name through VLTabletUserCardWidget::roleNameOf, and does so anew
 * when the theme or the shown roles change. Its size hint, its text cut and its painting all use
 * the same scale factor, so a change to one has to be carried to the others.
 */
#include "widgets/cards/users/vl_user_card_parts.h"

#include "controllers/roles/vl_roles_controller.h"
#include "models/vl_user_model.h"
#include "platform/vl_registry.h"
#include "repositories/others/vl_format_date.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_text_style.h"
#include "widgets/cards/users/vl_tablet_user_card_widget.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/vl_decorated_box.h"
#include "widgets/vl_default_decorations.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>

namespace {

// Three dots one above the other in the top-right corner of the anchor.
class VLVerticalEllipsis : public QWidget {
public:
    explicit VLVerticalEllipsis(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("vlUserCardMenuIcon"));
        setFixedSize(VLUserCardParts::menuSide, VLUserCardParts::menuSide);
        VLKitTheme::follow(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(VLKitTheme::palette().midGrey);
        // With a side of 50 the dots are centred at x = 36 and at y = 12, 18 and 24, each 4
        // across.
        const qreal x = width() - 14;
        for (int i = 0; i < 3; ++i)
            painter.drawEllipse(QPointF(x, 12 + i * 6), 2, 2);
    }
};

} // namespace

VLUserRoleBadge::VLUserRoleBadge(std::optional<QString> roleUuid, qreal fontSize, QWidget *parent)
    : VLElidedLabel(parent)
    , m_roleUuid(std::move(roleUuid))
    , m_fontSize(fontSize)
{
    setObjectName(QStringLiteral("vlUserRoleBadge"));
    setContentsMargins(6, 2, 6, 2);
    // A tap on the badge is a tap on the card below it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    VLKitTheme::follow(this, [this] { restyle(); });
    // followRoles calls restyle at once, so the badge has its text, size and visibility by the end
    // of the constructor.
    VLUserCardParts::followRoles(this, [this] { restyle(); });
}

void VLUserRoleBadge::setFontSize(qreal fontSize)
{
    if (qFuzzyCompare(m_fontSize, fontSize))
        return;
    m_fontSize = fontSize;
    restyle();
}

// The font and text stay as they are, so no restyle is needed. updateGeometry tells a parent
// layout about the new hint, while adjustSize serves a badge that sits in no layout, as on the
// grid card.
void VLUserRoleBadge::setScale(qreal scale)
{
    if (qFuzzyCompare(m_scale, scale))
        return;
    m_scale = scale;
    updateGeometry();
    adjustSize();
    update();
}

QSize VLUserRoleBadge::sizeHint() const
{
    // Asks QLabel directly for the unscaled size of the whole text. For example, 61 x 19 at a
    // scale of 0.5 becomes 30 x 9.
    const QSizeF own = QLabel::sizeHint();
    // Rounded down: the shrunk badge never reaches further than its own size would.
    return QSize(int(std::floor(own.width() * m_scale)), int(std::floor(own.height() * m_scale)));
}

void VLUserRoleBadge::restyle()
{
    // Stored data: the name is never translated.
    const QString name = VLTabletUserCardWidget::roleNameOf(m_roleUuid);
    VLTextStyle::applyTo(this, VLTextStyle::withSize(VLTextStyle::mobileH4Bold(), m_fontSize),
                         VLKitTheme::palette().backgroud);
    setText(name);
    setVisible(!name.isEmpty());
    // Comes last because the hint it reads depends on both the font and the text set above. The
    // resize still respects a maximum width set by the card, so a longer name does not push past
    // it.
    adjustSize();
}

QString VLUserRoleBadge::shownText() const
{
    // Its whole width shows the whole name, however its shrunk size was rounded.
    if (width() >= sizeHint().width())
        return text();
    // The width goes back to unscaled units before the margins come off, since the font is
    // unscaled too: 40 wide at a scale of 0.5 gives 80 - 6 - 6 = 68 for the text.
    const QMargins margins = contentsMargins();
    return cutTo(width() / m_scale - margins.left() - margins.right());
}

void VLUserRoleBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on the drawing is in unscaled units, which is why `own` divides by the scale: a
    // badge of 40 x 10 at 0.5 is painted as 80 x 20 and the painter shrinks it.
    painter.scale(m_scale, m_scale);
    const QRectF own(0, 0, width() / m_scale, height() / m_scale);
    QPainterPath box;
    box.addRoundedRect(own, 5, 5);
    painter.fillPath(box, VLKitTheme::palette().lightGreen);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(own.marginsRemoved(QMarginsF(contentsMargins())), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

QString VLUserCardParts::lastChange(const VLUserModel &user)
{
    return VLFormatDate::formatDateWithHours(user.synchronized_in);
}

// Passing `widget` as the context object ends the connection when the widget is destroyed, so the
// callback may capture it by pointer. With no roles controller registered, `restyle` runs just
// this once.
void VLUserCardParts::followRoles(QWidget *widget, std::function<void()> restyle)
{
    if (VLRolesController *roles = VLRegistry::instance().tryFind<VLRolesController>())
        QObject::connect(roles, &VLListControllerBase::shownChanged, widget, restyle);
    restyle();
}

VLPopUpDialogWidget *VLUserCardParts::makeMenu(const QString &uuid, const VLUserCardActions &actions, QWidget *parent)
{
    // Copied because the menu's lambdas outlive the `actions` reference. Each callback is tested
    // at the moment of the tap, so an empty one leaves its entry in the menu but without effect.
    const auto edit = actions.edit;
    const auto remove = actions.remove;
    QList<VLPopupMenuItemModel> items{
        VLPopupMenuItemModel{QStringLiteral("Edit User"), VLIconsSVG::vlPencilIcon, VLPaletteRole::blue,
                             VLPaletteRole::blue,
                             [uuid, edit] {
                                 if (edit)
                                     edit(uuid);
                             }},
        VLPopupMenuItemModel{QStringLiteral("Delete User"), VLIconsSVG::vlTrashIcon, VLPaletteRole::red,
                             VLPaletteRole::red,
                             [uuid, remove] {
                                 if (remove)
                                     remove(uuid);
                             }},
    };
    auto *menu = new VLPopUpDialogWidget(new VLVerticalEllipsis, 152, items, parent);
    menu->setObjectName(QStringLiteral("vlUserCardMenu"));
    // Fixes the width at once, without waiting for a layout; the cards' placeParts subtract it
    // from their own width.
    menu->setFixedSize(menuSide, menuSide);
    return menu;
}

VLDecoratedBox *VLUserCardParts::makePanel(qreal radius, QWidget *parent)
{
    auto *panel = new VLDecoratedBox(parent);
    panel->setObjectName(QStringLiteral("vlUserCardPanel"));
    // The palette is read inside the callback, so a theme change gives the panel the new colour,
    // while the radius keeps its captured value.
    VLKitTheme::follow(panel, [panel, radius] {
        panel->setDecoration(
            VLDefaultBoxDecorations::shadowGrid({.borderRadius = radius, .color = VLKitTheme::palette().backgroud}));
    });
    return panel;
}

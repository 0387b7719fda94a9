#include "widgets/cards/employees/vl_employee_grid_card_widget.h"

#include "controllers/roles/vl_roles_controller.h"
#include "models/vl_user_model.h"
#include "platform/vl_registry.h"
#include "repositories/others/vl_format_uuid.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/cards/users/vl_tablet_user_card_widget.h"
#include "widgets/cards/vl_tap_card.h"
#include "widgets/cards/vl_card_scale.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/text/vl_elided_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QLabel *oneLine(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(1);
    label->setText(text);
    return label;
}

// The role's name on a rounded patch of the accent colour, cut with "…" where the row leaves it
// less than its width. Painted by the label itself: a style sheet per card was most of the cost
// of building a screenful of cards.
class VLRoleBadge final : public VLElidedLabel {
public:
    explicit VLRoleBadge(QWidget *parent)
        : VLElidedLabel(parent)
    {
    }

    void setLook(const QColor &fill, const QColor &text, const QFont &font, int radius, QMargins padding)
    {
        m_fill = fill;
        m_radius = radius;
        VLTextStyle::applyTo(this, font, text);
        setContentsMargins(padding);
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_fill);
            painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
        }
        VLElidedLabel::paintEvent(event);
    }

private:
    QColor m_fill;
    int m_radius = 0;
};

// Cut to the card's inner width: the labels take their own width only after the card's layout ran.
void elide(QLabel *label, const QString &full, int innerWidth)
{
    label->setText(label->fontMetrics().elidedText(full, Qt::ElideRight, std::max(10, innerWidth)));
}

} // namespace

VLEmployeeGridCardWidget::VLEmployeeGridCardWidget(const VLUserModel &user, int width, int height,
                                                   qreal avatarRadius, Action onOpen, Action onEdit, QWidget *parent,
                                                   const QString &editText)
    : QWidget(parent)
    , m_uuid(user.uuid)
    , m_roleUuid(user.role_uuid)
    , m_size(width, height)
    , m_avatarRadius(avatarRadius)
{
    setObjectName(QStringLiteral("vlEmployeeGridCard"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The top row stands over the centre area, which takes the whole card: the avatar and the
    // names are centred in the card, with no band kept free under the badge.
    auto *centreBox = new QWidget;
    auto *centreColumn = new QVBoxLayout(centreBox);
    m_centreColumn = centreColumn;
    m_avatar = new VLProfileImageWidget(user.image_64, user.image, avatarRadius, false, centreBox);
    m_avatar->setObjectName(QStringLiteral("vlEmployeeAvatar"));
    centreColumn->addStretch(1);
    centreColumn->addWidget(m_avatar, 0, Qt::AlignHCenter);
    m_number = oneLine(centreBox, QStringLiteral("vlEmployeeNumber"), VLFormatUUID::formatEmployeeUUID(user.uuid));
    m_name = oneLine(centreBox, QStringLiteral("vlEmployeeName"), user.name);
    m_number->setProperty("fullText", m_number->text());
    m_name->setProperty("fullText", user.name);
    centreColumn->addWidget(m_number);
    centreColumn->addWidget(m_name);
    centreColumn->addStretch(1);
    const QString uuid = m_uuid;
    auto *card = new VLTapCard(centreBox, [uuid, onOpen] {
        if (onOpen)
            onOpen(uuid);
    });
    outer->addWidget(card);
    m_centre = card->tapArea();
    m_centre->setObjectName(QStringLiteral("vlEmployeeCardCentre"));

    m_top = new QHBoxLayout;
    m_role = new VLRoleBadge(card);
    m_role->setObjectName(QStringLiteral("vlEmployeeRoleBadge"));
    // A tap on the badge is a tap on the card below it.
    m_role->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_top->addWidget(m_role, 0, Qt::AlignLeft | Qt::AlignTop);
    m_top->addStretch(1);
    m_dots = new QLabel(QStringLiteral("\u22EE"));
    m_dots->setAlignment(Qt::AlignCenter);
    VLPopupMenuItemModel edit;
    edit.text = editText;
    edit.icon = VLIconsSVG::vlPencilIcon;
    edit.textColor = VLPaletteRole::blue;
    edit.iconColor = VLPaletteRole::blue;
    edit.action = [uuid, onEdit] {
        if (onEdit)
            onEdit(uuid);
    };
    m_menu = new VLPopUpDialogWidget(m_dots, 155, {edit}, card);
    m_menu->setObjectName(QStringLiteral("vlEmployeeCardMenu"));
    m_top->addWidget(m_menu, 0, Qt::AlignRight | Qt::AlignTop);
    card->addOverlay(m_top, Qt::AlignTop);

    if (VLRolesController *roles = VLRegistry::instance().tryFind<VLRolesController>())
        connect(roles, &VLListControllerBase::shownChanged, this, [this] { refreshRole(); });
    refreshRole();
    VLKitTheme::follow(this, [this] { restyle(); });
}

QSize VLEmployeeGridCardWidget::sizeHint() const
{
    return m_size;
}

void VLEmployeeGridCardWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The card is laid out for its own size; a smaller cell shrinks all of it alike, so the badge
    // stays clear of the avatar however narrow the grid gets.
    const qreal scale = std::min<qreal>(VLCardScale::fit(m_size.width(), m_size.height(), width(), height()), 1);
    if (!qFuzzyCompare(scale, m_scale)) {
        m_scale = scale;
        restyle();
        return;
    }
    const int inner = width() - 2 * scaled(12);
    elide(m_number, shownNumber(), inner);
    elide(m_name, shownName(), inner);
}

int VLEmployeeGridCardWidget::scaled(int length) const
{
    return VLCardScale::length(length, m_scale);
}

QString VLEmployeeGridCardWidget::shownNumber() const
{
    return m_number->property("fullText").toString();
}

QString VLEmployeeGridCardWidget::shownName() const
{
    return m_name->property("fullText").toString();
}

QString VLEmployeeGridCardWidget::shownRole() const
{
    return m_role->isVisibleTo(this) ? m_role->text() : QString();
}

void VLEmployeeGridCardWidget::refreshRole()
{
    const QString name = VLTabletUserCardWidget::roleNameOf(m_roleUuid);
    m_role->setText(name);
    m_role->setVisible(!name.isEmpty());
}

void VLEmployeeGridCardWidget::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    VLTextStyle::applyTo(m_number, VLCardScale::font(VLTextStyle::mobileH3Regular(), m_scale), palette.black);
    VLTextStyle::applyTo(m_name, VLCardScale::font(VLTextStyle::mobileH3Bold(), m_scale), palette.black);
    VLTextStyle::applyTo(m_dots, VLCardScale::font(VLTextStyle::mobileH1Bold(), m_scale), palette.black);
    // A 24 square unless the font's line is taller: the glyph is never cut.
    const int dots = std::max(1, scaled(24));
    m_dots->setFixedSize(QSize(dots, dots).expandedTo(m_dots->fontMetrics().size(0, m_dots->text())));
    static_cast<VLRoleBadge *>(m_role)->setLook(palette.lightGreen, palette.backgroud,
                                                VLCardScale::font(VLTextStyle::smallTextBold(), m_scale), scaled(6),
                                                QMargins(scaled(6), scaled(2), scaled(6), scaled(2)));
    m_top->setContentsMargins(scaled(10), scaled(8), scaled(10), 0);
    m_centreColumn->setContentsMargins(scaled(10), scaled(8), scaled(10), scaled(10));
    m_centreColumn->setSpacing(scaled(6));
    const int side = std::max(2, int(std::round(2 * m_avatarRadius * m_scale)));
    m_avatar->setFixedSize(side, side);
    const int inner = width() - 2 * scaled(12);
    elide(m_number, shownNumber(), inner);
    elide(m_name, shownName(), inner);
}

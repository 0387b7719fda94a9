/*
 * Builds a customer's card as a frame with one centred column, then lays a three-dot menu over it
 * outside that layout. The constructor creates the children and hands tap and menu entries their
 * own copies of the uuid and the action. Sizes are kept apart from colours: resizeEvent works out
 * m_scale and applyScale turns it into fonts, margins and the menu's position, while the theme
 * callback sets colours and the e-mail text. applyScale touches nearly every child, so it may run
 * only once all of them exist.
 */
#include "widgets/cards/customers/vl_customer_grid_card_widget.h"

#include "models/vl_customer_name.h"
#include "repositories/others/vl_format_date.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_text_style.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/cards/vl_card_frame.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/text/vl_auto_size_text.h"
#include "widgets/vl_divider_widget.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMenuArea = 50;

// The vertical three dots that open the card's menu, 16 high in mid grey, centred in its area.
class VLMoreDots : public QWidget {
public:
    explicit VLMoreDots(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setMinimumSize(16, 16);
        setCursor(Qt::PointingHandCursor);
    }
    // The preferred size is the full menu area, while the 16 x 16 minimum lets applyScale make the
    // trigger smaller than that.
    QSize sizeHint() const override { return QSize(kMenuArea, kMenuArea); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(VLKitTheme::palette().midGrey);
        const QPointF centre = QRectF(rect()).center();
        // Offsets of -5.5, 0 and 5.5 with a radius of 1.8 span 2 * 5.5 + 2 * 1.8 = 14.6, which
        // fits the minimum height of 16.
        for (int i = -1; i <= 1; ++i)
            painter.drawEllipse(centre + QPointF(0, i * 5.5), 1.8, 1.8);
    }
};

} // namespace

// The base starts with no child and no tap action; setChild and setOnTap supply them below. The
// design size is cut to whole pixels, so a width of 180.7 is kept as 180, and later scales are
// measured against that.
VLCustomerGridCardWidget::VLCustomerGridCardWidget(const VLCustomerModel &customer, qreal cardWidth, qreal cardHeight,
                                                   qreal avatarRadius, VLCustomerCardActions actions, QWidget *parent)
    : VLTapWidget(nullptr, {}, parent)
    , m_uuid(customer.uuid)
    , m_size(int(cardWidth), int(cardHeight))
    , m_avatarRadius(avatarRadius)
{
    setObjectName(QStringLiteral("vlCustomerGridCard"));
    auto *card = new VLCardFrame(nullptr, 10, VLCardFrame::Shadow::Card);
    auto *column = new QVBoxLayout(card);
    m_column = column;
    column->setSpacing(0);

    m_picture = new VLProfileImageWidget(customer.image_64, customer.image, avatarRadius, false, card);
    m_name = new VLAutoSizeText(getCustomerName(customer), card);
    m_name->setObjectName(QStringLiteral("vlCustomerCardName"));
    m_name->setMaxLines(1);
    m_email = new VLAutoSizeText(card);
    m_email->setObjectName(QStringLiteral("vlCustomerCardEmail"));
    m_email->setMaxLines(1);
    // A customer without any e-mail says so; an e-mail entry without an address shows nothing.
    m_emailIsKey = customer.customer_email.empty();
    // front() is reached only when the list is not empty. The text is kept untranslated, because
    // the theme callback decides from m_emailIsKey whether to translate it.
    m_emailText =
        m_emailIsKey ? QStringLiteral("empty email") : customer.customer_email.front().email.value_or(QString());
    m_rule = new VLDividerWidget(QMargins(), ruleThickness, card);
    m_rule->setColor(VLPaletteRole::lightGrey);
    m_stamp = new VLAutoSizeText(VLFormatDate::formatDateWithHours(customer.synchronized_in), card);
    m_stamp->setObjectName(QStringLiteral("vlCustomerCardStamp"));
    m_stamp->setMaxLines(1);

    // Equal stretches around each item share out the spare height evenly; the column's own spacing
    // is 0, so they make up all the gaps.
    column->addStretch(1);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(m_name);
    column->addStretch(1);
    column->addWidget(m_email);
    column->addStretch(1);
    column->addWidget(m_rule);
    column->addStretch(1);
    column->addWidget(m_stamp);
    column->addStretch(1);
    setChild(card);

    // The actions capture this copy instead of the card, so they read none of its members when
    // they run. An action left empty is skipped.
    const QString uuid = m_uuid;
    QList<VLPopupMenuItemModel> items;
    items << VLPopupMenuItemModel{QStringLiteral("Edit Customer"), VLIconsSVG::vlPencilIcon, VLPaletteRole::blue,
                                  VLPaletteRole::blue, [uuid, edit = actions.edit] {
                                      if (edit)
                                          edit(uuid);
                                  }};
    items << VLPopupMenuItemModel{QStringLiteral("Delete Customer"), VLIconsSVG::vlTrashIcon, VLPaletteRole::red,
                                  VLPaletteRole::red, [uuid, remove = actions.remove] {
                                      if (remove)
                                          remove(uuid);
                                  }};
    // Its parent is the card widget itself and no layout holds it, so applyScale has to place it
    // by hand.
    m_menu = new VLPopUpDialogWidget(new VLMoreDots, 156, items, this);
    m_menu->setObjectName(QStringLiteral("vlCustomerCardMenu"));
    m_menu->raise();
    setOnTap([uuid, open = actions.open] {
        if (open)
            open(uuid);
    });

    // Gives the children their design sizes at scale 1, before any resize arrives. It must follow
    // the creation of m_menu, which it moves.
    applyScale();
    VLKitTheme::follow(this, [this] {
        const VLKitPalette palette = VLKitTheme::palette();
        m_name->setColor(palette.lightGreen);
        m_email->setColor(palette.midGrey);
        // Only the placeholder goes through translation; a real address is shown exactly as
        // stored.
        m_email->setText(m_emailIsKey ? VLKitTheme::text(m_emailText) : m_emailText);
        m_stamp->setColor(palette.black);
    });
}

// Recomputes each length from its design value and m_scale, never from the current size, so
// repeated resizes do not add up rounding errors.
void VLCustomerGridCardWidget::applyScale()
{
    // Fonts stop shrinking at 6: a design size of 16 gives 8 at scale 0.5, but at 0.3 the 4.8
    // becomes 6.
    const auto sized = [this](const QFont &style, qreal size) {
        return VLTextStyle::withSize(style, std::max<qreal>(6, size * m_scale));
    };
    const int side = std::max(8, int(std::round(2 * m_avatarRadius * m_scale)));
    m_picture->setFixedSize(side, side);
    const int margin = int(std::round(10 * m_scale));
    m_column->setContentsMargins(margin, margin, margin, margin);
    const QFont name = sized(VLTextStyle::mobileH2Bold(), 16);
    m_name->setTextFont(name);
    // pixelSize() is -1 for a font set in points, hence the fallback. A minimum equal to the
    // font's own size leaves no range to shrink in, unlike the stamp below, whose minimum is 6.
    m_name->setMinFontSize(name.pixelSize() > 0 ? name.pixelSize() : name.pointSizeF());
    const QFont email = sized(VLTextStyle::mobileH4Regular(), 14);
    m_email->setTextFont(email);
    m_email->setMinFontSize(email.pixelSize() > 0 ? email.pixelSize() : email.pointSizeF());
    m_rule->setThickness(ruleThickness * m_scale);
    m_stamp->setTextFont(sized(VLTextStyle::smallText(), 12));
    m_stamp->setMinFontSize(6);
    // At scale 0.75 the area is 37.5, rounded to 38; below about 0.48 it stays at 24, so the
    // trigger remains large enough to hit.
    const int menu = std::max(24, int(std::round(kMenuArea * m_scale)));
    m_menu->setGeometry(width() - menu, 0, menu, menu);
    m_menu->raise();
}

QString VLCustomerGridCardWidget::shownName() const
{
    return m_name->text();
}

QString VLCustomerGridCardWidget::shownEmail() const
{
    return m_email->text();
}

QString VLCustomerGridCardWidget::shownStamp() const
{
    return m_stamp->text();
}

QSize VLCustomerGridCardWidget::sizeHint() const
{
    return m_size;
}

void VLCustomerGridCardWidget::resizeEvent(QResizeEvent *event)
{
    VLTapWidget::resizeEvent(event);
    // Uniformly, by the side that is shorter than the design.
    m_scale = std::min(qreal(width()) / m_size.width(), qreal(height()) / m_size.height());
    // A cell with no width or height gives 0; the design scale is used until a real size comes.
    if (m_scale <= 0)
        m_scale = 1;
    applyScale();
}

/*
 * Shows a round avatar that acts as a button. The constructor discards unusable picture sources
 * and asks for the image, which is either there at once or delivered later through a callback that
 * repaints. Whether a source is left, not whether the image has arrived, decides both what is
 * painted and what a tap does: with one the viewer opens, without one the change-photo action
 * runs. A base64 or web picture also gets a pencil badge with a menu to change or delete it.
 */
#include "widgets/avatar/vl_circle_avatar_profile.h"

#include "theme/vl_icons_svg.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_ink_ripple.h"
#include "widgets/dialogs/vl_dialog_view_image.h"
#include "widgets/dialogs/vl_picture_viewer.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/images/vl_network_image_cache.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

// Side of the badge in logical pixels. The badge, the menu widget around it and the placing in
// resizeEvent() all rely on this one value.
constexpr int kBadge = 26;

// The round pencil badge: the surface colour, raised (elevation 2), the pencil in the foreground
// colour at size 16.
class VLAvatarBadge : public QWidget {
public:
    explicit VLAvatarBadge(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setFixedSize(kBadge, kBadge);
        setCursor(Qt::PointingHandCursor);
        // A soft shadow one pixel below gives the raised look; its alpha of 0x3D is 61 of 255,
        // about a quarter black. The widget owns the effect.
        auto *effect = new QGraphicsDropShadowEffect(this);
        effect->setColor(QColor(0, 0, 0, 0x3D));
        effect->setOffset(0, 1);
        effect->setBlurRadius(5);
        setGraphicsEffect(effect);
    }

protected:
    // Palette and pencil are fetched at each paint, so a repaint is enough to take on new colours.
    // The 16 pixel pencil sits (26 - 16) / 2 = 5 pixels from each edge; without a pixmap the plain
    // disc remains.
    void paintEvent(QPaintEvent *) override
    {
        const VLKitPalette palette = VLKitTheme::palette();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.backgroud);
        painter.drawEllipse(QRectF(rect()));
        const QPixmap pencil = VLIconsSVG::render(VLIconsSVG::vlPencilIcon, QSize(16, 16), palette.black,
                                                  devicePixelRatioF());
        if (!pencil.isNull())
            painter.drawPixmap(QPointF((width() - 16) / 2.0, (height() - 16) / 2.0), pencil);
    }
};

} // namespace

VLCircleAvatarProfile::VLCircleAvatarProfile(std::optional<QString> image64, std::optional<QString> url,
                                             std::optional<QByteArray> bytes, qreal radius,
                                             std::function<void()> onChangePhoto, std::function<void()> onDeletePhoto,
                                             QWidget *parent)
    : QAbstractButton(parent)
    , m_image64(std::move(image64))
    , m_url(std::move(url))
    , m_bytes(std::move(bytes))
    , m_radius(radius)
    , m_onChangePhoto(std::move(onChangePhoto))
    , m_onDeletePhoto(std::move(onDeletePhoto))
    , m_ripple(new VLInkRipple(this))
{
    setObjectName(QStringLiteral("vlCircleAvatar"));
    // The sources are sorted out before anything calls hasPicture(), which only tests whether a
    // value is set. An empty string or byte array left in place would count as a picture and hide
    // the "Upload Photo" form.
    if (m_url && !VLNetworkImageCache::isAllowedAddress(*m_url))
        m_url.reset(); // never read local files or resources named by stored data
    if (m_image64 && m_image64->isEmpty())
        m_image64.reset();
    if (m_bytes && m_bytes->isEmpty())
        m_bytes.reset();
    // The diameter in whole pixels, at least 1: a radius of 40 gives 80, a radius of 0.2 gives 1.
    const int side = std::max(1, int(std::round(2 * radius)));
    setFixedSize(side, side);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);

    if (hasPicture()) {
        // The first given of bytes, base64 and address; a web picture arrives later.
        QPointer<VLCircleAvatarProfile> self(this);
        const VLBoxDecoration decoration = getBoxDecorationFromImage(
            VLKitTheme::palette().backgroud, m_image64, m_bytes, m_url, this, [self](const VLBoxDecoration &loaded) {
                // The picture may arrive after the avatar has been destroyed; the guarded pointer
                // is null then.
                if (!self)
                    return;
                self->m_picture = loaded.image;
                self->update();
                emit self->pictureChanged();
            });
        // What is available right away, possibly a null image. pictureChanged is emitted only for
        // a picture that arrives through the callback.
        m_picture = decoration.image;
    }
    // A picture given only as bytes gets no badge, so code that uses m_badge has to check it
    // first.
    if (m_image64 || m_url) {
        QList<VLPopupMenuItemModel> items;
        items << VLPopupMenuItemModel{QStringLiteral("Change photo"), VLIconsSVG::vlPencilIcon, VLPaletteRole::blue,
                                      VLPaletteRole::blue, [this] {
                                          if (m_onChangePhoto)
                                              m_onChangePhoto();
                                      }};
        items << VLPopupMenuItemModel{QStringLiteral("Delete Photo"), VLIconsSVG::vlTrashIcon, VLPaletteRole::red,
                                      VLPaletteRole::red, [this] {
                                          if (m_onDeletePhoto)
                                              m_onDeletePhoto();
                                      }};
        auto *badge = new VLAvatarBadge();
        badge->setObjectName(QStringLiteral("vlCircleAvatarBadgeIcon"));
        m_badge = new VLPopUpDialogWidget(badge, 152, items, this);
        m_badge->setObjectName(QStringLiteral("vlCircleAvatarBadge"));
        // Only the size is set here. Qt delivers a hidden widget's resize event when it is first
        // shown, and resizeEvent() then moves the badge into its corner.
        m_badge->resize(kBadge, kBadge);
    }
    connect(this, &QAbstractButton::clicked, this, &VLCircleAvatarProfile::onTap);
    VLKitTheme::follow(this, [this] { restyle(); });
}

bool VLCircleAvatarProfile::hasPicture() const
{
    return m_image64 || m_url || m_bytes;
}

// Hands over the same sources, after the constructor's sorting, that onTap() opens the viewer
// with.
VLRouteParams VLCircleAvatarProfile::imageViewParams() const
{
    return VLPictureViewer::routeParams(m_url, m_image64, m_bytes);
}

void VLCircleAvatarProfile::onTap()
{
    if (!hasPicture()) {
        // Picking a picture works the same on every platform.
        if (m_onChangePhoto) {
            // Called through a copy, since the action may destroy this avatar and the stored
            // function with it. Nothing of the avatar is touched afterwards.
            auto action = m_onChangePhoto;
            action();
        }
        return;
    }
    VLPictureViewer::open(m_url, m_image64, m_bytes);
}

// The same sum as in the constructor, so the hint equals the fixed size; change both together.
QSize VLCircleAvatarProfile::sizeHint() const
{
    const int side = std::max(1, int(std::round(2 * m_radius)));
    return QSize(side, side);
}

void VLCircleAvatarProfile::mousePressEvent(QMouseEvent *event)
{
    QAbstractButton::mousePressEvent(event);
    // Only the left button starts the ripple, as only that button clicks a QAbstractButton.
    if (event->button() == Qt::LeftButton)
        m_ripple->start(event->position());
}

void VLCircleAvatarProfile::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    // Bottom right corner: on an 80 pixel avatar the badge starts at 54, 54.
    if (m_badge)
        m_badge->move(width() - kBadge, height() - kBadge);
}

// Repainting is enough, because avatar and badge read the palette while they paint.
void VLCircleAvatarProfile::restyle()
{
    if (m_badge)
        m_badge->update();
    update();
}

void VLCircleAvatarProfile::paintEvent(QPaintEvent *)
{
    const VLKitPalette palette = VLKitTheme::palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(rect());
    QPainterPath circle;
    circle.addEllipse(area);
    // Tests the sources, not m_picture: while a web picture is on its way the plain disc shows,
    // not the invitation to upload.
    if (!hasPicture()) {
        // A dotted circle 2 inside the edge around "Upload Photo". The dashes are drawn one by one
        // as arcs: a pen's own dash pattern is measured in stroke widths, and a stroke thinner than
        // a device pixel is drawn with other units than a thicker one.
        const QRectF ring = area.adjusted(2, 2, -2, -2);
        const qreal circumference = M_PI * ring.width();
        QPainterPath dashes;
        // Walks along the circle in pixels and turns each position into degrees. On an 80 pixel
        // avatar the ring is 76 wide and about 238.8 round, so position 59.7 is at 90 degrees. A
        // dash that would start within the last half pixel is left out, and the last one is cut
        // short so that it does not run over the first.
        for (qreal at = 0; at + 0.5 < circumference; at += dashLength + dashGap) {
            const qreal start = 360.0 * at / circumference;
            const qreal sweep = 360.0 * std::min(dashLength, circumference - at) / circumference;
            // Moving to the start of each arc opens a new subpath; arcTo() alone would join the
            // dashes with lines across the gaps.
            dashes.arcMoveTo(ring, start);
            dashes.arcTo(ring, start, sweep);
        }
        QPen pen(palette.black, dashStroke);
        // Other cap styles would lengthen each dash at both ends and narrow the gaps.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(dashes);
        painter.setFont(VLTextStyle::withSize(VLTextStyle::mobileH3Bold(), 12));
        painter.setPen(palette.black);
        painter.drawText(area.adjusted(8, 0, -8, 0), Qt::AlignCenter | Qt::TextWordWrap,
                         VLKitTheme::text(QStringLiteral("Upload Photo")));
    } else {
        // This disc stays visible through transparent parts of the picture and for as long as
        // there is none to draw.
        painter.fillPath(circle, palette.backgroud);
        if (!m_picture.isNull()) {
            // The saved state takes the clip away again before the ripple is painted.
            painter.save();
            painter.setClipPath(circle);
            const QRectF from = VLBoxDecoration::coverSourceRect(m_picture.size(), area.size());
            painter.drawImage(area, m_picture, from);
            painter.restore();
        }
    }
    // Painted last, so that the ripple lies over the picture or the placeholder.
    m_ripple->paint(&painter, circle, palette.black);
}

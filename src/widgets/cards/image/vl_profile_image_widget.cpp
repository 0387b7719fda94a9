#include "widgets/cards/image/vl_profile_image_widget.h"

#include "theme/vl_assets.h"
#include "theme/vl_images_path.h"
#include "widgets/buttons/vl_ink_ripple.h"
#include "widgets/dialogs/vl_picture_viewer.h"
#include "widgets/images/vl_network_image_cache.h"

#include <QBuffer>
#include <QCache>
#include <QHash>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace {

QImage decodeBase64(const QString &text)
{
    const auto bytes = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes || bytes.decoded.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes.decoded);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

// The logo shown by every card without a picture, decoded once for each size asked: decoding it
// for each card cost more than the rest of the card, and a list that is scrolled or dragged builds
// a screenful of cards at a time. Twice the side, so it stays sharp on dense screens.
// The worker that decodes it also halves it down to a few pixels: a size is then scaled from the
// smallest of these that is not smaller than it, a few pixels' work on the window's thread
// instead of the whole logo's (the page frame's first build asks for one).
QFuture<QList<QImage>> &standByLogo()
{
    static QFuture<QList<QImage>> logo;
    return logo;
}

QImage standByPicture(int side)
{
    static QHash<int, QImage> bySide;
    const auto found = bySide.constFind(side);
    if (found != bySide.cend())
        return *found;
    VLProfileImageWidget::decodeStandByAhead();
    const QList<QImage> halves = standByLogo().result();
    QImage picture;
    for (const QImage &half : halves) {
        if (half.width() < 2 * side || half.height() < 2 * side)
            break;
        picture = half;
    }
    if (picture.isNull() && !halves.isEmpty())
        picture = halves.front();
    if (!picture.isNull() && picture.size() != QSize(2 * side, 2 * side))
        picture = picture.scaled(2 * side, 2 * side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    bySide.insert(side, picture);
    return picture;
}

// The picture as the circle shows it, made once for each picture and size: scaling it and
// cutting it round for every paint cost most of a card's paint, and a dragged list paints a
// screenful of cards many times a second.
QImage roundPicture(const QImage &picture, const QSize &size, qreal dpr)
{
    static QCache<QString, QImage> made(256);
    const QString key = QStringLiteral("%1|%2x%3|%4").arg(picture.cacheKey()).arg(size.width()).arg(size.height()).arg(dpr);
    if (const QImage *hit = made.object(key))
        return *hit;
    QImage round((QSizeF(size) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    round.setDevicePixelRatio(dpr);
    round.fill(Qt::transparent);
    {
        QPainter painter(&round);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath circle;
        circle.addEllipse(QRectF(QPointF(0, 0), QSizeF(size)));
        painter.fillPath(circle, Qt::white); // white in both looks
        if (!picture.isNull()) {
            painter.setClipPath(circle);
            // Cover the circle: scaled to fill, the overflow cut evenly.
            const QSizeF target = size;
            const QSizeF source = picture.size();
            const qreal scale = std::max(target.width() / source.width(), target.height() / source.height());
            const QSizeF shown(target.width() / scale, target.height() / scale);
            const QRectF from((source.width() - shown.width()) / 2.0, (source.height() - shown.height()) / 2.0,
                              shown.width(), shown.height());
            painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), picture, from);
        }
    }
    made.insert(key, new QImage(round));
    return round;
}

} // namespace

void VLProfileImageWidget::decodeStandByAhead()
{
    if (standByLogo().isValid())
        return;
    VLAssets::ensureRegistered();
    standByLogo() = QtConcurrent::run([] {
        QList<QImage> halves;
        QImage logo = QImage::fromData(VLAssets::read(VLImagesPath::logo2));
        if (logo.isNull())
            return halves;
        halves.append(logo);
        while (logo.width() >= 32 && logo.height() >= 32) {
            logo = logo.scaled(logo.width() / 2, logo.height() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            halves.append(logo);
        }
        return halves;
    });
}

VLProfileImageWidget::VLProfileImageWidget(std::optional<QString> image64, std::optional<QString> url, qreal radius,
                                           bool openOnTap, QWidget *parent)
    : QAbstractButton(parent)
    , m_image64(std::move(image64))
    , m_url(std::move(url))
    , m_radius(radius)
    , m_openOnTap(openOnTap)
    , m_ripple(new VLInkRipple(this))
{
    setObjectName(QStringLiteral("vlProfileImage"));
    const int side = std::max(1, int(std::round(2 * radius)));
    setFixedSize(side, side);
    if (m_url && !VLNetworkImageCache::isAllowedAddress(*m_url))
        m_url.reset(); // never read local files or resources named by stored data

    if (m_image64 && !m_image64->isEmpty()) {
        m_source = Source::image64;
        m_picture = decodeBase64(*m_image64);
    } else if (m_url && !m_url->isEmpty()) {
        m_source = Source::url;
        m_picture = VLNetworkImageCache::instance().cached(*m_url);
        if (m_picture.isNull())
            loadFromUrl();
        // The same address with a new picture behind it (a record saved with another picture):
        // the new one shows once loaded, the old one until then.
        VLNetworkImageCache::onReplaced(this, [this](const QString &address) {
            if (address == m_url->trimmed())
                loadFromUrl();
        });
    } else {
        m_source = Source::standBy;
        m_picture = standByPicture(side);
    }
    setCursor(reactsToTaps() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(reactsToTaps() ? Qt::StrongFocus : Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (reactsToTaps())
            openViewer();
    });
}

void VLProfileImageWidget::loadFromUrl()
{
    VLNetworkImageCache::instance().request(*m_url, this, [this](const QImage &image) {
        m_picture = image;
        update();
        emit pictureChanged();
    });
}

bool VLProfileImageWidget::reactsToTaps() const
{
    return m_openOnTap && m_source != Source::standBy;
}

VLRouteParams VLProfileImageWidget::imageViewParams() const
{
    if (m_source == Source::image64)
        return VLPictureViewer::routeParams(std::nullopt, m_image64, std::nullopt);
    return VLPictureViewer::routeParams(m_url, std::nullopt, std::nullopt);
}

void VLProfileImageWidget::openViewer()
{
    if (m_source == Source::image64)
        VLPictureViewer::open(std::nullopt, m_image64, std::nullopt);
    else
        VLPictureViewer::open(m_url, std::nullopt, std::nullopt);
}

QSize VLProfileImageWidget::sizeHint() const
{
    const int side = std::max(1, int(std::round(2 * m_radius)));
    return QSize(side, side);
}

void VLProfileImageWidget::mousePressEvent(QMouseEvent *event)
{
    if (!reactsToTaps()) {
        event->ignore();
        return;
    }
    QAbstractButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_ripple->start(event->position());
}

void VLProfileImageWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    painter.drawImage(QPointF(0, 0), roundPicture(m_picture, size(), devicePixelRatioF()));
    m_ripple->paint(&painter, circle, Qt::black);
}

#include "widgets/images/vl_image.h"

#include "theme/vl_assets.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QHash>
#include <QStyle>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace {

QImage decode(const QString &path, int height)
{
    QByteArray bytes = VLAssets::read(path);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize natural = reader.size();
    if (natural.isValid() && natural.height() > 0) {
        // Decode straight at the display height.
        const int width = std::max(1, int(std::round(qreal(natural.width()) * height / natural.height())));
        reader.setScaledSize(QSize(width, height));
    }
    return reader.read();
}

// Each picture is decoded once per height, on a worker thread: the window's thread goes on
// building the page meanwhile and waits only when it lays out or paints the picture before the
// decoding is done. The same logo in every page's bar is decoded once. On Qt's own pool, with
// Qt's short tasks: the window may wait for it, so it never queues behind a company's list.
QFuture<QImage> decoded(const QString &path, int height)
{
    static QHash<QString, QFuture<QImage>> pictures;
    const QString key = path + QLatin1Char('@') + QString::number(height);
    auto found = pictures.constFind(key);
    if (found != pictures.cend())
        return *found;
    VLAssets::ensureRegistered();
    return pictures.insert(key, QtConcurrent::run(decode, path, height)).value();
}

} // namespace

VLImage::VLImage(const QString &path, qreal size, QWidget *parent)
    : QWidget(parent)
    , m_path(path)
    , m_size(size)
    , m_decoding(decoded(path, std::max(1, int(std::round(size)))))
{
    setObjectName(QStringLiteral("vlImage"));
    // Never larger than the picture; smaller where the space around it is.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
}

const QImage &VLImage::picture() const
{
    if (m_decoding.isValid()) {
        m_image = m_decoding.result();
        m_decoding = {};
    }
    return m_image;
}

void VLImage::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QSize VLImage::sizeHint() const
{
    const int height = std::max(1, int(std::round(m_size)));
    if (picture().isNull())
        return QSize(0, height);
    return QSize(picture().width(), height);
}

QSize VLImage::minimumSizeHint() const
{
    return QSize(0, 0);
}

QRect VLImage::drawnRect() const
{
    if (picture().isNull() || width() <= 0 || height() <= 0)
        return {};
    const QSize shown = picture().size().scaled(size().boundedTo(picture().size()), Qt::KeepAspectRatio);
    return QStyle::alignedRect(layoutDirection(), m_alignment, shown, rect());
}

void VLImage::paintEvent(QPaintEvent *)
{
    if (picture().isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(drawnRect(), picture());
}

#include "widgets/images/vl_image.h"

#include "theme/vl_assets.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

VLImage::VLImage(const QString &path, qreal size, QWidget *parent)
    : QWidget(parent)
    , m_path(path)
    , m_size(size)
{
    setObjectName(QStringLiteral("vlImage"));
    QByteArray bytes = VLAssets::read(path);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize natural = reader.size();
    const int height = std::max(1, int(std::round(size)));
    if (natural.isValid() && natural.height() > 0) {
        // Decode straight at the display height.
        const int width = std::max(1, int(std::round(qreal(natural.width()) * height / natural.height())));
        reader.setScaledSize(QSize(width, height));
    }
    m_image = reader.read();
    // Never larger than the picture; smaller where the space around it is.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
}

void VLImage::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QSize VLImage::sizeHint() const
{
    const int height = std::max(1, int(std::round(m_size)));
    if (m_image.isNull())
        return QSize(0, height);
    return QSize(m_image.width(), height);
}

QSize VLImage::minimumSizeHint() const
{
    return QSize(0, 0);
}

QRect VLImage::drawnRect() const
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return {};
    const QSize shown = m_image.size().scaled(size().boundedTo(m_image.size()), Qt::KeepAspectRatio);
    return QStyle::alignedRect(layoutDirection(), m_alignment, shown, rect());
}

void VLImage::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(drawnRect(), m_image);
}

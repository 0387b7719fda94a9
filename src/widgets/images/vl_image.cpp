#include "widgets/images/vl_image.h"

#include "theme/vl_assets.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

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
    setFixedSize(sizeHint());
}

QSize VLImage::sizeHint() const
{
    const int height = std::max(1, int(std::round(m_size)));
    if (m_image.isNull())
        return QSize(0, height);
    return QSize(m_image.width(), height);
}

void VLImage::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_image);
}

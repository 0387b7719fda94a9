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

// The width a picture `natural` in size has at `height`, in its proportions.
int widthAt(QSize natural, int height)
{
    return std::max(1, int(std::round(qreal(natural.width()) * height / natural.height())));
}

// The picture in `bytes`, decoded straight at `scaled` where its header gave a size.
QImage decode(QByteArray bytes, QSize scaled)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (scaled.isValid())
        reader.setScaledSize(scaled);
    return reader.read();
}

struct Decoding {
    QFuture<QImage> picture;
    // 0 where the header names no size; the decoding then gives no picture either.
    int width = 0;
};

// Each picture is decoded once per height, on a worker thread: the window's thread goes on
// building the page meanwhile and waits only when it paints the picture before the decoding is
// done; its layout needs only the size, read from the file's header here. The same logo in every
// page's bar is decoded once. On Qt's own pool, with Qt's short tasks: the window may wait for
// it, so it never queues behind a company's list.
Decoding decoded(const QString &path, int height)
{
    static QHash<QString, Decoding> pictures;
    const QString key = path + QLatin1Char('@') + QString::number(height);
    auto found = pictures.constFind(key);
    if (found != pictures.cend())
        return *found;
    VLAssets::ensureRegistered();
    QByteArray bytes = VLAssets::read(path);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize natural = QImageReader(&buffer).size();
    const QSize scaled = natural.isValid() && natural.height() > 0 ? QSize(widthAt(natural, height), height) : QSize();
    buffer.close();
    return pictures.insert(key, {QtConcurrent::run(decode, std::move(bytes), scaled), scaled.isValid() ? scaled.width() : 0}).value();
}

} // namespace

VLImage::VLImage(const QString &path, qreal size, QWidget *parent)
    : QWidget(parent)
    , m_path(path)
    , m_size(size)
{
    const Decoding decoding = decoded(path, std::max(1, int(std::round(size))));
    m_decoding = decoding.picture;
    m_width = decoding.width;
    // The window never waits for the decoding: a worker held up on a busy machine kept a sign-in's
    // first paint waiting a tenth of a second for the bar's logo. The picture is drawn once it is
    // there.
    if (!m_decoding.isFinished())
        m_decoding.then(this, [this](const QImage &) { update(); });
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
    return QSize(m_width, std::max(1, int(std::round(m_size))));
}

QSize VLImage::minimumSizeHint() const
{
    return QSize(0, 0);
}

QRect VLImage::drawnRect() const
{
    // The decoded size, known from the file's header before the decoding ends.
    const QSize decodedSize(m_width, std::max(1, int(std::round(m_size))));
    if (m_width <= 0 || width() <= 0 || height() <= 0)
        return {};
    const QSize shown = decodedSize.scaled(size().boundedTo(decodedSize), Qt::KeepAspectRatio);
    return QStyle::alignedRect(layoutDirection(), m_alignment, shown, rect());
}

void VLImage::paintEvent(QPaintEvent *)
{
    if (m_decoding.isValid() && !m_decoding.isFinished())
        return;
    if (picture().isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(drawnRect(), picture());
}

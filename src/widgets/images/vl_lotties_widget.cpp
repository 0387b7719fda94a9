#include "widgets/images/vl_lotties_widget.h"

#include "platform/vl_logging.h"
#include "theme/vl_assets.h"

#include <QPainter>
#include <QVariantAnimation>

#include <rlottie.h>

#include <algorithm>
#include <cmath>

VLLottiesWidget::VLLottiesWidget(const QString &path, qreal size, QWidget *parent)
    : QWidget(parent)
    , m_path(path)
    , m_side(std::max(1, int(std::round(size))))
    , m_player(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("vlLotties"));
    setFixedSize(m_side, m_side);
    const QByteArray json = VLAssets::read(path);
    if (!json.isEmpty()) {
        // The path is the cache key; no external resources are loaded for an animation.
        m_animation = rlottie::Animation::loadFromData(json.toStdString(), path.toStdString(), std::string(), false);
    }
    if (!m_animation) {
        qCWarning(lcUi).noquote() << "animation not loaded:" << path;
        return;
    }
    const int frames = frameCount();
    const double rate = frameRate() > 0 ? frameRate() : 30.0;
    m_player->setStartValue(0);
    m_player->setEndValue(std::max(0, frames - 1));
    m_player->setDuration(std::max(1, int(std::round(frames / rate * 1000.0))));
    m_player->setLoopCount(-1);
    connect(m_player, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const int frame = value.toInt();
        if (frame != m_frame) {
            m_frame = frame;
            update();
        }
    });
}

VLLottiesWidget::~VLLottiesWidget() = default;

int VLLottiesWidget::frameCount() const
{
    return m_animation ? int(m_animation->totalFrame()) : 0;
}

double VLLottiesWidget::frameRate() const
{
    return m_animation ? m_animation->frameRate() : 0.0;
}

bool VLLottiesWidget::isPlaying() const
{
    return m_player->state() == QAbstractAnimation::Running;
}

QSize VLLottiesWidget::sizeHint() const
{
    return QSize(m_side, m_side);
}

void VLLottiesWidget::setShrinkable()
{
    setMinimumSize(0, 0);
    setMaximumSize(m_side, m_side);
}

int VLLottiesWidget::shownSide() const
{
    return std::max(1, std::min({m_side, width(), height()}));
}

QImage VLLottiesWidget::renderFrame(int frame) const
{
    if (!m_animation)
        return {};
    const qreal ratio = devicePixelRatioF();
    const int side = shownSide();
    const QSize pixels(int(std::round(side * ratio)), int(std::round(side * ratio)));
    if (m_buffer.size() != pixels)
        m_buffer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_buffer.fill(Qt::transparent);
    // rlottie draws premultiplied BGRA words, which is Qt's ARGB32_Premultiplied in memory.
    rlottie::Surface surface(reinterpret_cast<uint32_t *>(m_buffer.bits()), size_t(pixels.width()),
                             size_t(pixels.height()), size_t(m_buffer.bytesPerLine()));
    m_animation->renderSync(size_t(std::clamp(frame, 0, std::max(0, frameCount() - 1))), surface);
    QImage shown = m_buffer;
    shown.setDevicePixelRatio(ratio);
    return shown;
}

void VLLottiesWidget::paintEvent(QPaintEvent *)
{
    if (!m_animation)
        return;
    QPainter painter(this);
    const int side = shownSide();
    painter.drawImage(QPointF((width() - side) / 2, (height() - side) / 2), renderFrame(m_frame));
}

void VLLottiesWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_animation || frameCount() <= 1)
        return;
    if (m_player->state() == QAbstractAnimation::Paused)
        m_player->resume();
    else if (m_player->state() == QAbstractAnimation::Stopped)
        m_player->start();
}

void VLLottiesWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_player->state() == QAbstractAnimation::Running)
        m_player->pause();
}

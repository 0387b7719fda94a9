#include "widgets/images/vl_lotties_widget.h"

#include "platform/vl_logging.h"
#include "platform/vl_worker.h"
#include "theme/vl_assets.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QtConcurrent/QtConcurrentRun>

#include <rlottie.h>

#include <algorithm>
#include <cmath>
#include <utility>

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
    m_drawing = std::make_shared<std::mutex>();
    connect(&m_worker, &QFutureWatcher<QImage>::finished, this, [this] {
        // The frame it replaces is kept and drawn over for the next one, never freed here: its
        // block would merge that worker's freed blocks under its lock (after a sign-out, a
        // company's worth of them, or the memory the company held being handed back) while the
        // window waits. The frame is taken out of the future, not copied: the future's own copy
        // would be freed here with the future.
        m_spare = std::exchange(m_shown, m_worker.future().takeResult());
        m_frameOnItsWay = false;
        m_shownFrame = m_drawnFrame;
        update();
        drawCurrent();
    });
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
            drawCurrent();
        }
    });
}

VLLottiesWidget::~VLLottiesWidget()
{
    // Drawn on a worker, as above.
    vlFreeOnWorker(std::make_pair(std::move(m_shown), std::move(m_spare)));
}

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

QImage VLLottiesWidget::draw(rlottie::Animation &animation, std::mutex &drawing, int frame, int frames, int side,
                             qreal ratio, QImage canvas)
{
    const QSize pixels(int(std::round(side * ratio)), int(std::round(side * ratio)));
    // A canvas of another size (the widget was resized) is let go of here, on the worker.
    QImage image = std::move(canvas);
    if (image.size() != pixels || image.format() != QImage::Format_ARGB32_Premultiplied)
        image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // rlottie draws premultiplied BGRA words, which is Qt's ARGB32_Premultiplied in memory.
    rlottie::Surface surface(reinterpret_cast<uint32_t *>(image.bits()), size_t(pixels.width()), size_t(pixels.height()),
                             size_t(image.bytesPerLine()));
    {
        const std::lock_guard<std::mutex> lock(drawing);
        animation.renderSync(size_t(std::clamp(frame, 0, std::max(0, frames - 1))), surface);
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage VLLottiesWidget::renderFrame(int frame) const
{
    if (!m_animation)
        return {};
    return draw(*m_animation, *m_drawing, frame, frameCount(), shownSide(), devicePixelRatioF(), QImage());
}

void VLLottiesWidget::drawCurrent()
{
    // A drawing that ended is not replaced before its frame is taken: the frame would be freed
    // here with its future.
    if (!m_animation || m_frameOnItsWay)
        return;
    const qreal ratio = devicePixelRatioF();
    const int side = shownSide();
    const QSize pixels(int(std::round(side * ratio)), int(std::round(side * ratio)));
    if (m_shownFrame == m_frame && m_shown.size() == pixels)
        return;
    m_drawnFrame = m_frame;
    m_frameOnItsWay = true;
    m_worker.setFuture(QtConcurrent::run([animation = m_animation, drawing = m_drawing, frame = m_frame,
                                          frames = frameCount(), side, ratio, canvas = std::move(m_spare)]() mutable {
        return draw(*animation, *drawing, frame, frames, side, ratio, std::move(canvas));
    }));
}

void VLLottiesWidget::paintEvent(QPaintEvent *)
{
    if (!m_animation)
        return;
    // A frame of another size (the widget was resized) is drawn anew; the one shown stands in
    // until then.
    drawCurrent();
    if (m_shown.isNull())
        return;
    QPainter painter(this);
    const int side = shownSide();
    painter.drawImage(QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side), m_shown);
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

#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QWidget>

#include <memory>
#include <mutex>

namespace rlottie {
class Animation;
}
class QVariantAnimation;

// A vector animation (JSON) of the asset bundle, played in a size x size square, starting at once
// and repeating without end. Frames are drawn by rlottie into an image on a worker, and painted
// once drawn: a frame takes long enough, the first one above all, to hold up the window's thread
// (a login page or a splash shown while workers are busy). It pauses while hidden.
class VLLottiesWidget : public QWidget {
    Q_OBJECT
public:
    VLLottiesWidget(const QString &path, qreal size, QWidget *parent = nullptr);
    ~VLLottiesWidget() override;

    QString path() const { return m_path; }
    bool isLoaded() const { return bool(m_animation); }
    int frameCount() const;
    double frameRate() const;
    int currentFrame() const { return m_frame; }
    bool isPlaying() const;
    // `frame` drawn now, on the calling thread.
    QImage renderFrame(int frame) const;
    // The frame painted now (none until the first one is drawn), and its number.
    QImage shownImage() const { return m_shown; }
    int shownFrame() const { return m_shownFrame; }

    QSize sizeHint() const override;
    // Lets a layout give the animation less room than its size; it is then drawn in the largest
    // centred square that fits.
    void setShrinkable();
    // The side of the square drawn now.
    int shownSide() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Draws the current frame on a worker unless it is shown or one is being drawn.
    void drawCurrent();
    // Draws over `canvas` when it has the frame's size, on a new image otherwise.
    static QImage draw(rlottie::Animation &animation, std::mutex &drawing, int frame, int frames, int side, qreal ratio,
                       QImage canvas);

    QString m_path;
    int m_side;
    // Shared with the worker drawing a frame, which may outlive the widget.
    std::shared_ptr<rlottie::Animation> m_animation;
    // One drawing at a time: rlottie's animation is not drawn from two threads at once.
    std::shared_ptr<std::mutex> m_drawing;
    QVariantAnimation *m_player;
    int m_frame = 0;
    QImage m_shown;
    // The frame shown before, drawn over for the next one. A frame is a block of up to a megabyte:
    // one made anew for every frame, thirty a second, left a freed one in the memory of each
    // worker that drew it, resident until the next trim (after a sign-out, the login page's
    // animation alone kept several megabytes).
    QImage m_spare;
    int m_shownFrame = -1;
    QFutureWatcher<QImage> m_worker;
    // From the start of a drawing until its frame is taken: a drawing that ended before its
    // frame was taken still holds that frame.
    bool m_frameOnItsWay = false;
    int m_drawnFrame = -1;
};

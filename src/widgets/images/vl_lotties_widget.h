#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

namespace rlottie {
class Animation;
}
class QVariantAnimation;

// A vector animation (JSON) of the asset bundle, played in a size x size square, starting at once
// and repeating without end. Frames are drawn by rlottie into an image; it pauses while hidden.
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
    // The frame drawn last (rendered on demand for `frame`).
    QImage renderFrame(int frame) const;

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
    QString m_path;
    int m_side;
    std::unique_ptr<rlottie::Animation> m_animation;
    QVariantAnimation *m_player;
    int m_frame = 0;
    mutable QImage m_buffer;
};

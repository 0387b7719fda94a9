#pragma once

#include <QFuture>
#include <QImage>
#include <QWidget>

// A PNG of the asset bundle shown `size` high, its width following the picture's proportions. It
// is decoded at that height, so no larger copy is kept in memory. Where the space it is given is
// smaller (a bar lower than `size`, a column narrower than the picture) the picture shrinks to
// fit it, keeping its proportions, placed by the alignment.
class VLImage : public QWidget {
    Q_OBJECT
public:
    VLImage(const QString &path, qreal size, QWidget *parent = nullptr);

    QString path() const { return m_path; }
    // The decoded picture (null when the path names no picture); waits for its decoding.
    QImage image() const { return picture(); }

    void setAlignment(Qt::Alignment alignment);
    // Where the picture is drawn, in the widget's coordinates.
    QRect drawnRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QImage &picture() const;

    QString m_path;
    qreal m_size;
    mutable QFuture<QImage> m_decoding;
    mutable QImage m_image;
    // The decoded picture's width, known from the file's header before the decoding ends.
    int m_width = 0;
    Qt::Alignment m_alignment = Qt::AlignCenter;
};

#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <optional>

// An SVG icon of the asset bundle in a size x size square; with a colour every shape is painted
// in it, otherwise the drawing keeps its own colours.
class VLIconSVGWidget : public QWidget {
    Q_OBJECT
public:
    explicit VLIconSVGWidget(const QString &path, qreal size, std::optional<QColor> color = std::nullopt,
                             QWidget *parent = nullptr);

    void setPath(const QString &path);
    QString path() const { return m_path; }
    void setIconSize(qreal size);
    qreal iconSize() const { return m_size; }
    void setColor(std::optional<QColor> color);
    std::optional<QColor> color() const { return m_color; }

    // The drawing as shown (null when the path names no icon).
    QPixmap pixmap() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void changed();

    QString m_path;
    qreal m_size;
    std::optional<QColor> m_color;
    mutable QPixmap m_pixmap;
    mutable qreal m_pixmapRatio = 0;
};

#pragma once

#include "widgets/kit/vl_kit_color.h"
#include "widgets/vl_box_decoration.h"

#include <QAbstractButton>

#include <functional>
#include <optional>

class VLInkRipple;

// The small square or round button with an SVG icon: a size x size box in the background colour
// (a rounded square with corners of 5, or a circle), optionally with the card shadow, holding the
// icon tinted in the icon colour (white when none) inside a padding of 5.
class VLIconButton : public QAbstractButton {
    Q_OBJECT
public:
    VLIconButton(const QString &icon, const VLKitColor &backgroundColor, qreal size, std::function<void()> onTap = {},
                 std::optional<VLKitColor> iconColor = std::nullopt, VLBoxShape boxShape = VLBoxShape::rectangle,
                 bool hasShadow = false, QWidget *parent = nullptr);

    QString iconPath() const { return m_icon; }
    void setIconPath(const QString &icon);
    QColor backgroundColor() const { return m_background.resolve(); }
    QColor iconColor() const;
    qreal boxSize() const { return m_size; }
    VLBoxShape boxShape() const { return m_shape; }
    bool hasShadow() const { return m_hasShadow; }
    bool hasAction() const { return bool(m_onTap); }
    void setOnTap(std::function<void()> onTap);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QString m_icon;
    VLKitColor m_background;
    qreal m_size;
    std::function<void()> m_onTap;
    std::optional<VLKitColor> m_iconColor;
    VLBoxShape m_shape;
    bool m_hasShadow;
    VLInkRipple *m_ripple;
};

#pragma once

#include "widgets/vl_box_decoration.h"

#include <QWidget>

class VLShadowCaster;

// A plain container that paints a box decoration behind its children (cards, menus, bars).
// With reserveShadowSpace the box is drawn inside the widget leaving room for its shadow, and
// the children are laid out on the box; otherwise the box fills the widget and its shadows are
// cast around it onto the widget it stands on (VLShadowCaster).
class VLDecoratedBox : public QWidget {
    Q_OBJECT
public:
    explicit VLDecoratedBox(QWidget *parent = nullptr);
    explicit VLDecoratedBox(const VLBoxDecoration &decoration, QWidget *parent = nullptr);

    const VLBoxDecoration &decoration() const { return m_decoration; }
    void setDecoration(const VLBoxDecoration &decoration);

    bool reserveShadowSpace() const { return m_reserveShadowSpace; }
    void setReserveShadowSpace(bool reserve);

    // The rectangle the box itself takes.
    QRectF boxRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateMargins();

    VLBoxDecoration m_decoration;
    bool m_reserveShadowSpace = false;
    VLShadowCaster *m_caster;
};

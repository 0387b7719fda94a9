#pragma once

#include "widgets/vl_box_decoration.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

// Casts the shadows of a widget's box decoration around it. A widget cannot paint beyond its own
// edges, so the shadows are painted by the nearest ancestor larger than the box (skipping the
// wrappers that have the box's own size, such as a tap area around a card): over that ancestor's
// own painting and under all of its children. The shadows therefore show outside the box, and
// inside it only what the box's rounded shape leaves uncovered. Made as a child of the box; the
// box paints everything else of its decoration itself.
class VLShadowCaster : public QObject {
    Q_OBJECT
public:
    VLShadowCaster(QWidget *box, const VLBoxDecoration &decoration);
    ~VLShadowCaster() override;

    // Only the shape, the corner radius and the shadows are used.
    void setDecoration(const VLBoxDecoration &decoration);
    void setEnabled(bool enabled);

    // The widget the shadows are painted on now (none while the box has no parent).
    QWidget *host() const { return m_host; }
    QWidget *box() const { return m_box; }
    // Paints the shadows onto the host.
    void paintOn(QPainter *painter) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rehost();
    void refresh();
    QRect shadowRect() const;

    QPointer<QWidget> m_box;
    VLBoxDecoration m_decoration;
    bool m_enabled = true;
    QPointer<QWidget> m_host;
    QList<QPointer<QWidget>> m_watched;
    QRect m_painted;
};

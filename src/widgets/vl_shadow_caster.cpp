#include "widgets/vl_shadow_caster.h"

#include "widgets/vl_decorated_box.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace {

// The painter of the shadows on one widget: it lets the widget paint itself, then paints the
// shadows of the boxes it hosts, before the widget's children are painted over them.
class VLShadowHost : public QObject {
public:
    explicit VLShadowHost(QWidget *host)
        : QObject(host)
        , m_host(host)
    {
        setObjectName(QStringLiteral("vlShadowHost"));
        host->installEventFilter(this);
    }

    static VLShadowHost *of(QWidget *host, bool create)
    {
        for (QObject *child : host->children()) {
            if (auto *found = dynamic_cast<VLShadowHost *>(child))
                return found;
        }
        return create ? new VLShadowHost(host) : nullptr;
    }

    void add(VLShadowCaster *caster)
    {
        if (!m_casters.contains(caster))
            m_casters.append(caster);
    }
    void remove(VLShadowCaster *caster) { m_casters.removeAll(caster); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_host || event->type() != QEvent::Paint || m_painting)
            return QObject::eventFilter(watched, event);
        m_painting = true;
        QCoreApplication::sendEvent(m_host, event);
        m_painting = false;
        m_casters.removeAll(nullptr);
        if (!m_casters.isEmpty()) {
            QPainter painter(m_host);
            painter.setClipRegion(static_cast<QPaintEvent *>(event)->region());
            for (const QPointer<VLShadowCaster> &caster : std::as_const(m_casters))
                caster->paintOn(&painter);
        }
        return true;
    }

private:
    QWidget *m_host;
    QList<QPointer<VLShadowCaster>> m_casters;
    bool m_painting = false;
};

} // namespace

VLShadowCaster::VLShadowCaster(QWidget *box, const VLBoxDecoration &decoration)
    : QObject(box)
    , m_box(box)
{
    setObjectName(QStringLiteral("vlShadowCaster"));
    setDecoration(decoration);
}

VLShadowCaster::~VLShadowCaster()
{
    if (m_host) {
        if (auto *host = VLShadowHost::of(m_host, false))
            host->remove(this);
        if (!m_painted.isEmpty())
            m_host->update(m_painted);
    }
}

void VLShadowCaster::setDecoration(const VLBoxDecoration &decoration)
{
    m_decoration = VLBoxDecoration();
    m_decoration.shape = decoration.shape;
    m_decoration.borderRadius = decoration.borderRadius;
    m_decoration.boxShadow = decoration.boxShadow;
    rehost();
}

void VLShadowCaster::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    rehost();
}

QRect VLShadowCaster::shadowRect() const
{
    if (!m_box || !m_host || !m_enabled || m_decoration.boxShadow.isEmpty() || !m_box->isVisibleTo(m_host))
        return {};
    const QMarginsF reach = m_decoration.shadowExtent();
    const QRectF box(m_box->mapTo(m_host, QPoint(0, 0)), m_box->size());
    return box.marginsAdded(reach).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void VLShadowCaster::paintOn(QPainter *painter) const
{
    if (shadowRect().isEmpty())
        return;
    m_decoration.paint(painter, QRectF(m_box->mapTo(m_host, QPoint(0, 0)), m_box->size()));
}

namespace {

// A widget whose own painting covers what lies under it: shadows painted beneath it would be hidden.
bool coversWhatIsBelow(const QWidget *widget)
{
    if (widget->autoFillBackground() || widget->testAttribute(Qt::WA_OpaquePaintEvent))
        return true;
    if (const auto *box = qobject_cast<const VLDecoratedBox *>(widget))
        return box->decoration().color && box->decoration().color->alpha() > 0;
    return widget->inherits("VLCardFrame");
}

// The viewport of a scroll area that scrolls: what lies outside it is not shown with it. One that
// never scrolls (a list as tall as its content, inside a scrolling page) clips nothing.
bool clipsWhatItShows(const QWidget *widget)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
    if (!area || area->viewport() != widget)
        return false;
    return area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
        || area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

} // namespace

void VLShadowCaster::rehost()
{
    // The shadows are painted on the nearest ancestor that holds them whole, unless a widget on
    // the way covers what is below it or clips what it shows (a scroll area's viewport): they are
    // painted on that one, cut at its edges. The widgets on the way are watched: one moved by its
    // own parent (a grid placing its tiles) moves the box on the host without the box moving.
    QWidget *host = nullptr;
    QList<QPointer<QWidget>> watched;
    if (m_box && m_enabled && !m_decoration.boxShadow.isEmpty()) {
        watched << m_box;
        const QRectF reach = QRectF(QPointF(0, 0), QSizeF(m_box->size())).marginsAdded(m_decoration.shadowExtent());
        for (QWidget *parent = m_box->parentWidget(); parent; parent = parent->parentWidget()) {
            const QRectF onParent = reach.translated(m_box->mapTo(parent, QPoint(0, 0)));
            if (parent->isWindow() || clipsWhatItShows(parent) || coversWhatIsBelow(parent)
                || QRectF(parent->rect()).contains(onParent)) {
                host = parent;
                break;
            }
            watched << parent;
        }
    }
    for (const QPointer<QWidget> &widget : std::as_const(m_watched)) {
        if (widget && !watched.contains(widget))
            widget->removeEventFilter(this);
    }
    for (const QPointer<QWidget> &widget : std::as_const(watched)) {
        if (!m_watched.contains(widget))
            widget->installEventFilter(this);
    }
    m_watched = watched;
    if (host != m_host) {
        if (m_host) {
            if (auto *old = VLShadowHost::of(m_host, false))
                old->remove(this);
            if (!m_painted.isEmpty())
                m_host->update(m_painted);
            m_painted = {};
        }
        m_host = host;
        if (m_host)
            VLShadowHost::of(m_host, true)->add(this);
    }
    refresh();
}

void VLShadowCaster::refresh()
{
    if (!m_host)
        return;
    const QRect now = shadowRect();
    if (now == m_painted)
        return;
    // Both where the shadows were and where they are now.
    if (!m_painted.isEmpty())
        m_host->update(m_painted);
    if (!now.isEmpty())
        m_host->update(now);
    m_painted = now;
}

bool VLShadowCaster::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
        rehost();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

#include "navigation/vl_navigator.h"

#include "navigation/vl_page_hold.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"
#include "platform/vl_sliced_delete.h"
#include "routes/app_routes/vl_app_pages.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QWidget>

#include <exception>

namespace {

class VLHostResizeFilter : public QObject {
public:
    explicit VLHostResizeFilter(std::function<void()> onResize, QObject *parent)
        : QObject(parent), m_onResize(std::move(onResize)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            m_onResize();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onResize;
};

} // namespace

VLNavigator &VLNavigator::instance()
{
    static VLNavigator *navigator = new VLNavigator;
    return *navigator;
}

VLNavigator::VLNavigator() = default;

void VLNavigator::attach(QWidget *host, QStackedWidget *pageArea)
{
    if (m_host)
        detach(m_host);
    m_host = host;
    m_pageArea = pageArea;
    host->installEventFilter(new VLHostResizeFilter([this] { refresh(); }, host));
    VLRegistry::instance().setRouteProvider([this] { return newestId(); });
}

void VLNavigator::detach(QWidget *host)
{
    if (host != m_host)
        return;
    while (!m_stack.isEmpty())
        removeAt(int(m_stack.size()) - 1, QVariant());
    // The page area shows and takes input again at once, whoever uses it next.
    delete m_hold;
    m_host = nullptr;
    m_pageArea = nullptr;
    m_snackBar = nullptr;
    VLRegistry::instance().setRouteProvider(nullptr);
    emit stackChanged();
}

void VLNavigator::setRoutes(const QList<VLRouteEntry> &routes)
{
    m_routes = routes;
    m_customRoutes = true;
}

const VLRouteEntry *VLNavigator::findRoute(const QString &route) const
{
    const QList<VLRouteEntry> &routes = m_customRoutes ? m_routes : VLAppPages::pages();
    for (const VLRouteEntry &entry : routes) {
        if (entry.route == route)
            return &entry;
    }
    return nullptr;
}

std::optional<VLRouteResult> VLNavigator::push(const QString &route, const VLRouteParams &params, Covered covered)
{
    if (!m_host || !m_pageArea) {
        qCWarning(lcUi).noquote() << "No root window to open" << route;
        return std::nullopt;
    }
    const VLRouteEntry *entry = findRoute(route);
    if (!entry) {
        qCWarning(lcUi).noquote() << "Unknown route" << route;
        return std::nullopt;
    }

    const VLRouteTransition transition = entry->transition;
    // The entry is on the stack before its binding and builder run: lookups made while the page
    // is built belong to it, and the page reads its own parameters as the current ones.
    int covering = -1;
    for (int i = int(m_stack.size()) - 1; i >= 0 && covering < 0; --i) {
        if (!m_stack[i].dialog)
            covering = i;
    }
    Entry added;
    added.id = route + QLatin1Char('#') + QString::number(++m_nextId);
    added.name = VLRouteQuery::compose(route, params);
    added.route = route;
    m_stack.append(added);
    if (!build(int(m_stack.size()) - 1)) {
        // Take the half-made entry off again, without leaving its lookups behind.
        for (int i = 0; i < m_stack.size(); ++i) {
            if (m_stack[i].id == added.id) {
                removeAt(i, QVariant());
                break;
            }
        }
        refresh();
        return std::nullopt;
    }
    int index = -1;
    for (int i = 0; i < m_stack.size(); ++i) {
        if (m_stack[i].id == added.id)
            index = i;
    }
    if (covered == Covered::Rebuilt && covering >= 0 && covering < index && m_stack[covering].id != added.id)
        release(covering);
    refresh();
    if (transition == VLRouteTransition::Default && m_stack[index].widget)
        animateIn(m_stack[index].widget);
    return m_stack[index].result;
}

bool VLNavigator::build(int at)
{
    const QString id = m_stack[at].id;
    const VLRouteEntry *entry = findRoute(m_stack[at].route);
    if (!entry)
        return false;
    const VLRouteEntry table = *entry; // the table may not be touched by the page, but stay safe
    QWidget *page = nullptr;
    try {
        if (table.binding)
            table.binding();
        page = table.builder();
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << "Cannot open" << table.route << ":" << e.what();
    }
    // The binding or the builder may have changed the stack.
    int index = -1;
    for (int i = 0; i < m_stack.size(); ++i) {
        if (m_stack[i].id == id)
            index = i;
    }
    if (!page || index < 0) {
        delete page;
        return false;
    }
    page->setObjectName(page->objectName().isEmpty() ? table.pageClass : page->objectName());
    page->setProperty("vlRouteId", id);
    m_stack[index].widget = page;
    m_stack[index].released = false;
    m_pageArea->addWidget(page);
    paintInNextTurn();
    return true;
}

void VLNavigator::paintInNextTurn()
{
    // A page's build and its first paint were one turn: a large page (the frame, its side menu
    // and top bar) held the window 30 ms, the spinner of the start page stood still for it. The
    // page is laid out in this turn and painted in a later one; the old pixels stay until then.
    // A page of a long list waits for its cards or rows in sight, which come a slice of a turn
    // at a time: its first frame is the whole page, not its top rows over a blank.
    // Until then neither page takes input: the old one is gone, the new one not on the screen.
    if (!m_pageArea || !m_pageArea->updatesEnabled())
        return;
    m_hold = new VLPageHold(m_pageArea);
}

void VLNavigator::release(int index)
{
    Entry &entry = m_stack[index];
    QWidget *w = entry.widget;
    if (!w)
        return;
    entry.widget = nullptr;
    entry.released = true;
    // From the event loop: the tap that opened the new page came from this page's own menu. It
    // goes in a turn of its own, not in the one that lays out and paints the new page.
    w->hide();
    if (m_pageArea)
        m_pageArea->removeWidget(w);
    VLSlicedDelete::later(w);
}

QCoro::Task<QVariant> VLNavigator::toNamed(const QString &route, const VLRouteParams &params, Covered covered)
{
    if (VLRouteQuery::compose(route, params) == currentRoute())
        co_return QVariant();
    std::optional<VLRouteResult> result = push(route, params, covered);
    emit stackChanged();
    if (!result)
        co_return QVariant();
    co_return co_await result->awaiter();
}

void VLNavigator::open(const QString &route, Covered covered)
{
    if (route == currentRoute())
        return;
    push(route, {}, covered);
    emit stackChanged();
}

void VLNavigator::offAllNamed(const QString &route, const VLRouteParams &params)
{
    const int below = int(m_stack.size());
    std::optional<VLRouteResult> result = push(route, params);
    if (result) {
        for (int i = below - 1; i >= 0; --i)
            removeAt(i, QVariant());
        refresh();
    }
    emit stackChanged();
}

void VLNavigator::offNamed(const QString &route, const VLRouteParams &params)
{
    const int top = int(m_stack.size()) - 1;
    std::optional<VLRouteResult> result = push(route, params);
    if (result && top >= 0) {
        removeAt(top, QVariant());
        refresh();
    }
    emit stackChanged();
}

void VLNavigator::back(const QVariant &result)
{
    if (closeSnackBar())
        return;
    if (m_stack.size() <= 1)
        return;
    removeAt(int(m_stack.size()) - 1, result);
    refresh();
    emit stackChanged();
}

QCoro::Task<QVariant> VLNavigator::showDialog(QWidget *overlay)
{
    if (!m_host) {
        qCWarning(lcUi) << "No root window to show a dialog";
        delete overlay;
        co_return QVariant();
    }
    Entry added;
    added.id = QStringLiteral("dialog#") + QString::number(++m_nextId);
    added.name = QString();
    added.dialog = true;
    added.widget = overlay;
    m_stack.append(added);
    VLRouteResult result = added.result;
    overlay->setParent(m_host);
    overlay->setProperty("vlRouteId", added.id);
    refresh();
    overlay->setFocus();
    emit stackChanged();
    co_return co_await result.awaiter();
}

void VLNavigator::setSnackBar(QWidget *snackBar)
{
    m_snackBar = snackBar;
}

bool VLNavigator::isSnackBarShowing() const
{
    return m_snackBar && m_snackBar->isVisible();
}

bool VLNavigator::closeSnackBar()
{
    if (!isSnackBarShowing())
        return false;
    QWidget *bar = m_snackBar;
    m_snackBar = nullptr;
    bar->close();
    return true;
}

VLRouteParams VLNavigator::parameters() const
{
    for (auto it = m_stack.crbegin(); it != m_stack.crend(); ++it) {
        if (!it->dialog)
            return VLRouteQuery::paramsOf(it->name);
    }
    return {};
}

std::optional<QString> VLNavigator::parameter(const QString &key) const
{
    const VLRouteParams params = parameters();
    auto it = params.constFind(key);
    if (it == params.cend())
        return std::nullopt;
    return *it;
}

VLRouteParams VLNavigator::parametersOf(const QWidget *widget) const
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const int index = indexOfWidget(w);
        if (index >= 0)
            return VLRouteQuery::paramsOf(m_stack[index].name);
    }
    return {};
}

QString VLNavigator::currentRoute() const
{
    for (auto it = m_stack.crbegin(); it != m_stack.crend(); ++it) {
        if (!it->dialog)
            return it->name;
    }
    return QString();
}

QWidget *VLNavigator::currentPage() const
{
    for (auto it = m_stack.crbegin(); it != m_stack.crend(); ++it) {
        if (!it->dialog)
            return it->widget;
    }
    return nullptr;
}

int VLNavigator::pageCount() const
{
    int count = 0;
    for (const Entry &e : m_stack)
        count += e.dialog ? 0 : 1;
    return count;
}

bool VLNavigator::isOnStack(const QWidget *widget) const
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (indexOfWidget(w) >= 0)
            return true;
    }
    return false;
}

bool VLNavigator::hasEntryBelow(const QWidget *widget) const
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const int index = indexOfWidget(w);
        if (index >= 0)
            return index > 0;
    }
    return false;
}

QStringList VLNavigator::stackNames() const
{
    QStringList names;
    for (const Entry &e : m_stack)
        names << (e.dialog ? QStringLiteral("dialog") : e.name);
    return names;
}

QString VLNavigator::newestId() const
{
    return m_stack.isEmpty() ? QString() : m_stack.last().id;
}

void VLNavigator::removeAt(int index, const QVariant &result)
{
    Entry entry = m_stack.takeAt(index);
    // Controllers owned by this page or dialog go with it. The widget itself is deleted from the
    // event loop: the call that closes it may come from one of its own buttons.
    VLRegistry::instance().routeRemoved(entry.id);
    if (QWidget *w = entry.widget) {
        w->hide();
        if (m_pageArea && !entry.dialog)
            m_pageArea->removeWidget(w);
        if (entry.dialog)
            w->deleteLater();
        else
            VLSlicedDelete::later(w);
    }
    entry.result.complete(result);
}

void VLNavigator::refresh()
{
    if (!m_host)
        return;
    int topPage = -1;
    for (int i = int(m_stack.size()) - 1; i >= 0; --i) {
        if (!m_stack[i].dialog) {
            topPage = i;
            break;
        }
    }
    // A page let go of under a menu's page is on top again: it is built anew, as when first opened.
    if (m_pageArea && topPage >= 0 && !m_stack[topPage].widget && m_stack[topPage].released && !build(topPage))
        qCWarning(lcUi).noquote() << "Cannot show" << m_stack[topPage].route << "again";
    if (m_pageArea && topPage >= 0 && topPage < m_stack.size() && m_stack[topPage].widget)
        m_pageArea->setCurrentWidget(m_stack[topPage].widget);
    // Dialogs opened over the top page show; those under a page pushed later wait below it.
    for (int i = 0; i < m_stack.size(); ++i) {
        const Entry &e = m_stack[i];
        if (!e.dialog || !e.widget)
            continue;
        e.widget->setGeometry(m_host->rect());
        if (i > topPage) {
            e.widget->show();
            e.widget->raise();
        } else {
            e.widget->hide();
        }
    }
    if (m_snackBar && m_snackBar->isVisible())
        m_snackBar->raise();
}

int VLNavigator::indexOfWidget(const QWidget *widget) const
{
    for (int i = 0; i < m_stack.size(); ++i) {
        if (m_stack[i].widget == widget)
            return i;
    }
    return -1;
}

void VLNavigator::animateIn(QWidget *page)
{
    // The platform's default page transition: a short fade-in of the new page.
    auto *effect = new QGraphicsOpacityEffect(page);
    effect->setOpacity(0.0);
    page->setGraphicsEffect(effect);
    auto *animation = new QPropertyAnimation(effect, "opacity", page);
    animation->setDuration(250);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    QPointer<QWidget> guard(page);
    connect(animation, &QPropertyAnimation::finished, page, [guard] {
        if (guard)
            guard->setGraphicsEffect(nullptr);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

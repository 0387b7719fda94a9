#pragma once

#include "navigation/vl_route_query.h"
#include "navigation/vl_route_result.h"
#include "routes/app_routes/vl_route_entry.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <optional>

class QStackedWidget;
class QWidget;
class VLPageHold;

// The named-route facility: one back stack of pages and dialogs inside the root window.
//
// Pages live in the root window's page area, the top page shown; dialogs are overlays over the
// window. Every page or dialog on the stack has an id that the registry uses as owner of the lazy
// controllers looked up while it was newest; when it leaves the stack the registry drops them.
class VLNavigator : public QObject {
    Q_OBJECT

public:
    static VLNavigator &instance();

    // The root window hands over its page area; the stack starts empty. Detaching closes every
    // page and dialog (their openers see no result).
    void attach(QWidget *host, QStackedWidget *pageArea);
    void detach(QWidget *host);
    QWidget *host() const { return m_host; }

    // The route table (the application's own by default; tests may install another).
    void setRoutes(const QList<VLRouteEntry> &routes);
    const VLRouteEntry *findRoute(const QString &route) const;

    // What becomes of the page a new page is opened over: kept as it is (a page that waits for
    // the new one's result), or let go of with everything it holds and built anew when it is on
    // top again (a page left through the page frame's menus, which the user may switch between
    // without end: its entry stays on the stack, and its controllers with it).
    enum class Covered { Kept, Rebuilt };

    // Opens a route on top. Does nothing (and completes with none) when the name equals the name
    // of the page on top. Completes with the result the page is closed with, or none.
    QCoro::Task<QVariant> toNamed(const QString &route, const VLRouteParams &params = {},
                                  Covered covered = Covered::Kept);
    // Opens a route on top as toNamed() does, for an opener that waits for no result (the menus).
    void open(const QString &route, Covered covered = Covered::Kept);
    // Pushes a new page and removes every page and dialog below it.
    void offAllNamed(const QString &route, const VLRouteParams &params = {});
    // Closes the page on top and pushes a new page in its place.
    void offNamed(const QString &route, const VLRouteParams &params = {});
    // Closes an open snack bar if there is one; else closes the top page or dialog (when another
    // one stays below) and hands it the result; else does nothing.
    void back(const QVariant &result = {});

    // Dialogs: the overlay (already holding its content) covers the window until it is closed
    // with back(); completes with the value it was closed with.
    QCoro::Task<QVariant> showDialog(QWidget *overlay);

    // The snack bar that is showing now (the dialog service registers it); back() closes it first.
    void setSnackBar(QWidget *snackBar);
    bool isSnackBarShowing() const;
    bool closeSnackBar();

    // Parameters of the current page (the newest page; a page being built reads its own).
    VLRouteParams parameters() const;
    std::optional<QString> parameter(const QString &key) const;
    // Parameters of the page that holds this widget, as long as that page is on the stack.
    VLRouteParams parametersOf(const QWidget *widget) const;

    // The name (route text with its query) of the newest page, or "" when none.
    QString currentRoute() const;
    QWidget *currentPage() const;
    // Number of pages and dialogs on the stack.
    int depth() const { return int(m_stack.size()); }
    int pageCount() const;
    // Whether this widget belongs to a page or dialog that is on the stack now.
    bool isOnStack(const QWidget *widget) const;
    // Whether the page holding this widget has a page or dialog below it.
    bool hasEntryBelow(const QWidget *widget) const;
    // Names of the stack from bottom to top; dialogs read "dialog".
    QStringList stackNames() const;
    // Id of the newest page or dialog: the owner of lazy controllers looked up now.
    QString newestId() const;

signals:
    void stackChanged();

private:
    struct Entry {
        QString id;
        QString name;
        QString route;
        bool dialog = false;
        QPointer<QWidget> widget;
        VLRouteResult result;
        // Let go of under a page opened from the menus: built again once it is on top.
        bool released = false;
    };

    VLNavigator();
    // Pushes and builds a page; returns its result holder, or none when nothing was pushed.
    std::optional<VLRouteResult> push(const QString &route, const VLRouteParams &params,
                                      Covered covered = Covered::Kept);
    // Runs the route's binding and builder for the entry at `index`; false when no page came.
    bool build(int index);
    void paintInNextTurn();
    void release(int index);
    void removeAt(int index, const QVariant &result);
    void refresh();
    int indexOfWidget(const QWidget *widget) const;
    void animateIn(QWidget *page);

    QPointer<QWidget> m_host;
    QPointer<QStackedWidget> m_pageArea;
    QPointer<QWidget> m_snackBar;
    // The page area held from painting (and from input) while a page just built gets ready.
    QPointer<VLPageHold> m_hold;
    QList<VLRouteEntry> m_routes;
    bool m_customRoutes = false;
    QList<Entry> m_stack;
    quint64 m_nextId = 0;
};

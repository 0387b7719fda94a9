#pragma once

#include "controllers/sync/vl_list_controller.h"
#include "platform/vl_logging.h"
#include "screens/shared/vl_record_load_view.h"

#include <QCoroTask>
#include <QPointer>

#include <exception>
#include <functional>
#include <optional>

// The record a details page or an editor shows, loaded through its list controller: none when it
// cannot be loaded (no such record, no connection, a failure below, the controller gone), the
// reason logged, and `failure` set when the server could not be asked or answered with an error. The caller checks that
// it still exists after the wait, as after any wait.
template<typename R>
QCoro::Task<VLServerRecord<R>> vlLoadRecord(VLListController<R> *controller, QString uuid)
{
    const QPointer<VLListControllerBase> alive(controller);
    try {
        if (alive)
            co_return co_await controller->readRecord(uuid);
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << "record" << uuid << "not loaded:" << e.what();
    }
    co_return VLServerRecord<R>{};
}

// Keeps a page that shows a copy of one record (a profile, a details page) in step with the
// server: when a write of the record whose outcome was unknown settles, `show` gets the list's
// copy of it, unless that is what the page holds already. A record found gone leaves a page that
// shows it as it is (its delete closed it); a page that could not load it (`load`, opened while
// the server was silent) says now that it is gone, not that the server could not be reached.
// `uuid` and `held` are read at that moment.
template<typename R>
void vlFollowSettled(QObject *page, VLListController<R> *controller, std::function<QString()> uuid,
                     std::function<const R *()> held, std::function<void(R)> show, VLRecordLoadView *load = nullptr)
{
    if (!controller)
        return;
    QObject::connect(controller, &VLListControllerBase::recordSettled, page,
                     [controller, uuid = std::move(uuid), held = std::move(held), show = std::move(show),
                      load = QPointer<VLRecordLoadView>(load)](const QString &settled) {
                         if (settled != uuid())
                             return;
                         std::optional<R> stored = controller->findShown(settled);
                         const R *shown = held();
                         if (stored && !(shown && *shown == *stored))
                             show(std::move(*stored));
                         else if (!stored && !shown && load && load->state() == VLRecordLoadView::State::Failed)
                             load->showLoadFailed();
                     });
}

#pragma once

#include "controllers/sync/vl_follow_settled.h"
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

// vlFollowSettled of a page that shows a copy of one record (a profile, a details page) and
// says on `load` whether it could be loaded: a record found gone leaves a page that shows it as it
// is (its delete closed it); a page that could not load it (opened while the server was silent)
// says now that it is gone, not that the server could not be reached.
template<typename R>
void vlPageFollowsSettled(QObject *page, VLListController<R> *controller, std::function<QString()> uuid,
                          std::function<const R *()> held, std::function<void(R)> show, VLRecordLoadView *load)
{
    const auto shows = held;
    vlFollowSettled<R>(page, controller, std::move(uuid), std::move(held), std::move(show),
                       [shows, load = QPointer<VLRecordLoadView>(load)] {
                           if (!shows() && load && load->state() == VLRecordLoadView::State::Failed)
                               load->showLoadFailed();
                       });
}

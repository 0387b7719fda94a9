#pragma once

#include "controllers/sync/vl_list_controller.h"
#include "platform/vl_logging.h"

#include <QCoroTask>
#include <QPointer>

#include <exception>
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

#pragma once

#include "platform/vl_registry.h"

#include <QCoroTask>
#include <QPointer>

#include <optional>

// The sign-in state's copy of the signed-in account's own record after a profile save. The
// profile form has saved through the kind's list controller (one write); this takes the stored
// copy from that controller once its edits of the record have ended, instead of writing the
// record a second time. None when nothing later than `current` was stored, or when no list
// controller of the kind exists.
//
// The controller is found at each save: list controllers are built later than the sign-in state
// and are rebuilt after another sign-in.
template<typename Controller, typename R>
QCoro::Task<std::optional<R>> vlSavedOwnRecord(R current, R edited)
{
    const QPointer<Controller> list = VLRegistry::instance().tryFind<Controller>();
    if (!list)
        co_return std::nullopt;
    std::optional<R> stored = co_await list->savedRecord(edited.uuid);
    if (!stored || !(stored->synchronized_in > current.synchronized_in))
        co_return std::nullopt;
    co_return stored;
}

#pragma once

#include "controllers/sync/vl_list_controller.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

// Keeps whatever holds a copy of one record (a profile, a details page, an open editor, an item
// list) in step with the server: when a write of the record whose outcome was unknown settles,
// `show` gets the list's copy of it, unless that is what `held` holds already. An editor holds the
// copy it started from and merges (see vlMergeEdits). When the list holds no copy of it (the
// server has none), `gone` runs. `uuid` and `held` are read at that moment; the connection ends
// with `follower`.
template<typename R>
void vlFollowSettled(QObject *follower, VLListController<R> *controller, std::function<QString()> uuid,
                     std::function<const R *()> held, std::function<void(R)> show, std::function<void()> gone = {})
{
    if (!controller)
        return;
    QObject::connect(controller, &VLListControllerBase::recordSettled, follower,
                     [controller, uuid = std::move(uuid), held = std::move(held), show = std::move(show),
                      gone = std::move(gone)](const QString &settled) {
                         if (settled != uuid())
                             return;
                         std::optional<R> stored = controller->findShown(settled);
                         const R *shown = held ? held() : nullptr;
                         if (stored && !(shown && *shown == *stored))
                             show(std::move(*stored));
                         else if (!stored && gone)
                             gone();
                     });
}

// vlFollowSettled of an open editor: `editor` (the state of one opening of a form) keeps the
// stored copy it started from (`startedFrom()`) and takes a newer one with `followStored(R)`,
// which shows it wherever the person has not typed. `shown` runs after it (a title to redraw);
// `gone` as above.
template<typename R, typename Editor>
void vlEditorFollowsSettled(QObject *form, VLListController<R> *controller, Editor *editor,
                            std::function<void()> shown = {}, std::function<void()> gone = {})
{
    const QPointer<Editor> state(editor);
    vlFollowSettled<R>(
        form, controller, [state] { return state ? state->startedFrom().uuid : QString(); },
        [state]() -> const R * { return state ? &state->startedFrom() : nullptr; },
        [state, shown = std::move(shown)](R stored) {
            if (!state)
                return;
            state->followStored(stored);
            if (shown)
                shown();
        },
        std::move(gone));
}

#pragma once

#include "controllers/sync/vl_write_outcome.h"
#include "screens/shared/vl_write_messages.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

// One save of a record form, the same for every kind:
//   1. the widgets that start or change the save (`lock`) are disabled until it has ended, so a
//      second save cannot overtake the first;
//   2. the write is started (after the lock) and awaited;
//   3. Done closes the form's dialog or page with `result()` (read after the write, so it sees
//      what the write stamped); Failed shows the shared "Oops" and keeps the form open with what
//      was typed; Refused and Cancelled keep it open as it is.
// The form may be gone when the write ends (its page was closed), or lie under another dialog or
// page: then no widget is touched, and a save that did not end Done is told all the same, as a
// notice named by `record`. A save that ends after a sign-out is told to no one (see
// VLWriteMessages).
//
//   co_await VLFormSave::run(this, {copy.name}, {m_fields, m_save},
//                            [=] { return controller->editX(copy); }, [=] { return json; });
class VLFormSave {
public:
    static QCoro::Task<VLWriteOutcome> run(QPointer<QWidget> form, VLWriteMessages::Saved record,
                                           QList<QPointer<QWidget>> lock,
                                           std::function<QCoro::Task<VLWriteOutcome>()> write,
                                           std::function<QVariant()> result);
};

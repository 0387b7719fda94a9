#pragma once

#include "controllers/sync/vl_write_outcome.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

// Declared only: the openers of an editor take this header, and followStored passes its parts by
// reference.
#include <nlohmann/json_fwd.hpp>

// An editor of one part of a record that hands its result (JSON text) back to whoever opened it,
// in a dialog or on a page alike.
//
// Without a save hook, its button closes the dialog or page with the result and the opener does
// the rest. With one (the opener sets it right after opening, see VLSectionOpener), the opener's
// save runs while the editor stays open: the editor's inputs are locked until it ends; Done closes
// the editor with the result; Failed shows the shared "Oops" and keeps what was typed; Refused
// (the not-allowed message has been shown) keeps it as well, so the person can still leave it.
class VLSavingEditor : public QWidget {
    Q_OBJECT
public:
    using SaveHook = std::function<QCoro::Task<VLWriteOutcome>(QVariant result)>;

    using QWidget::QWidget;

    // `recordName`: the record the part belongs to, which names the notice of a save that fails
    // once the editor is no longer on top.
    void setSaveHook(SaveHook hook, QString recordName)
    {
        m_saveHook = std::move(hook);
        m_recordName = std::move(recordName);
    }
    bool hasSaveHook() const { return bool(m_saveHook); }

    // What the button hands back now.
    virtual QVariant result() const = 0;

    // The part it edits was stored anew while it is open (a save of unknown outcome settled):
    // `startedFrom` is the stored part it started from (or what its own save of unknown outcome
    // sent), `stored` the newer one, both as the editor takes them. True when it took `stored`: what the person has not changed shows the stored
    // value, and its opener moves the start on. False when it keeps what it shows: the start must
    // stay, so that its save merges with what the server holds.
    virtual bool followStored(const nlohmann::ordered_json &startedFrom, const nlohmann::ordered_json &stored)
    {
        Q_UNUSED(startedFrom);
        Q_UNUSED(stored);
        return false;
    }

protected:
    // Run by the editor's button: closes with `result()`, or saves through the hook first.
    QCoro::Task<> submit(QList<QPointer<QWidget>> lock);

private:
    SaveHook m_saveHook;
    QString m_recordName;
};

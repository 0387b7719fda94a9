#pragma once

#include "screens/shared/vl_saving_editor.h"

#include <QPointer>

#include <functional>
#include <memory>

// An editor open on one part of a stored record, and the stored copy it started from (`Start`: the
// whole record, or the part itself). The copy is shared with the editor's save (see save()), which
// merges from it. When a newer stored copy comes while the editor is open, the editor shows it
// wherever the person has not typed, and the start moves on to it; an editor that cannot keeps
// what it shows and its start, so its save still takes the stored value of whatever the person
// left as it was, and writes nothing older back.
template<typename Start>
class VLOpenEditor {
public:
    // One opening's start copy, shared by the opener and the opening's save.
    using Opening = std::shared_ptr<Start>;

    // A new opening from `start`: the copy its save reads (moved on by follow).
    Opening open(Start start)
    {
        m_editor.clear();
        m_start = std::make_shared<Start>(std::move(start));
        return m_start;
    }
    // The editor, once it is built.
    void setEditor(VLSavingEditor *editor) { m_editor = editor; }
    void close()
    {
        m_editor.clear();
        m_start.reset();
    }
    const Start *start() const { return m_start.get(); }

    // A save from `opening` (what open() gave): `write` sends `sent`, the copy the editor hands
    // back. A save whose outcome is unknown may have landed: what it sent is where that opening
    // starts from then, so once it settles, only what the person changed after it stays as typed
    // and the rest shows what the server holds; a further save from it merges from what was sent.
    // An opening that has closed meanwhile is no one's start any more. Needs no opener alive.
    static QCoro::Task<VLWriteOutcome> save(Opening opening, Start sent,
                                            std::function<QCoro::Task<VLWriteOutcome>(Start)> write)
    {
        const VLWriteOutcome outcome = co_await write(sent);
        if (outcome == VLWriteOutcome::Unknown && opening)
            *opening = std::move(sent);
        co_return outcome;
    }

    // A newer stored copy while the editor is open: `part` gives what the editor takes of a copy
    // (it may throw, then nothing moves). True when the editor shows the stored part now wherever
    // the person has not changed it, and the start has moved on.
    template<typename Part>
    bool follow(const Start &stored, Part part)
    {
        if (!m_editor || !m_start)
            return false;
        const auto from = part(*m_start);
        const auto to = part(stored);
        if (from != to && !m_editor->followStored(from, to))
            return false;
        *m_start = stored;
        return true;
    }

private:
    QPointer<VLSavingEditor> m_editor;
    std::shared_ptr<Start> m_start;
};

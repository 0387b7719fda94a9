#pragma once

#include "screens/shared/vl_saving_editor.h"

#include <QPointer>

#include <memory>

// An editor open on one part of a stored record, and the stored copy it started from (`Start`: the
// whole record, or the part itself). The copy is shared with the editor's save, which merges from
// it. When a newer stored copy comes while the editor is open, the start moves on only if the
// editor took the newer part: one that kept what it shows keeps its start, so its save still
// takes the stored value of whatever the person left as it was, and writes nothing older back.
// A save of the editor's own whose outcome is unknown may have landed: what it sent is where the
// editor starts from then, so once it settles, only what the person changed after it stays as
// typed (a list kept as one value too) and the rest shows what the server holds.
template<typename Start>
class VLOpenEditor {
public:
    // A new opening from `start`: the copy its save reads (moved on by follow).
    std::shared_ptr<const Start> open(Start start)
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

    // A save from the opening `opening` (what open() gave) went out as `sent` and its outcome is
    // unknown. Nothing changes once that opening has closed.
    void sentUnknown(const std::shared_ptr<const Start> &opening, Start sent)
    {
        if (m_start && m_start == opening)
            *m_start = std::move(sent);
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

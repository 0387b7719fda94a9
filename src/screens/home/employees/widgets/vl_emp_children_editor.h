#pragma once

#include "screens/shared/vl_saving_editor.h"

#include <QList>

#include <nlohmann/json.hpp>

class QVBoxLayout;
class VLChildrenFields;
class VLSimpleSquareButton;

// The children editor, the same widget in the dialog and on the page: one VLChildrenFields per
// child of its working list (each child a JSON map of its own), then "Save", all scrolling
// together. It always opens with at least one entry (an empty one for an employee without
// children); the first entry's plus appends an empty child and its trash removes the first child,
// the others moving up with their values. "Save" hands back the whole list, in order, as JSON text
// of an array of maps; an editor whose only entry was removed hands back an empty list.
class VLEmpChildrenEditor : public VLSavingEditor {
    Q_OBJECT
public:
    // `children`: the working list (an array of child maps, already read through the record).
    explicit VLEmpChildrenEditor(nlohmann::ordered_json children, QWidget *parent = nullptr);

    QVariant result() const override;
    // Shows the stored list wherever the person has not typed: child by child (see
    // VLRecordMerge), so a child added, changed or removed in the stored list and not touched
    // here shows as stored, and what was typed stays.
    bool followStored(const nlohmann::ordered_json &startedFrom, const nlohmann::ordered_json &stored) override;
    // The entries as they stand now.
    nlohmann::ordered_json children() const;
    QList<VLChildrenFields *> entries() const { return m_entries; }
    VLSimpleSquareButton *saveButton() const { return m_save; }

private:
    // The entries a stored list opens with.
    static nlohmann::ordered_json entriesOf(nlohmann::ordered_json children);
    void rebuild(const nlohmann::ordered_json &children);
    void add();
    void removeFirst();

    QWidget *m_entriesBox;
    QVBoxLayout *m_entriesLayout;
    QList<VLChildrenFields *> m_entries;
    VLSimpleSquareButton *m_save;
};

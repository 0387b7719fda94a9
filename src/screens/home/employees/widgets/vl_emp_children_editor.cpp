/*
 * Edits the list of children as a column of entry widgets, with the entries themselves holding the
 * current values. Adding and removing work on a snapshot: children() collects the values, the list
 * is changed, and rebuild() replaces the widgets. followStored() brings in newly stored data and
 * rebuilds when the number of entries differs, otherwise it updates forms in place. Saving goes
 * through the base class, which gets the list from result().
 */
#include "screens/home/employees/widgets/vl_emp_children_editor.h"

#include "models/vl_record_merge.h"
#include "models/vl_user_model.h"
#include "screens/home/employees/widgets/vl_children_fields.h"
#include "screens/shared/vl_descriptor_editor.h"
#include "screens/shared/vl_descriptor_form.h"
#include "screens/shared/vl_form_margins.h"
#include "widgets/buttons/vl_simple_square_button.h"

#include <QPointer>
#include <QVBoxLayout>

using Json = nlohmann::ordered_json;

VLEmpChildrenEditor::VLEmpChildrenEditor(Json children, QWidget *parent)
    : VLSavingEditor(parent)
{
    setObjectName(QStringLiteral("vlEmpChildrenEditor"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kVLFormMargins);
    column->setSpacing(16);
    m_entriesBox = new QWidget(this);
    m_entriesLayout = new QVBoxLayout(m_entriesBox);
    m_entriesLayout->setContentsMargins(0, 0, 0, 0);
    m_entriesLayout->setSpacing(10);
    column->addWidget(m_entriesBox);
    const QPointer<VLEmpChildrenEditor> self(this);
    // The button's task checks the guarded pointer first, since it may run when the editor is
    // already gone.
    m_save = new VLSimpleSquareButton(QStringLiteral("Save"), [self]() -> QCoro::Task<> {
        if (self)
            co_await self->submit({self->m_entriesBox});
    });
    m_save->setObjectName(QStringLiteral("vlChildrenSave"));
    column->addWidget(m_save, 0, Qt::AlignLeft);
    column->addStretch(1);

    // Comes last because rebuild() needs the entries' box and layout made above.
    rebuild(entriesOf(std::move(children)));
}

// Anything that is not an array, null included, counts as an empty list and so gives one empty
// child.
Json VLEmpChildrenEditor::entriesOf(Json children)
{
    if (!children.is_array())
        children = Json::array();
    // Never an empty editor at the start: one empty child to fill in.
    if (children.empty())
        children.push_back(ChildrenModel{}.toJson());
    return children;
}

bool VLEmpChildrenEditor::followStored(const Json &startedFrom, const Json &stored)
{
    // Both sides of the comparison go through entriesOf(): an employee without children starts
    // with one empty entry on screen, and comparing that with the bare stored [] would look like
    // typing.
    const Json shown = children();
    // Untouched, it shows the stored list; else the stored list with what the person typed on it,
    // child by child (an empty start's one entry, once typed into, is a child they added).
    const Json merged = shown == entriesOf(startedFrom) ? entriesOf(stored)
                                                        : entriesOf(VLRecordMerge::merge(startedFrom, shown, stored));
    if (merged == shown)
        return true;
    if (merged.size() != std::size_t(m_entries.size())) {
        rebuild(merged);
        return true;
    }
    // The same entries: only the values that changed, so the input being typed in stays.
    for (std::size_t i = 0; i < merged.size(); ++i) {
        // If [A, B] was shown untouched and [A, C] is now stored, the sizes match and only the
        // second form is set; the first keeps its cursor.
        if (m_entries.at(qsizetype(i))->child() != merged.at(i))
            m_entries.at(qsizetype(i))->form()->setValues(merged.at(i));
    }
    return true;
}

Json VLEmpChildrenEditor::children() const
{
    Json list = Json::array();
    for (const VLChildrenFields *entry : m_entries)
        list.push_back(entry->child());
    return list;
}

QVariant VLEmpChildrenEditor::result() const
{
    return VLDescriptorEditor::toResult(children());
}

void VLEmpChildrenEditor::rebuild(const Json &children)
{
    // The click that leads here can come from a button inside one of these entries, so they are
    // deleted later, not during their own callback. Hiding them at once keeps old and new entries
    // from showing together.
    for (VLChildrenFields *entry : std::as_const(m_entries)) {
        entry->hide();
        entry->deleteLater();
    }
    m_entries.clear();
    for (std::size_t i = 0; i < children.size(); ++i) {
        auto *entry = new VLChildrenFields(int(i), children.at(i), [this] { removeFirst(); }, [this] { add(); },
                                           m_entriesBox);
        m_entriesLayout->addWidget(entry);
        m_entries.append(entry);
    }
}

void VLEmpChildrenEditor::add()
{
    Json list = children();
    list.push_back(ChildrenModel{}.toJson());
    rebuild(list);
}

void VLEmpChildrenEditor::removeFirst()
{
    // Removing the first of [A, B, C] gives [B, C]: B is rebuilt at position 0 and receives the
    // header. With a single child the list becomes empty and no entry is shown, as entriesOf() is
    // not applied here.
    Json list = children();
    if (!list.empty())
        list.erase(list.begin());
    rebuild(list);
}

#pragma once

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QVBoxLayout;
class VLFieldsEditor;
class VLHeaderOptions;
class VLNewCustomerController;
struct VLCustomerPartKind;

// One group of the customer form, for any kind of part (VLCustomerPartKinds): one editor per
// entry, in list order, the first under the group's header (its title, never numbered, and the
// kind's add, copy and remove buttons), each further one after a grey rule. Add appends a new
// entry, copy appends a copy of the first, remove takes the last (or the single part away). The
// group shows only while its kind has entries.
//
// It follows the editor controller: when the entries change it builds its editors again; any
// other change only shows the stored choices and toggles again, so what is being typed stays.
// Each editor writes to its entry by uuid: once the entry is gone, its inputs change nothing.
class VLCustomerPartGroupWidget : public QWidget {
    Q_OBJECT
public:
    VLCustomerPartGroupWidget(const VLCustomerPartKind &kind, VLNewCustomerController *controller,
                              QWidget *parent = nullptr);

    const VLCustomerPartKind &kind() const { return *m_kind; }
    QStringList entryUuids() const { return m_uuids; }
    VLFieldsEditor *editorOf(const QString &uuid) const { return m_editors.value(uuid); }
    VLHeaderOptions *header() const { return m_header; }
    // Shows the stored values in the entries' text fields too (the customer stored anew while
    // the form is open).
    void refreshTexts();

private:
    void sync();
    void rebuild(const QStringList &uuids);
    QWidget *makeHeader();

    const VLCustomerPartKind *m_kind;
    QPointer<VLNewCustomerController> m_controller;
    QVBoxLayout *m_column;
    QStringList m_uuids;
    QHash<QString, VLFieldsEditor *> m_editors;
    VLHeaderOptions *m_header = nullptr;
};

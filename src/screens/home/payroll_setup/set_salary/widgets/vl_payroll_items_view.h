#pragma once

#include "controllers/sync/vl_write_outcome.h"
#include "screens/shared/vl_open_editor.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

class VLItemListView;
class VLPayrollItemsController;
class VLRecordLoadView;
struct VLPayrollKind;

// The item list of one payroll kind for one employee, the same widget in the desktop dialog (inside
// VLEmpEditBody) and on the phone/tablet page. It shows a progress ring until the user is loaded
// (or the shared "could not be loaded" message when none comes), then the kind's header with the
// plus button and one card per item. Plus and pencil open the kind's item editor, whose "Create" or
// "Save" runs one save-and-reload cycle (VLPayrollItemsController) while the editor stays open: it
// closes once the save is done, and keeps what was typed when the save is refused or fails. Each
// trash is such a cycle too. Plus, pencils and trashes work while a cycle waits for the server
// (an editor left before its save was answered, a save of unknown outcome): what they start is
// saved after it.
class VLPayrollItemsView : public QWidget {
    Q_OBJECT
public:
    VLPayrollItemsView(const VLPayrollKind *kind, QString userUuid, QWidget *parent = nullptr);

    const VLPayrollKind *kind() const { return m_kind; }
    VLPayrollItemsController *controller() const { return m_controller; }
    VLRecordLoadView *loadView() const { return m_load; }
    // The list once the user is loaded; null before.
    VLItemListView *list() const { return m_list; }

private:
    QCoro::Task<> load();
    QCoro::Task<> add();
    QCoro::Task<> edit(int position, QString id);
    QCoro::Task<> remove(int position, QString id);
    using Change = std::function<QCoro::Task<VLWriteOutcome>(VLPayrollItemsController *, nlohmann::ordered_json)>;
    // The editor's save: its result read as an item and handed to the controller.
    static QCoro::Task<VLWriteOutcome> save(QPointer<VLPayrollItemsController> controller, QVariant result,
                                            Change change);
    // The save of an item's editor opened on `startedFrom` (what VLOpenEditor::open gave).
    static QCoro::Task<VLWriteOutcome> replace(VLPayrollItemsController *list, int position, QString id,
                                               nlohmann::ordered_json item,
                                               VLOpenEditor<nlohmann::ordered_json>::Opening startedFrom);
    void showItems();
    // The employee's name, which names a save told once its editor is no longer on top.
    QString userName() const;
    // The list changed while an item's editor is open (a save of unknown outcome settled): the
    // editor shows the stored item where the person has not typed.
    void followInEditor();

    const VLPayrollKind *m_kind;
    VLPayrollItemsController *m_controller;
    VLRecordLoadView *m_load;
    QPointer<VLItemListView> m_list;
    // The item editor open now with the item it started from, and its entry's place and id.
    VLOpenEditor<nlohmann::ordered_json> m_open;
    int m_openPosition = -1;
    QString m_openId;
};

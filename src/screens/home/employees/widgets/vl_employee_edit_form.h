#pragma once

#include "controllers/sync/vl_write_outcome.h"
#include "screens/shared/vl_open_editor.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>

class VLCardTitleArrowWidget;
class VLHeaderOptions;
class VLRecordLoadView;
class VLUserModel;
class VLUsersController;
struct VLEmpSection;

// The edit hub of one employee, the same widget in the desktop dialog and on the phone/tablet
// page: "You are editing <name>" and one card per HR section. The hub holds its own copy of the
// user. A card opens the section's editor over the section as the hub holds it; the editor saves
// through the hub while it is open (the whole user, with that section replaced, through the users
// controller), closes once the save is done, and keeps what was typed when it is refused or fails.
// After a save that is done the hub loads the user again; one that did not happen changed nothing
// to load, and one of unknown outcome is followed up by the users controller, whose settle the hub
// follows.
//
// While one such cycle runs (from the tap until the reload has ended) the cards are disabled, so a
// second cycle cannot start over a record that is about to be replaced. A reload that ends after a
// newer one has been shown is dropped, so an older record never replaces a newer one and is never
// the base of a save.
class VLEmployeeEditForm : public QWidget {
    Q_OBJECT
public:
    // `uuid`: the employee; none shows the shared "could not be loaded" message.
    explicit VLEmployeeEditForm(std::optional<QString> uuid, QWidget *parent = nullptr);
    ~VLEmployeeEditForm() override;

    VLRecordLoadView *loadView() const { return m_load; }
    VLHeaderOptions *header() const { return m_header; }
    // The cards in the order of the section table (empty until the user is loaded).
    QList<VLCardTitleArrowWidget *> cards() const { return m_cards; }
    // The user as the hub holds it now, or null before the first load.
    const VLUserModel *user() const { return m_user.get(); }
    bool isBusy() const { return m_busy; }

    // Loads the user again (the cycle's last step); what it brings is shown unless a newer load
    // has been shown meanwhile.
    QCoro::Task<> reload();
    // The section cycle of one card.
    QCoro::Task<> runSection(const VLEmpSection &section);

signals:
    // A load ended (shown or dropped).
    void loadEnded();
    // A section cycle ended.
    void cycleEnded();

private:
    // `startedFrom`: the user the section's editor started from (moved on while it is open, and
    // to what its save sent when the outcome of that save is unknown).
    static QCoro::Task<VLWriteOutcome> save(QPointer<VLEmployeeEditForm> form, const VLEmpSection *section,
                                            VLOpenEditor<VLUserModel>::Opening startedFrom, QVariant result);
    // A newer stored user while a section's editor is open: an editor that can shows it where the
    // person has not typed, and its save starts from it; the save of one that cannot merges.
    void followInEditor(const VLUserModel &stored);
    void showUser();
    void setBusy(bool busy);

    std::optional<QString> m_uuid;
    QPointer<VLUsersController> m_users;
    VLRecordLoadView *m_load;
    std::unique_ptr<VLUserModel> m_user;
    VLHeaderOptions *m_header = nullptr;
    QWidget *m_cardsBox = nullptr;
    QList<VLCardTitleArrowWidget *> m_cards;
    bool m_busy = false;
    quint64 m_startedLoads = 0;
    quint64 m_shownLoad = 0;
    // The section editor open now with the user it started from, and its section.
    VLOpenEditor<VLUserModel> m_open;
    const VLEmpSection *m_openSection = nullptr;
};

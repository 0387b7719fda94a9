#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <string_view>

class QLabel;
class VLNewRoleController;
class VLRadioButton;
class VLRoleCardWidget;
struct VLRoleCardTable;

// The card of one permission module, drawn from the module's card table: the module's
// description (translated), its "Activate all Modules" switch and one group card per group in
// the table's order. It keeps no copy of the role: every tap goes to the editor's controller,
// and the card shows the controller's edited role again after every change of it (only values
// and titles are pushed into the existing boxes, so even the 204 boxes of the HRM card follow a
// tap at once). A role that lacks the module gets a note saying so, with the switch and boxes
// disabled and the module left absent.
class VLRoleModuleCardWidget : public QWidget {
    Q_OBJECT
public:
    VLRoleModuleCardWidget(VLNewRoleController &controller, const VLRoleCardTable &table, QWidget *parent = nullptr);

    const VLRoleCardTable &table() const { return m_table; }
    VLRadioButton *moduleSwitch() const { return m_switch; }
    // The group card of a group key, or null.
    VLRoleCardWidget *groupCard(std::string_view group) const;

private:
    void refresh();
    void restyle();
    void showTexts();

    QPointer<VLNewRoleController> m_controller;
    const VLRoleCardTable &m_table;
    QLabel *m_description;
    VLRadioButton *m_switch;
    QLabel *m_missing;
    QList<VLRoleCardWidget *> m_cards;
};

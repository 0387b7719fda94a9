#pragma once

#include "screens/home/roles/widgets/vl_role_radio_options.h"
#include "widgets/cards/vl_card_frame.h"

#include <QList>
#include <QString>

#include <functional>

class VLAutoSizeText;
class VLRadioButton;
class VLWrapLayout;

// One permission group on a rounded card: a title row (a square box, then the group's stored
// name, never translated, cut with an ellipsis) and one captioned square box per option, in
// equal cells that wrap onto further lines. Only the boxes react to taps. The title box runs
// `onSelectAll` when there is one and is otherwise an unticked box that does nothing.
//
// The card shows values it is given; the module card pushes new ones into it after every change
// of the edited role (setTitle, setAllSelected, setOptionValue) instead of building it anew.
class VLRoleCardWidget : public VLCardFrame {
    Q_OBJECT
public:
    VLRoleCardWidget(const QString &title, const QList<VLRoleRadioOptions> &options,
                     std::function<void()> onSelectAll = {}, bool allSelected = false, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    bool allSelected() const;
    void setAllSelected(bool allSelected);
    int optionCount() const { return static_cast<int>(m_options.size()); }
    bool optionValue(int index) const;
    void setOptionValue(int index, bool value);
    // Switches every box on or off (a module the role lacks).
    void setBoxesEnabled(bool enabled);

    VLRadioButton *titleBox() const { return m_titleBox; }
    VLRadioButton *option(int index) const { return m_options.value(index); }

private:
    void restyle();

    QString m_title;
    VLRadioButton *m_titleBox;
    VLAutoSizeText *m_titleText;
    QList<VLRadioButton *> m_options;
    VLWrapLayout *m_optionsLayout;
};

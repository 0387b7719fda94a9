#pragma once

#include "models/vl_record_list.h"
#include "models/vl_user_model.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <vector>

class VLRadioButton;
class VLSimpleSquareButton;
class VLUsersController;
class VLVirtualItemView;
template<typename R>
class VLShownListModel;

// The content of the export dialog and page: "Select All", one row per shown user (a box and the
// user's read-only list card) and "Export", enabled while any user is selected. The selection
// keeps the order in which users were ticked and lives as long as the content; "Export" closes the
// dialog or page and writes the selected users, in that order, to a new file. The rows follow the
// shown list; only those in sight exist.
class VLUserExportContent : public QWidget {
    Q_OBJECT
public:
    explicit VLUserExportContent(QWidget *parent = nullptr);

    VLRadioButton *selectAll() const { return m_selectAll; }
    VLVirtualItemView *rows() const { return m_rows; }
    VLSimpleSquareButton *exportButton() const { return m_export; }
    const VLRecordList<VLUserModel> &selection() const { return m_selection; }
    bool isSelected(const QString &uuid) const { return m_selected.contains(uuid); }

private:
    QWidget *makeRow(int index);
    void toggle(const QString &uuid);
    void toggleAll();
    void refresh();

    QPointer<VLUsersController> m_users;
    VLShownListModel<VLUserModel> *m_model;
    VLRecordList<VLUserModel> m_selection;
    QSet<QString> m_selected;
    VLRadioButton *m_selectAll;
    VLVirtualItemView *m_rows;
    VLSimpleSquareButton *m_export;
};

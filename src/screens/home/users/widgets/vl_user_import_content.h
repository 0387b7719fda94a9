#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class VLRecordListModel;
class VLRolesController;
class VLSimpleSquareButton;
class VLTapWidget;
class VLUsersController;
class VLVirtualItemView;

// The content of the import dialog and page: the title "Import", the advice with "Download sample"
// (the sample file), and either the "Upload File" box (while there is no candidate) or one row per
// candidate of the last import (its read-only list card and a drop-down of the shown roles) with
// "Add All Users", enabled once every candidate has a role; until then a line under the rows
// names the candidates that still need one. Lines under the advice say what the last file gave
// that could not be imported: each row that made no candidate, by its reason, its row number in
// the file and its name, a file that could not be read, a file without users' rows. Names too long for a line are cut with "…". The candidates live in the users
// controller; their rows follow it. "Add All Users" without the create flag shows the not-allowed
// dialog once and keeps the candidates; with it, each candidate is added, the candidates are
// dropped and the dialog or page closes.
class VLUserImportContent : public QWidget {
    Q_OBJECT
public:
    enum class Host { Dialog, Page };

    explicit VLUserImportContent(Host host, QWidget *parent = nullptr);

    QLabel *advice() const { return m_advice; }
    VLTapWidget *uploadBox() const { return m_upload; }
    VLVirtualItemView *rows() const { return m_rows; }
    VLSimpleSquareButton *addAllButton() const { return m_addAll; }
    // The line naming the candidates without a role; hidden when every one has one.
    QLabel *rolesNeeded() const { return m_rolesNeeded; }
    // What the last import could not take (rows by their reason, a file that could not be read or
    // held no rows); hidden when it took everything.
    QLabel *report() const { return m_report; }
    // Whether the candidate rows show (else the upload box).
    bool showsCandidates() const;

private:
    void refresh();
    void showReport();
    // A name as it fits a line of this dialog: long ones cut with "…".
    QString fitted(const QString &name) const;
    // A row of the file as the import names it: its number, and its name or e-mail when it has one.
    QString namedRow(int row, const QString &label) const;
    QWidget *makeRow(int index);
    void chooseRole(const QString &uuid, const QString &roleUuid);
    QCoro::Task<> upload();
    QCoro::Task<> addAll();

    Host m_host;
    QPointer<VLUsersController> m_users;
    QPointer<VLRolesController> m_roles;
    VLRecordListModel *m_candidates;
    QLabel *m_advice;
    QLabel *m_report;
    QWidget *m_uploadPart;
    VLTapWidget *m_upload;
    QWidget *m_list;
    VLVirtualItemView *m_rows;
    QLabel *m_rolesNeeded;
    VLSimpleSquareButton *m_addAll;
};

#pragma once

#include "models/vl_user_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class VLCardTitleArrowWidget;
class VLHeaderOptions;
class VLRecordLoadView;

// The edit hub of one employee's payroll, the same widget in the desktop dialog and on the
// phone/tablet page: "You are editing @name" and one card per item kind, each opening that kind's
// item list. The dialog offers every kind that has desktop screens (eight), the page all nine.
// The user is loaded once, for the name; the hub itself saves nothing. A save of the user whose
// outcome was unknown that settles shows the name the server holds, also in a hub opened while the
// server was silent, which shows its cards then (or says the user is gone).
class VLSetSalaryHubView : public QWidget {
    Q_OBJECT
public:
    enum class Form { Dialog, Page };

    VLSetSalaryHubView(QString userUuid, Form form, QWidget *parent = nullptr);

    VLRecordLoadView *loadView() const { return m_load; }
    VLHeaderOptions *header() const { return m_header; }
    QList<VLCardTitleArrowWidget *> cards() const { return m_cards; }

private:
    QCoro::Task<> load();
    void show(VLUserModel user);
    void showHub(const QString &name);

    QString m_userUuid;
    Form m_form;
    VLRecordLoadView *m_load;
    // The user as last loaded or settled; none before.
    std::optional<VLUserModel> m_user;
    VLHeaderOptions *m_header = nullptr;
    QList<VLCardTitleArrowWidget *> m_cards;
};

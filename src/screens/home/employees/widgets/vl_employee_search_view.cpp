/*
 * Fills a fixed set of value boxes from the employee picked in a drop-down. A pick, or a call to
 * choose from elsewhere, looks the uuid up among the controller's shown users, keeps a copy of
 * that record and writes the boxes from the copy. The boxes must all exist before showValues runs,
 * because it addresses them by position. The copy is replaced only by a later choose that finds
 * its user.
 */
#include "screens/home/employees/widgets/vl_employee_search_view.h"

#include "controllers/users/vl_users_controller.h"
#include "models/vl_user_model.h"
#include "repositories/others/vl_format_date.h"
#include "repositories/others/vl_format_uuid.h"
#include "screens/home/employees/vl_employee_screens.h"
#include "screens/shared/vl_form_margins.h"
#include "screens/shared/vl_shown_list_model.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/cards/vl_card_clipboard_widget.h"
#include "widgets/input_fields/vl_dropdown_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

VLEmployeeSearchView::VLEmployeeSearchView(bool showBack, QWidget *parent)
    : QWidget(parent)
    , m_users(VLEmployeeScreens::controller())
{
    setObjectName(QStringLiteral("vlEmployeeSearchView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kVLFormMargins);
    column->setSpacing(16);
    m_header = new VLHeaderOptions(QStringLiteral("Search Employee"), {}, 25, showBack, this);
    column->addWidget(m_header);
    m_dropDown = new VLDropDownWidget({}, QStringLiteral("Choose EMployee"), QVariant(),
                                      [this](const QVariant &value) { choose(value.toString()); }, this);
    m_dropDown->setObjectName(QStringLiteral("vlEmployeeSearchChoice"));
    column->addWidget(m_dropDown);

    // The order is shared with showValues, which writes by index: a label moved here without its
    // line there would put a value under the wrong heading.
    const QStringList labels{QStringLiteral("Employee E-Mail"), QStringLiteral("Employee ID"), QStringLiteral("Branch"),
                             QStringLiteral("Department"),      QStringLiteral("Designation"), QStringLiteral("Date of Joining"),
                             QStringLiteral("Last Login")};
    for (int i = 0; i < labels.size(); ++i) {
        auto *box = new VLCardClipboardWidget(labels.at(i), std::nullopt, this);
        box->setObjectName(QStringLiteral("vlEmployeeSearchBox%1").arg(i));
        m_boxes.append(box);
    }
    // The e-mail across the width, then pairs.
    column->addWidget(m_boxes.at(0));
    // Seven boxes give the rows (1, 2), (3, 4) and (5, 6). The bound on i + 1 keeps the second
    // access inside the list; with an even total the last box would get no place in the layout.
    for (int i = 1; i + 1 < m_boxes.size(); i += 2) {
        auto *row = new QHBoxLayout;
        row->setSpacing(20);
        row->addWidget(m_boxes.at(i), 1);
        row->addWidget(m_boxes.at(i + 1), 1);
        column->addLayout(row);
    }
    column->addStretch(1);

    // The drop-down reads the shown list where the controller keeps it and follows it as it
    // changes, keeping the chosen employee by uuid.
    if (m_users)
        m_dropDown->setSourceModel(VLEmployeeScreens::newPickerModel(m_users, m_dropDown), VLRecordListModel::UuidRole);
    showValues();
}

// Defined here, where VLUserModel is complete: the header only declares it, and the unique_ptr
// needs the full type to delete it.
VLEmployeeSearchView::~VLEmployeeSearchView() = default;

void VLEmployeeSearchView::choose(const QString &uuid)
{
    // Without a controller, or with a uuid that is not among the shown users, the earlier choice
    // and its values stay as they are.
    std::optional<VLUserModel> user = m_users ? m_users->findShown(uuid) : std::nullopt;
    if (!user)
        return;
    m_selected = uuid;
    m_user = std::make_unique<VLUserModel>(std::move(*user));
    // Needed when the call did not come from the drop-down, which would otherwise not be told of
    // the new choice.
    m_dropDown->setValue(uuid);
    showValues();
}

void VLEmployeeSearchView::showValues()
{
    const VLUserModel *user = m_user.get();
    // With nobody chosen, a default company part is used, so the four company boxes need no check
    // of their own.
    const CompanyDetailModel company = user ? user->company_infos : CompanyDetailModel{};
    m_boxes[0]->setValue(user ? std::optional<QString>(user->email) : std::nullopt);
    m_boxes[1]->setValue(VLFormatUUID::formatEmployeeUUID(user ? std::optional<QString>(user->uuid) : std::nullopt));
    m_boxes[2]->setValue(company.branch);
    m_boxes[3]->setValue(company.departament);
    m_boxes[4]->setValue(company.designation);
    m_boxes[5]->setValue(VLFormatDate::formatDate(company.joining));
    m_boxes[6]->setValue(VLFormatDate::formatDateWithHours(user ? user->last_login_in : std::nullopt));
}

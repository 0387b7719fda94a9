#include "screens/home/users/widgets/vl_user_import_content.h"

#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_users_controller.h"
#include "language/vl_shared_texts.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_registry.h"
#include "platform/vl_user_messages.h"
#include "screens/home/users/vl_user_screens.h"
#include "screens/shared/vl_form_opener.h"
#include "screens/shared/vl_record_list_model.h"
#include "screens/shared/vl_write_messages.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/cards/users/vl_user_horizontal_card_widget.h"
#include "widgets/grid_and_list/vl_virtual_item_view.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The candidates of the last import, one row each, followed as the controller replaces them.
class VLImportedUsersModel final : public VLRecordListModel {
public:
    VLImportedUsersModel(VLUsersController *users, QObject *parent)
        : VLRecordListModel(parent)
        , m_users(users)
    {
        if (users) {
            connect(users, &VLUsersController::importedUsersChanged, this, [this] {
                beginResetModel();
                endResetModel();
            });
        }
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() || !m_users ? 0 : int(m_users->importedUsers().size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!m_users || index.row() < 0 || index.row() >= rowCount())
            return {};
        const VLUserModel &user = m_users->importedUsers()[std::size_t(index.row())];
        switch (role) {
        case UuidRole:
            return user.uuid;
        case Qt::DisplayRole:
        case TitleRole:
        case SearchTextRole:
            return user.name;
        case SubtitleRole:
            return user.email;
        default:
            return {};
        }
    }

    int rowOf(const QString &uuid) const override
    {
        if (!m_users)
            return -1;
        const auto &list = m_users->importedUsers();
        const auto it = std::find_if(list.begin(), list.end(), [&](const VLUserModel &u) { return u.uuid == uuid; });
        return it == list.end() ? -1 : int(it - list.begin());
    }

private:
    QPointer<VLUsersController> m_users;
};

// The dotted box around "Upload File".
class VLUploadBox : public QWidget {
public:
    explicit VLUploadBox(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setFixedHeight(150);
        VLKitTheme::follow(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const VLKitPalette palette = VLKitTheme::palette();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(palette.black, 1);
        pen.setDashPattern({6, 4});
        painter.setPen(pen);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setFont(VLTextStyle::mobileH3Bold());
        painter.drawText(rect(), Qt::AlignCenter, VLKitTheme::text(QStringLiteral("Upload File")));
    }
};

// The message of "Add All Users" once its adds, started together, have ended: `rows` are their
// candidates' rows as the import names them, in the adds' order. The import that offered them has
// closed, so one message names every row that was not added, by why: another log-in has the
// e-mail (the create flag and the roles were checked before, and the adds show no "Email in use"
// of their own), the server answered with an error or could not be reached, or the answer was
// lost (the list shows those once the server answers). Empty when every row was added.
QString addsReport(const QStringList &rows, const std::vector<VLWriteOutcome> &outcomes)
{
    QStringList inUse, serverError, failed, unknown;
    for (std::size_t i = 0; i < outcomes.size() && i < std::size_t(rows.size()); ++i) {
        const QString &row = rows[qsizetype(i)];
        switch (outcomes[i]) {
        case VLWriteOutcome::Refused:
            inUse << row;
            break;
        case VLWriteOutcome::ServerError:
            serverError << row;
            break;
        case VLWriteOutcome::Failed:
            failed << row;
            break;
        case VLWriteOutcome::Unknown:
            unknown << row;
            break;
        case VLWriteOutcome::Done:
        case VLWriteOutcome::Cancelled:
            break;
        }
    }
    QStringList lines;
    const std::pair<const QStringList &, QString> reasons[] = {
        {inUse, VLSharedTexts::importEmailInUse()},
        {serverError, VLSharedTexts::importNotAddedServerError()},
        {failed, VLSharedTexts::importNotAddedFailed()},
        {unknown, VLSharedTexts::importAddUnknown()},
    };
    for (const auto &[named, key] : reasons) {
        if (!named.isEmpty())
            lines << VLKitTheme::text(key, {{QStringLiteral("names"), named.join(QStringLiteral(", "))}});
    }
    return lines.join(QLatin1Char('\n'));
}

const QString kSampleLink = QStringLiteral("sample");
// The width a candidate's card is drawn for: narrower, it shrinks as a whole.
constexpr int kLeastCardWidth = 160;

// The width of the application window the dialog or page is shown in.
int windowWidth()
{
    const QWidget *host = VLNavigator::instance().host();
    return host ? host->width() : 1280;
}

} // namespace

VLUserImportContent::VLUserImportContent(Host host, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , m_users(VLRegistry::instance().find<VLUsersController>())
    , m_roles(VLRegistry::instance().find<VLRolesController>())
    , m_candidates(new VLImportedUsersModel(m_users, this))
{
    setObjectName(QStringLiteral("vlUserImport"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 10, 20, 20);
    column->setSpacing(15);
    column->addWidget(new VLHeaderOptions(QStringLiteral("Import"), {}, 25, m_host == Host::Page, this));

    m_advice = new QLabel(this);
    m_advice->setObjectName(QStringLiteral("vlUserImportAdvice"));
    m_advice->setTextFormat(Qt::RichText);
    m_advice->setWordWrap(true);
    m_advice->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(m_advice, &QLabel::linkActivated, this, [this](const QString &link) {
        if (link != kSampleLink || !m_users)
            return;
        const QPointer<VLUsersController> users = m_users;
        vlStartDetached([](QPointer<VLUsersController> u) -> QCoro::Task<> {
            if (u)
                co_await u->exportCSVModel();
        }(users), QStringLiteral("sample users file"));
    });
    column->addWidget(m_advice);

    m_report = new QLabel(this);
    m_report->setObjectName(QStringLiteral("vlUserImportReport"));
    m_report->setWordWrap(true);
    m_report->setTextFormat(Qt::PlainText);
    column->addWidget(m_report);

    auto *box = new VLUploadBox;
    m_upload = new VLTapWidget(box, [this] { vlStartDetached(upload(), QStringLiteral("users file")); });
    m_upload->setObjectName(QStringLiteral("vlUserImportUpload"));
    m_uploadPart = new QWidget(this);
    auto *uploadRow = new QHBoxLayout(m_uploadPart);
    uploadRow->setContentsMargins(0, 0, 0, 0);
    if (m_host == Host::Page) {
        uploadRow->addWidget(m_upload);
    } else {
        // A sixth of the window wide.
        m_upload->setFixedWidth(std::max(120, windowWidth() / 6));
        uploadRow->addWidget(m_upload);
        uploadRow->addStretch(1);
    }
    column->addWidget(m_uploadPart);

    m_list = new QWidget(this);
    auto *listColumn = new QVBoxLayout(m_list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(15);
    m_rows = VLUserScreens::cardRows(m_candidates, [this](int index) { return makeRow(index); }, m_list);
    m_rows->setObjectName(QStringLiteral("vlUserImportRows"));
    listColumn->addWidget(m_rows);
    m_rolesNeeded = new QLabel(m_list);
    m_rolesNeeded->setObjectName(QStringLiteral("vlUserImportRolesNeeded"));
    m_rolesNeeded->setWordWrap(true);
    m_rolesNeeded->setTextFormat(Qt::PlainText);
    listColumn->addWidget(m_rolesNeeded);
    m_addAll = new VLSimpleSquareButton(QStringLiteral("Add All Users"), {});
    m_addAll->setObjectName(QStringLiteral("vlUserImportAddAll"));
    listColumn->addWidget(m_addAll, 0, Qt::AlignHCenter);
    column->addWidget(m_list);
    column->addStretch(1);

    connect(m_candidates, &QAbstractItemModel::modelReset, this, [this] { refresh(); });
    if (m_users)
        connect(m_users, &VLUsersController::importReportChanged, this, [this] { showReport(); });
    if (m_roles)
        connect(m_roles, &VLListControllerBase::shownChanged, this, [this] { m_rows->refresh(); });
    VLKitTheme::follow(this, [this] {
        const VLKitPalette palette = VLKitTheme::palette();
        VLTextStyle::applyTo(m_advice, VLTextStyle::mobileH3Regular(), palette.black);
        VLTextStyle::applyTo(m_rolesNeeded, VLTextStyle::mobileH3Regular(), palette.black);
        VLTextStyle::applyTo(m_report, VLTextStyle::mobileH3Regular(), palette.red);
        showReport();
        // These texts are shown as written in every language.
        m_advice->setText(
            VLKitTheme::text(QStringLiteral("To ensure you a successful import, we suggest you to download and fill "
                                            "in our sample file before uploading. "))
                .toHtmlEscaped()
            + QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:none\">%3</a>")
                  .arg(kSampleLink, palette.lightGreen.name(),
                       VLKitTheme::text(QStringLiteral("Download sample")).toHtmlEscaped()));
    });
    refresh();
    showReport();
}

QString VLUserImportContent::fitted(const QString &name) const
{
    // About as wide as the name on a candidate's card.
    const int width = std::max(kLeastCardWidth, windowWidth() / 3 - 60);
    return QFontMetrics(VLTextStyle::mobileH3Regular()).elidedText(name, Qt::ElideRight, width);
}

QString VLUserImportContent::namedRow(int row, const QString &label) const
{
    const QString number = QString::number(row);
    QString named = label.trimmed().isEmpty()
        ? VLKitTheme::text(VLSharedTexts::importRow(), {{QStringLiteral("row"), number}})
        : VLKitTheme::text(VLSharedTexts::importNamedRow(),
                           {{QStringLiteral("row"), number}, {QStringLiteral("name"), fitted(label)}});
    // Kept on one line, so a number is never read with the name of the row after it; the name
    // is cut to fit a line.
    return named.replace(QLatin1Char(' '), QChar::Nbsp);
}

void VLUserImportContent::showReport()
{
    QStringList lines;
    if (m_users && m_users->importUnreadable())
        lines << VLKitTheme::text(VLSharedTexts::importUnreadable());
    if (m_users && m_users->importNoRows())
        lines << VLKitTheme::text(VLSharedTexts::importNoRows());
    if (m_users && !m_users->importRefused().empty()) {
        using Reason = VLImportRowRefusal::Reason;
        // One line per reason, in this order; each names its rows in file order.
        static const std::pair<Reason, QString (*)()> reasons[] = {
            {Reason::NotUtf8, &VLSharedTexts::importNotUtf8},
            {Reason::ControlCharacters, &VLSharedTexts::importControlCharacters},
            {Reason::NoValidEmail, &VLSharedTexts::importNoValidEmail},
            {Reason::MissingField, &VLSharedTexts::importMissingField},
            {Reason::BadDate, &VLSharedTexts::importBadDate},
            {Reason::BrokenQuotes, &VLSharedTexts::importBrokenQuotes},
            {Reason::SameEmailAsEarlierRow, &VLSharedTexts::importSameEmail},
            {Reason::EmailInUse, &VLSharedTexts::importEmailInUse},
        };
        for (const auto &[reason, key] : reasons) {
            QStringList rows;
            for (const VLImportRowRefusal &row : m_users->importRefused()) {
                if (row.reason == reason)
                    rows << namedRow(row.row, row.label);
            }
            if (!rows.isEmpty())
                lines << VLKitTheme::text(key(), {{QStringLiteral("names"), rows.join(QStringLiteral(", "))}});
        }
    }
    m_report->setText(lines.join(QLatin1Char('\n')));
    m_report->setVisible(!lines.isEmpty());
    updateGeometry();
}

bool VLUserImportContent::showsCandidates() const
{
    return !m_list->isHidden();
}

void VLUserImportContent::refresh()
{
    const std::vector<VLUserModel> none;
    const std::vector<VLUserModel> &candidates = m_users ? m_users->importedUsers() : none;
    m_uploadPart->setVisible(candidates.empty());
    m_list->setVisible(!candidates.empty());
    // Every candidate needs a role before they are added; the line names the first ones that still
    // need one and counts the others: a line of thousands of names would be laid out again at
    // every choice, a second or more each with a large file.
    constexpr qsizetype kNamed = 10;
    QStringList named;
    qsizetype withoutRole = 0;
    for (const VLUserModel &candidate : candidates) {
        if (VLUsersController::hasRole(candidate))
            continue;
        if (++withoutRole <= kNamed)
            named << fitted(candidate.name);
    }
    const VLTranslationParams names{{QStringLiteral("names"), named.join(QStringLiteral(", "))},
                                    {QStringLiteral("count"), QString::number(withoutRole - named.size())}};
    m_rolesNeeded->setVisible(withoutRole > 0);
    m_rolesNeeded->setText(withoutRole == 0 ? QString()
                               : VLKitTheme::text(withoutRole > kNamed ? VLSharedTexts::rolesNeededMore()
                                                                       : VLSharedTexts::rolesNeeded(),
                                                  names));
    const bool complete = !candidates.empty() && withoutRole == 0;
    if (complete)
        m_addAll->setOnTap([this] { return addAll(); });
    else
        m_addAll->setOnTap({});
    updateGeometry();
}

QWidget *VLUserImportContent::makeRow(int index)
{
    if (!m_users || index < 0 || index >= int(m_users->importedUsers().size()))
        return nullptr;
    const VLUserModel &user = m_users->importedUsers()[std::size_t(index)];
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("vlUserImportRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(25);
    // The card and the role's drop-down share the row five to three, whatever its width: they
    // follow the dialog or page as the window is resized with it open. The card is drawn for the
    // least width it had, and shrinks as a whole only below it.
    auto *card = new VLUserHorizontalCardWidget(user, kLeastCardWidth, 65, 30, true);
    card->setSizePolicy(QSizePolicy::Ignored, card->sizePolicy().verticalPolicy());
    layout->addWidget(card, 5);
    QList<VLDropDownItem> items;
    if (m_roles) {
        // Role names are stored data: shown as they are.
        for (const VLRoleModel &role : m_roles->roles())
            items << VLDropDownItem{role.uuid, role.name, true};
    }
    const QString uuid = user.uuid;
    auto *role = new VLDropDownWidget(items, QStringLiteral("Role"), user.role_uuid ? QVariant(*user.role_uuid) : QVariant(),
                                      [this, uuid](const QVariant &value) { chooseRole(uuid, value.toString()); });
    role->setObjectName(QStringLiteral("vlUserImportRole"));
    role->setSizePolicy(QSizePolicy::Ignored, role->sizePolicy().verticalPolicy());
    layout->addWidget(role, 3, Qt::AlignVCenter);
    return row;
}

void VLUserImportContent::chooseRole(const QString &uuid, const QString &roleUuid)
{
    if (!m_users)
        return;
    // The candidate is found by its uuid: the rows may have moved since the row was built.
    std::vector<VLUserModel> candidates = m_users->importedUsers();
    for (VLUserModel &candidate : candidates) {
        if (candidate.uuid == uuid)
            candidate.role_uuid = roleUuid;
    }
    m_users->setImportedUsers(std::move(candidates));
}

QCoro::Task<> VLUserImportContent::upload()
{
    if (!m_users)
        co_return;
    const QPointer<VLUsersController> users = m_users;
    // The rows follow the candidates as the controller replaces them.
    co_await users->importUsers();
}

QCoro::Task<> VLUserImportContent::addAll()
{
    if (!m_users)
        co_return;
    // Refused once for all of them, and the candidates stay for a later try.
    if (!m_users->permissionCreateUser()) {
        VLUserMessages::current().showNotPermission();
        co_return;
    }
    const std::vector<VLUserModel> candidates = m_users->importedUsers();
    QStringList rows;
    std::vector<QCoro::Task<VLWriteOutcome>> adds;
    adds.reserve(candidates.size());
    for (const VLUserModel &candidate : candidates) {
        rows << namedRow(m_users->importedRow(candidate.uuid), candidate.name);
        adds.push_back(m_users->addUser(candidate, VLEmailInUse::ToldByCaller));
    }
    vlStartDetached(VLWriteMessages::allSaved(std::move(adds),
                                              [rows](const std::vector<VLWriteOutcome> &outcomes) {
                                                  return addsReport(rows, outcomes);
                                              }),
                    QStringLiteral("imported users"));
    m_users->setImportedUsers({});
    VLFormOpener::close(this);
}

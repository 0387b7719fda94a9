#include "screens/home/employees/widgets/vl_employee_edit_form.h"

#include "controllers/users/vl_users_controller.h"
#include "models/vl_user_model.h"
#include "platform/vl_logging.h"
#include "screens/home/employees/vl_emp_sections.h"
#include "screens/home/employees/vl_employee_screens.h"
#include "screens/home/employees/widgets/vl_emp_section_editors.h"
#include "screens/shared/vl_form_margins.h"
#include "screens/shared/vl_load_record.h"
#include "screens/shared/vl_record_load_view.h"
#include "screens/shared/vl_saving_editor.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/cards/vl_card_title_arrow_widget.h"

#include <QVBoxLayout>

#include <exception>

using Json = nlohmann::ordered_json;

VLEmployeeEditForm::VLEmployeeEditForm(std::optional<QString> uuid, QWidget *parent)
    : QWidget(parent)
    , m_uuid(std::move(uuid))
    , m_users(VLEmployeeScreens::controller())
    , m_load(new VLRecordLoadView(QStringLiteral("/employees_management"), this))
{
    setObjectName(QStringLiteral("vlEmployeeEditForm"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_load);
    if (m_uuid && m_uuid->isEmpty())
        m_uuid.reset();
    if (!m_uuid) {
        qCWarning(lcUi) << "employee edit opened without a user";
        m_load->showLoadFailed();
        return;
    }
    // A section saved with an unknown outcome, its reload unanswered: once the save settles, the
    // hub holds what the server holds, so the next section starts from it, not from the copy
    // before. A hub opened while the server was silent shows the user then, or says it is gone.
    vlPageFollowsSettled<VLUserModel>(
        this, m_users, [this] { return *m_uuid; }, [this] { return m_user.get(); },
        [this](VLUserModel user) {
            ++m_startedLoads;
            m_shownLoad = m_startedLoads;
            const bool first = !m_user;
            m_user = std::make_unique<VLUserModel>(std::move(user));
            if (first) {
                showUser();
                return;
            }
            m_header->setTitleParams({{QStringLiteral("name"), m_user->name}});
            followInEditor(*m_user);
        },
        m_load);
    VLEmployeeScreens::start(reload(), QStringLiteral("employee edit load"));
}

VLEmployeeEditForm::~VLEmployeeEditForm() = default;

QCoro::Task<> VLEmployeeEditForm::reload()
{
    if (!m_uuid || !m_users)
        co_return;
    const QPointer<VLEmployeeEditForm> self(this);
    const quint64 load = ++m_startedLoads;
    VLServerRecord<VLUserModel> read = co_await vlLoadRecord<VLUserModel>(m_users, *m_uuid);
    std::optional<VLUserModel> &user = read.record;
    if (!self)
        co_return;
    // A newer load has been shown already: this record is older than what the hub holds.
    if (load < m_shownLoad) {
        emit loadEnded();
        co_return;
    }
    if (!user) {
        // Nothing to show the first time; later, what is shown stays.
        if (!m_user)
            m_load->showLoadFailed(read.failure);
        emit loadEnded();
        co_return;
    }
    m_shownLoad = load;
    const bool first = !m_user;
    m_user = std::make_unique<VLUserModel>(std::move(*user));
    if (first)
        showUser();
    else
        m_header->setTitleParams({{QStringLiteral("name"), m_user->name}});
    emit loadEnded();
}

void VLEmployeeEditForm::showUser()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kVLFormMargins);
    column->setSpacing(15);
    m_header = new VLHeaderOptions(QStringLiteral("You are editing @name"), {}, 25, false, content);
    m_header->setObjectName(QStringLiteral("vlEmployeeEditHeader"));
    // The user's own name: it fills the placeholder and is never looked up.
    m_header->setTitleParams({{QStringLiteral("name"), m_user->name}});
    column->addWidget(m_header);
    m_cardsBox = new QWidget(content);
    auto *cards = new QVBoxLayout(m_cardsBox);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(12);
    for (const VLEmpSection &section : VLEmpSections::all()) {
        const VLEmpSection *entry = &section;
        auto *card = new VLCardTitleArrowWidget(section.cardTitle, [this, entry] {
            VLEmployeeScreens::start(runSection(*entry), QStringLiteral("employee section ") + entry->id);
        });
        card->setObjectName(QStringLiteral("vlEmployeeSectionCard_") + section.id);
        cards->addWidget(card);
        m_cards.append(card);
    }
    column->addWidget(m_cardsBox);
    column->addStretch(1);
    m_load->showContent(content);
}

void VLEmployeeEditForm::setBusy(bool busy)
{
    m_busy = busy;
    if (m_cardsBox)
        m_cardsBox->setEnabled(!busy);
}

QCoro::Task<> VLEmployeeEditForm::runSection(const VLEmpSection &section)
{
    if (!m_user || m_busy)
        co_return;
    const QPointer<VLEmployeeEditForm> self(this);
    setBusy(true);
    const VLEmpSection *entry = &section;
    const VLOpenEditor<VLUserModel>::Opening start = m_open.open(*m_user);
    m_openSection = entry;
    QVariant closed;
    try {
        closed = co_await VLEmpSectionEditors::open(
            section, section.read(*m_user), m_user->uuid, m_user->name,
            [self, entry, start](QVariant result) { return save(self, entry, start, std::move(result)); },
            [self](VLSavingEditor *editor) {
                if (self)
                    self->m_open.setEditor(editor);
            });
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << "section" << section.id << "ended:" << e.what();
    }
    if (!self)
        co_return;
    m_open.close();
    m_openSection = nullptr;
    // The editor closes with its result once a save is done: the hub shows what is stored now.
    if (closed.isValid())
        co_await reload();
    if (!self)
        co_return;
    setBusy(false);
    emit cycleEnded();
}

QCoro::Task<VLWriteOutcome> VLEmployeeEditForm::save(QPointer<VLEmployeeEditForm> form, const VLEmpSection *section,
                                                     VLOpenEditor<VLUserModel>::Opening startedFrom, QVariant result)
{
    if (!form || !form->m_user || !form->m_users)
        co_return VLWriteOutcome::Failed;
    const std::optional<Json> part = VLEmpSectionEditors::parse(*section, result.toString());
    // A copy of the user the editor started from with this section replaced; the hub's own copy
    // is left alone, so a save that does not happen changes nothing that is shown. The save keeps
    // what the server holds wherever the section's editor changed nothing.
    const VLUserModel started = *startedFrom;
    VLUserModel edited = started;
    try {
        if (!part)
            throw std::runtime_error("the editor's result is not the section's JSON");
        section->write(edited, *part);
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << "section" << section->id << "not saved:" << e.what();
        co_return VLWriteOutcome::Failed;
    }
    VLUsersController *users = form->m_users;
    co_return co_await VLOpenEditor<VLUserModel>::save(
        std::move(startedFrom), std::move(edited),
        [users, started](VLUserModel sent) { return users->editUser(std::move(sent), started); });
}

void VLEmployeeEditForm::followInEditor(const VLUserModel &stored)
{
    const VLEmpSection *section = m_openSection;
    if (!section)
        return;
    try {
        m_open.follow(stored, [section](const VLUserModel &user) { return section->open(section->read(user)); });
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << "section" << section->id << "not shown anew:" << e.what();
    }
}

/*
 * Turns a row of the section table and a stored part's JSON into an editor widget, and carries the
 * same part to a page as text. On the way out, params writes the part under the row's key; on the
 * way back, parse checks only its outer shape, while create leaves the deeper decoding to the
 * row's open. Opening gives the shared opener both a dialog factory and a route with parameters,
 * so either form starts from the same stored part. No state is kept between calls.
 */
#include "screens/home/employees/widgets/vl_emp_section_editors.h"

#include "models/vl_json_codec.h"
#include "platform/vl_logging.h"
#include "repositories/others/vl_format_uuid.h"
#include "screens/home/employees/edit_employees_dialogs/edit_emp_dialogs_options/vl_emp_section_dialog.h"
#include "screens/home/employees/vl_emp_sections.h"
#include "screens/home/employees/widgets/vl_emp_children_editor.h"
#include "screens/home/employees/widgets/vl_emp_documents_view.h"
#include "screens/shared/vl_descriptor_editor.h"
#include "screens/shared/vl_descriptor_form.h"
#include "screens/shared/vl_section_opener.h"

#include <exception>

using Json = nlohmann::ordered_json;

QWidget *VLEmpSectionEditors::create(const VLEmpSection &section, const Json &stored,
                                     const std::optional<QString> &userUuid, bool page)
{
    Json working;
    try {
        // Decoding comes before any widget is built, so a part that throws here leaves nothing to
        // delete when null is returned.
        working = section.open(stored);
    } catch (const std::exception &e) {
        // Names the key, never a value.
        qCWarning(lcUi).noquote() << section.id << "section not opened:" << e.what();
        return nullptr;
    }
    switch (section.kind) {
    case VLEmpSection::Kind::Children:
        return new VLEmpChildrenEditor(std::move(working));
    case VLEmpSection::Kind::Documents:
        return new VLEmpDocumentsView(std::move(working));
    case VLEmpSection::Kind::Record:
        break;
    }
    VLDescriptorEditorOptions options;
    options.titleKey = section.title;
    options.fields = section.fields;
    // Both must hold: with page false the row's own wish for a bottom button has no effect.
    options.buttonAtBottom = page && section.buttonAtBottom;
    options.finish = section.finish;
    auto *editor = new VLDescriptorEditor(std::move(options), std::move(working));
    editor->setObjectName(QStringLiteral("vlEmpSectionEditor_") + section.id);
    if (section.showsEmployeeId())
        editor->form()->setShownValue(VLEmpSections::employeeIdKey(), VLFormatUUID::formatEmployeeUUID(userUuid));
    return editor;
}

std::optional<Json> VLEmpSectionEditors::parse(const VLEmpSection &section, const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    // With exceptions switched off, malformed text gives a discarded value, which is neither array
    // nor object, so the shape check below rejects it too. "[]" passes for children and fails for
    // a record; "{}" does the reverse.
    Json parsed = Json::parse(text->toStdString(), nullptr, false);
    const bool list = section.kind != VLEmpSection::Kind::Record;
    if (list ? !parsed.is_array() : !parsed.is_object())
        return std::nullopt;
    return parsed;
}

VLRouteParams VLEmpSectionEditors::params(const VLEmpSection &section, const Json &stored, const QString &userUuid)
{
    VLRouteParams params{{section.paramKey, QString::fromStdString(VLJsonCodec::compact(stored))}};
    if (section.showsEmployeeId())
        params.insert(QStringLiteral("user_uuid"), userUuid);
    return params;
}

QCoro::Task<QVariant> VLEmpSectionEditors::open(const VLEmpSection &section, Json stored, QString userUuid,
                                                QString userName, VLSavingEditor::SaveHook hook,
                                                std::function<void(VLSavingEditor *)> opened)
{
    VLFormTarget target;
    const VLEmpSection *kept = &section; // the table lives for the whole process
    // The JSON and the uuid are copied in, not moved, because params still reads both below.
    target.dialog = [kept, stored, userUuid] { return new VLEmpSectionDialog(*kept, stored, userUuid); };
    target.route = section.route;
    target.params = params(section, stored, userUuid);
    co_return co_await VLSectionOpener::open(std::move(target), std::move(userName), std::move(hook), std::move(opened));
}

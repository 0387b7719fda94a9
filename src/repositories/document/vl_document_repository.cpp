#include "repositories/document/vl_document_repository.h"

#include "language/vl_translator.h"
#include "platform/vl_control_characters.h"
#include "platform/vl_logging.h"
#include "platform/vl_user_messages.h"
#include "repositories/archives_picker/vl_file_dialog_picker.h"
#include "repositories/document/vl_csv_codec.h"
#include "repositories/others/vl_format_date.h"
#include "repositories/others/vl_generate_uuid_repository.h"
#include "repositories/others/vl_pass_hash.h"
#include "repositories/others/vl_random_values.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <stdexcept>
#include <utility>

using nlohmann::ordered_json;

namespace {

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

ordered_json isoOrNull(const std::optional<VLTimestamp> &stamp)
{
    if (!stamp)
        return nullptr;
    return stamp->toString().toStdString();
}

void showSaved()
{
    // The title is shown in capitals in every language.
    VLUserMessages::current().showMessage(VLTranslator::get(QStringLiteral("saved file")).toUpper(),
                                          QStringLiteral("Your file has been saved in documents."));
}

} // namespace

VLDocumentRepository::VLDocumentRepository(std::shared_ptr<VLFilePickerInterface> picker, QString documentsFolder)
    : m_picker(std::move(picker))
    , m_documentsFolder(std::move(documentsFolder))
{
}

QCoro::Task<bool> VLDocumentRepository::exportCSV(QList<QStringList> rows, QString name)
{
    // The name becomes part of a path: it must stay one file inside the documents folder.
    if (!isPlainFileName(name))
        throw std::runtime_error("the export file name is not a plain file name");
    const QString folder = m_documentsFolder.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
        : m_documentsFolder;
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw std::runtime_error("there is no documents folder");

    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".csv");
    // Written next to the target and renamed over it: an older export is replaced whole or not
    // at all.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(("cannot write " + path + ": " + file.errorString()).toStdString());
    const QByteArray text = VLCsvCodec::write(rows);
    if (file.write(text) != text.size() || !file.commit())
        throw std::runtime_error(("cannot write " + path + ": " + file.errorString()).toStdString());

    showSaved();
    co_return true;
}

VLUserCSVImport VLDocumentRepository::usersFromCSV(const QByteArray &bytes, const QString &companyUuid)
{
    VLUserCSVImport read;
    const QList<VLCsvCodec::Row> rows = VLCsvCodec::readRows(bytes);
    // A spreadsheet writes an empty row as separators alone: a blank line, not a user's row.
    const auto blank = [](const VLCsvCodec::Row &row) {
        return !row.broken
            && std::all_of(row.fields.cbegin(), row.fields.cend(), [](const QString &f) { return f.trimmed().isEmpty(); });
    };
    // The rows after the header that `counted` accepts.
    const auto dataRowsWhere = [&rows](auto counted) {
        return rows.size() < 2 ? 0 : int(std::count_if(rows.cbegin() + 1, rows.cend(), counted));
    };
    const int dataRows = dataRowsWhere([&](const VLCsvCodec::Row &row) { return !blank(row); });
    const int textDataRows = dataRowsWhere([&](const VLCsvCodec::Row &row) { return !blank(row) && row.isText(); });
    const bool anyNoText = std::any_of(rows.cbegin(), rows.cend(), [](const VLCsvCodec::Row &row) { return !row.isText(); });
    // A file whose header is no text (a spreadsheet's file, UTF-16 with a NUL byte in every other
    // place), or none of whose data rows is, is no users' text, whatever a row of it happens to
    // say. Otherwise a row holding a control character (a name with a U+0000 from the server) is
    // refused alone, and the others are read.
    if ((!rows.isEmpty() && !rows.constFirst().isText()) || (anyNoText && textDataRows == 0)) {
        read.skipped = dataRows;
        read.unreadable = true;
        return read;
    }
    // Without a row split into columns the text is no users file, whatever its lines say.
    const bool columns = std::any_of(rows.cbegin(), rows.cend(), [&](const VLCsvCodec::Row &row) {
        return !blank(row) && (row.broken || row.fields.size() > 1);
    });
    if (dataRows == 0 || !columns) {
        read.skipped = dataRows;
        read.noRows = true;
        return read;
    }

    const auto refuse = [&read](int number, const QString &name, const QString &email, VLImportRowRefusal::Reason why) {
        ++read.skipped;
        read.refused.push_back({number, name.trimmed().isEmpty() ? email.trimmed() : name, why});
    };
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const VLCsvCodec::Row &csvRow = rows.at(i);
        const int number = csvRow.line;
        const QStringList &fields = csvRow.fields;
        if (blank(csvRow))
            continue;
        // A broken row is named by the text before its first separator, without quotes.
        const QString name = csvRow.broken ? fields.value(0).section(QLatin1Char(';'), 0, 0).remove(QLatin1Char('"'))
                                           : fields.value(0);
        const QString email = csvRow.broken ? QString() : fields.value(1);
        if (csvRow.notUtf8) {
            refuse(number, name, email, VLImportRowRefusal::Reason::NotUtf8);
            continue;
        }
        if (csvRow.controls) {
            // Named as it is shown: the controls themselves are no text to show.
            refuse(number, VLControlCharacters::withoutStray(name), VLControlCharacters::withoutStray(email),
                   VLImportRowRefusal::Reason::ControlCharacters);
            continue;
        }
        if (csvRow.broken) {
            refuse(number, name, email, VLImportRowRefusal::Reason::BrokenQuotes);
            continue;
        }
        // A user without a name would get an account named "" and a welcome mail to nobody known.
        if (fields.size() < 5 || name.trimmed().isEmpty()) {
            refuse(number, name, email, VLImportRowRefusal::Reason::MissingField);
            continue;
        }
        try {
            const QString now = VLTimestamp::now().toString();
            ordered_json row = ordered_json::object();
            row["name"] = fields.at(0).toStdString();
            row["email"] = fields.at(1).toStdString();
            row["date_of_birth"] = isoOrNull(VLFormatDate::formatDateFromCSV(fields.at(2)));
            row["created_in"] = isoOrNull(VLFormatDate::formatDateFromCSV(fields.at(3)));
            row["last_login_in"] = isoOrNull(VLFormatDate::formatDateFromCSV(fields.at(4)));
            row["uuid"] = VLGenerateUuidRepository::userModelUuid().toStdString();
            row["auth_uuid"] = VLGenerateUuidRepository::authModelUuid().toStdString();
            row["company_uuid"] = companyUuid.toStdString();
            row["role_uuid"] = nullptr;
            row["image"] = nullptr;
            row["password"]
                = VLPassHash::encrypt(VLRandomValues::getRandomPassword()).value_or(QString()).toStdString();
            row["synchronized_in"] = now.toStdString();
            row["image_synchronized_in"] = now.toStdString();
            read.users.push_back({number, VLUserModel::fromJson(row)});
        } catch (const std::exception &) {
            // A line without a valid date of birth or creation date makes no user.
            refuse(number, fields.at(0), fields.at(1), VLImportRowRefusal::Reason::BadDate);
        }
    }
    return read;
}

QCoro::Task<std::vector<VLUserModel>> VLDocumentRepository::importUserCSV(QString companyUuid)
{
    VLUserCSVImport read = co_await readUserCSV(std::move(companyUuid));
    std::vector<VLUserModel> users;
    users.reserve(read.users.size());
    for (VLUserCSVImport::Row &row : read.users)
        users.push_back(std::move(row.user));
    co_return users;
}

QCoro::Task<VLUserCSVImport> VLDocumentRepository::readUserCSV(QString companyUuid)
{
    const std::shared_ptr<VLFilePickerInterface> picker = VLFileDialogPicker::resolve(m_picker);
    // Only CSV files are offered: a spreadsheet file never reads as users.
    const QStringList extensions{QString::fromLatin1("csv")};
    std::optional<QString> path;
    try {
        QCoro::Task<std::optional<QString>> picking = picker->pickFile(extensions);
        path = co_await std::move(picking);
    } catch (const std::exception &e) {
        qCWarning(lcDocuments).noquote() << "the file picker failed:" << e.what();
        co_return VLUserCSVImport{};
    }
    if (!path)
        co_return VLUserCSVImport{};

    QFile file(*path);
    VLUserCSVImport read;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcDocuments).noquote() << "the users file could not be opened:" << file.errorString();
        read.unreadable = true;
        co_return read;
    }
    co_return usersFromCSV(file.readAll(), companyUuid);
}

#pragma once

#include "repositories/archives_picker/vl_file_picker_interface.h"
#include "repositories/document/vl_document_repository_interface.h"

#include <QByteArray>

#include <memory>

class VLDocumentRepository : public VLDocumentRepositoryInterface {
public:
    // Without a picker of its own it uses the one registered in VLRegistry (the platform file
    // dialog when none is registered); a saved export is told through VLUserMessages::current().
    // An empty `documentsFolder` means the user's documents folder.
    explicit VLDocumentRepository(std::shared_ptr<VLFilePickerInterface> picker = {}, QString documentsFolder = {});

    QCoro::Task<bool> exportCSV(QList<QStringList> rows, QString name) override;
    QCoro::Task<std::vector<VLUserModel>> importUserCSV(QString companyUuid) override;
    QCoro::Task<VLUserCSVImport> readUserCSV(QString companyUuid) override;

    // The users of a CSV file's bytes: the first row is the header; each other row of at least
    // five fields (name, email, date of birth, creation date, last login; dates "dd/MM/yyyy")
    // and a name makes a new user, every other row is refused with its reason and the line it
    // begins on; a row of empty fields is a blank line. A row with bytes that are no UTF-8 is
    // refused alone; a file with a NUL byte, or none of whose data rows is UTF-8, gives none and
    // is unreadable; a file without a data row, or whose rows all lack the ";" columns, holds no
    // rows.
    static VLUserCSVImport usersFromCSV(const QByteArray &bytes, const QString &companyUuid);

private:
    std::shared_ptr<VLFilePickerInterface> m_picker;
    QString m_documentsFolder;
};

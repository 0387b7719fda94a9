#pragma once

#include "models/vl_user_model.h"
#include "repositories/document/vl_import_row_refusal.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

#include <vector>

// What a picked users file gave: its users, each with its row (counted as in VLImportRowRefusal);
// the data rows that made no user, with why, in file order; how many data lines made no user;
// whether the file could not be read at all (not opened, no text, or no data row in UTF-8); and
// whether it was read but holds no users' rows (empty, the header alone, or text without ";"
// columns).
struct VLUserCSVImport {
    struct Row {
        int row = 0;
        VLUserModel user;
    };
    std::vector<Row> users;
    std::vector<VLImportRowRefusal> refused;
    int skipped = 0;
    bool unreadable = false;
    bool noRows = false;
};

// CSV files of users: written into the documents folder, read from a file the user picks.
class VLDocumentRepositoryInterface {
public:
    virtual ~VLDocumentRepositoryInterface() = default;

    // Writes `rows` as <documents>/<name>.csv, replacing an older file, tells the user where it
    // went and gives true. A failure (no documents folder, unwritable file, a name that is no
    // plain file name) is raised to the caller and shows nothing.
    virtual QCoro::Task<bool> exportCSV(QList<QStringList> rows, QString name) = 0;

    // Lets the user pick a users CSV file and reads it into new users of `companyUuid`, in line
    // order. Cancelled, unreadable or empty: an empty list. Lines that do not make a user are
    // skipped.
    virtual QCoro::Task<std::vector<VLUserModel>> importUserCSV(QString companyUuid) = 0;
    // The same with what the file gave besides: the rows that made no user and why, the number
    // of data rows skipped (every one of a file that could not be read), and whether the picked
    // file could not be read or held no rows.
    virtual QCoro::Task<VLUserCSVImport> readUserCSV(QString companyUuid) = 0;
};

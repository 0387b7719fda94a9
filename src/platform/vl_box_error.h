#pragma once

#include <QString>

#include <stdexcept>

class QSqlError;

class VLBoxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // Throws VLBoxDamagedError when SQLite reports the file damaged or no database, else
    // VLBoxError; the message is `what` followed by SQLite's words.
    [[noreturn]] static void raise(const QString &what, const QSqlError &error);
};

// The store's file is damaged or is no database at all: a read that meets it fails with this,
// and start-up sets such a file aside.
class VLBoxDamagedError : public VLBoxError {
public:
    using VLBoxError::VLBoxError;
};

// A read of a box that a clear began to empty: what it would hand over belongs to the company
// signing out, and a company's box takes seconds to read on a busy machine.
class VLBoxReadEnded : public VLBoxError {
public:
    VLBoxReadEnded()
        : VLBoxError("the box is being emptied: its read was ended")
    {
    }
};

// A write to a box that a clear began to empty, ended having written nothing (a fill where it
// was): what it brings belongs to the company signing out, and the clear does not wait for it.
class VLBoxWriteEnded : public VLBoxError {
public:
    VLBoxWriteEnded()
        : VLBoxError("the box is being emptied: the write to it was ended")
    {
    }
};

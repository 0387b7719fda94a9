#pragma once

#include <QSqlError>

class QSqlDatabase;
struct sqlite3;

// The connection's own SQLite handle, or null when it is no open SQLite connection: the store's
// bulk writes and whole-box reads go through it directly, as the bytes they are.
sqlite3 *vlSqliteHandle(const QSqlDatabase &db);

// SQLite's last error on `handle`, in the form the SQL module reports it.
QSqlError vlSqliteError(sqlite3 *handle);

#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary folder for one test, removed with the object, with small file helpers.
class VLTempDir {
public:
    VLTempDir();

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Writes a file (creating its folders); returns its path, or an empty text on failure.
    QString writeFile(const QString &name, const QByteArray &bytes) const;
    // The file's bytes, or an empty array when it cannot be read.
    QByteArray readFile(const QString &name) const;

    // Keeps tests out of the real user folders (QStandardPaths test mode).
    static void useTestStandardPaths();

private:
    QTemporaryDir m_dir;
};

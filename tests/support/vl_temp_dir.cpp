/*
 * Reads and writes small files in a QTemporaryDir and reports failure by an empty result, not an
 * exception.
 */
#include "vl_temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

VLTempDir::VLTempDir() = default;

QString VLTempDir::writeFile(const QString &name, const QByteArray &bytes) const
{
    const QString path = filePath(name);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

QByteArray VLTempDir::readFile(const QString &name) const
{
    // An absolute name is read as it stands, so a path returned by writeFile works as well.
    QFile file(QFileInfo(name).isAbsolute() ? name : filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void VLTempDir::useTestStandardPaths()
{
    QStandardPaths::setTestModeEnabled(true);
}

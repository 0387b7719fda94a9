#include "platform/vl_settings_store.h"

#include "platform/vl_logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

VLSettingsStore &VLSettingsStore::instance()
{
    static VLSettingsStore store;
    return store;
}

void VLSettingsStore::init(const QString &filePath)
{
    const QFileInfo info(filePath);
    if (!QDir().mkpath(info.absolutePath()))
        throw std::runtime_error(("cannot create the folder of the settings file " + filePath).toStdString());
    if (info.exists() && !info.isReadable())
        throw std::runtime_error(("cannot read the settings file " + filePath).toStdString());
    // The file holds the signed-in account's uuid: only this user may read it. Writes replace the
    // file by a new one that takes the old one's mode, so the mode is set once here, also on a
    // file an older version left wider.
    constexpr QFileDevice::Permissions kFileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!info.exists()) {
        QFile file(filePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kFileMode) && !QFileInfo::exists(filePath))
            throw std::runtime_error(("cannot create the settings file " + filePath).toStdString());
    } else if (!QFile::setPermissions(filePath, kFileMode)) {
        qCWarning(lcStartup) << "cannot restrict the permissions of" << filePath;
    }
    auto settings = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
    if (settings->status() != QSettings::NoError)
        throw std::runtime_error(("the settings file " + filePath + " is damaged").toStdString());
    m_settings = std::move(settings);
}

QString VLSettingsStore::filePath() const
{
    return m_settings ? m_settings->fileName() : QString();
}

QSettings &VLSettingsStore::settings() const
{
    if (!m_settings)
        throw std::logic_error("the settings store is not initialised");
    return *m_settings;
}

QVariant VLSettingsStore::read(const QString &key) const
{
    return settings().value(key);
}

bool VLSettingsStore::contains(const QString &key) const
{
    return settings().contains(key);
}

namespace {

void writeThrough(QSettings &settings, const QString &key, const QVariant &value)
{
    // Each route's binding stores the look and the language again. A write replaces the file and
    // waits for the disk: a value the file already holds is left as it is.
    if (settings.contains(key) && settings.value(key) == value)
        return;
    settings.setValue(key, value);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw std::runtime_error(("cannot write the settings file " + settings.fileName()).toStdString());
}

} // namespace

void VLSettingsStore::write(const QString &key, const QVariant &value)
{
    writeThrough(settings(), key, value);
}

void VLSettingsStore::writeFromWorker(const QString &filePath, const QString &key, const QVariant &value)
{
    if (filePath.isEmpty())
        throw std::logic_error("the settings store is not initialised");
    // A QSettings of the worker's own: one object is not used from two threads.
    QSettings settings(filePath, QSettings::IniFormat);
    writeThrough(settings, key, value);
}

void VLSettingsStore::remove(const QString &key)
{
    settings().remove(key);
    settings().sync();
}

void VLSettingsStore::close()
{
    m_settings.reset();
}

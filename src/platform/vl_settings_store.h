#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

// The key-value settings store: one default container (an INI file) loaded at start-up.
class VLSettingsStore {
public:
    static VLSettingsStore &instance();

    // Loads the container from `filePath`. Throws std::runtime_error naming the file when it
    // cannot be read or is not a valid settings file.
    void init(const QString &filePath);
    bool isInitialised() const { return m_settings != nullptr; }
    QString filePath() const;

    QVariant read(const QString &key) const;
    bool contains(const QString &key) const;
    // Written through to the file before returning.
    void write(const QString &key, const QVariant &value);
    // The same from a worker, in the file at `filePath` (this store's, taken on the window's
    // thread): a write waits for the disk. The store's own reads see it once written, as
    // QSettings shares one copy of a file's keys in a process.
    static void writeFromWorker(const QString &filePath, const QString &key, const QVariant &value);
    void remove(const QString &key);

    void close();

private:
    VLSettingsStore() = default;
    QSettings &settings() const;

    std::unique_ptr<QSettings> m_settings;
};

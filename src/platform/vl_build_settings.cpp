/*
 * Lays the settings up in layers and keeps one copy for the whole process. A fresh object takes
 * the defaults, then the file and the environment are run over it through the same table and the
 * same assign(), so the environment beats the file. load() only returns its result: current() goes
 * on giving the defaults until setCurrent() installs something else.
 */
#include "platform/vl_build_settings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <stdexcept>

namespace {

VLBuildSettings &instance()
{
    static VLBuildSettings settings = VLBuildSettings::defaults();
    return settings;
}

// One table drives the file keys and the environment names, so the two can never drift apart.
struct Field {
    const char *fileKey;
    const char *envName;
    // A row sets one of these two and leaves the other null, which tells assign() whether to parse
    // the text.
    QString VLBuildSettings::*text = nullptr;
    int VLBuildSettings::*number = nullptr;
};

// A setting needs a row here to be read from the file or the environment; localVersion has none,
// so load() leaves it as built.
const Field kFields[] = {
    {"graphql/endpoint", "VELMORA_GRAPHQL_ENDPOINT", &VLBuildSettings::graphqlEndpoint},
    {"graphql/admin_secret", "VELMORA_HASURA_SECRET", &VLBuildSettings::hasuraSecret},
    {"graphql/timeout_ms", "VELMORA_GRAPHQL_TIMEOUT_MS", nullptr, &VLBuildSettings::graphqlTimeoutMs},
    {"relay/address", "VELMORA_RELAY_ADDRESS", &VLBuildSettings::relayAddress},
    {"relay/host", "VELMORA_MAIL_HOST", &VLBuildSettings::mailHost},
    {"relay/username", "VELMORA_MAIL_USERNAME", &VLBuildSettings::mailUsername},
    {"relay/password", "VELMORA_MAIL_PASSWORD", &VLBuildSettings::mailPassword},
    {"storage/host", "VELMORA_STORAGE_HOST", &VLBuildSettings::storageHost},
    {"storage/port", "VELMORA_STORAGE_PORT", nullptr, &VLBuildSettings::storagePort},
    {"storage/username", "VELMORA_STORAGE_USERNAME", &VLBuildSettings::storageUsername},
    {"storage/password", "VELMORA_STORAGE_PASSWORD", &VLBuildSettings::storagePassword},
    {"storage/host_key", "VELMORA_STORAGE_HOST_KEY", &VLBuildSettings::storageHostKey},
    {"storage/base_url", "VELMORA_STORAGE_BASE_URL", &VLBuildSettings::storageBaseUrl},
    {"cipher/key_text", "VELMORA_CIPHER_KEY", &VLBuildSettings::cipherKeyText},
    {"update/manifest_url", "VELMORA_MANIFEST_URL", &VLBuildSettings::manifestUrl},
    {"update/installer_base_url", "VELMORA_INSTALLER_BASE_URL", &VLBuildSettings::installerBaseUrl},
    {"update/publisher_identity", "VELMORA_PUBLISHER_IDENTITY", &VLBuildSettings::publisherIdentity},
};

void assign(VLBuildSettings &s, const Field &f, const QString &value)
{
    if (f.text) {
        s.*(f.text) = value;
    } else if (f.number) {
        // A text that is no int keeps the value of the layer below: with 2222 in the file and
        // "22x" in the environment, storagePort stays 2222.
        bool ok = false;
        const int n = value.toInt(&ok);
        if (ok)
            s.*(f.number) = n;
    }
}

} // namespace

VLBuildSettings VLBuildSettings::defaults()
{
    VLBuildSettings s;
    s.graphqlEndpoint = QStringLiteral(VELMORA_DEFAULT_GRAPHQL_ENDPOINT);
    s.relayAddress = QStringLiteral(VELMORA_DEFAULT_RELAY_ADDRESS);
    s.storageHost = QStringLiteral(VELMORA_DEFAULT_STORAGE_HOST);
    s.storagePort = VELMORA_DEFAULT_STORAGE_PORT;
    s.storageBaseUrl = QStringLiteral(VELMORA_DEFAULT_STORAGE_BASE_URL);
    s.manifestUrl = QStringLiteral(VELMORA_DEFAULT_MANIFEST_URL);
    s.installerBaseUrl = QStringLiteral(VELMORA_DEFAULT_INSTALLER_BASE_URL);
    s.localVersion = QStringLiteral(VELMORA_LOCAL_VERSION);
    return s;
}

QString VLBuildSettings::defaultConfigPath()
{
    const QString env = qEnvironmentVariable("VELMORA_CONFIG");
    if (!env.isEmpty())
        return env;
    // The user's configuration folder itself (~/.config on Linux), not the application's own
    // folder below it, so the path is the one the README gives whatever the application's name.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/velmora/velmora.conf");
}

VLBuildSettings VLBuildSettings::load(const QString &configFile)
{
    VLBuildSettings s = defaults();
    const QString path = configFile.isEmpty() ? defaultConfigPath() : configFile;
    const QFileInfo info(path);
    // A missing file is no error, even when the caller named it.
    if (info.exists()) {
        if (!info.isReadable())
            throw std::runtime_error(("cannot read the configuration file " + path).toStdString());
        QSettings file(path, QSettings::IniFormat);
        // QSettings reports a malformed file through its status, not by throwing.
        if (file.status() != QSettings::NoError)
            throw std::runtime_error(("the configuration file " + path + " is not valid").toStdString());
        for (const Field &f : kFields) {
            // Without contains(), an absent key would read as an empty text and wipe the default.
            if (file.contains(QLatin1String(f.fileKey)))
                assign(s, f, file.value(QLatin1String(f.fileKey)).toString());
        }
    }
    for (const Field &f : kFields) {
        // A variable set to nothing still counts: it empties a text setting, while a number stays,
        // as "" does not parse.
        if (qEnvironmentVariableIsSet(f.envName))
            assign(s, f, qEnvironmentVariable(f.envName));
    }
    return s;
}

const VLBuildSettings &VLBuildSettings::current()
{
    return instance();
}

// Assigns into the one shared object, so references current() gave out earlier see the new values.
void VLBuildSettings::setCurrent(const VLBuildSettings &settings)
{
    instance() = settings;
}

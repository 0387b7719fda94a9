/*
 * Reads the manifest key by key and stops at the first one that fails its check, so a caller gets
 * either a full model or a VLModelError, never a half-filled one.
 */
#include "models/vl_update_desktop_model.h"

#include "models/vl_json_codec.h"
#include "models/vl_model_error.h"

using Json = nlohmann::ordered_json;
using C = VLJsonCodec;

namespace {

// Never returns, so callers may use their iterator right after the check. The text must begin with
// "manifest", which the catch in fromJson looks for.
[[noreturn]] void fail(const char *key, const char *problem)
{
    throw VLModelError(QStringLiteral("manifest: key \"%1\": %2").arg(QLatin1String(key), QLatin1String(problem)));
}

// A number written with a fractional part: nlohmann keeps 1 and 1.0 apart.
double version(const Json &map, const char *key)
{
    auto it = map.find(key);
    if (it == map.end() || it->is_null())
        fail(key, "required, missing or null");
    if (!it->is_number_float())
        fail(key, "not a number with a fractional part");
    return it->get<double>();
}

} // namespace

VLUpdateDesktopModel VLUpdateDesktopModel::fromJson(const Json &map)
{
    C::requireObject(map, QStringLiteral("manifest"));
    try {
        VLUpdateDesktopModel manifest;
        // Checked only: the value is dropped, yet a manifest without it is refused.
        C::requiredText(map, "name");
        manifest.macos_version = version(map, "macos_version");
        manifest.windows_version = version(map, "windows_version");
        auto changes = map.find("changes");
        if (changes == map.end() || changes->is_null())
            fail("changes", "required, missing or null");
        if (!changes->is_array())
            fail("changes", "not an array");
        // An entry that is no string is kept as its JSON text, so 5 becomes "5".
        for (const Json &entry : *changes)
            manifest.changes.append(entry.is_string() ? C::toQString(entry) : QString::fromStdString(entry.dump()));
        manifest.windows_path = C::requiredText(map, "windows_path");
        manifest.macos_path = C::requiredText(map, "macos_path");
        C::requiredText(map, "linux_path");
        return manifest;
    } catch (const VLModelError &e) {
        const QString message = QString::fromUtf8(e.what());
        // Errors from fail() already carry the prefix and pass unchanged; others gain it below.
        if (message.startsWith(QLatin1String("manifest")))
            throw;
        throw VLModelError(QStringLiteral("manifest: ") + message);
    }
}

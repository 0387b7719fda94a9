#pragma once

#include <QString>

// What the shell tells the user about start-up (not table keys: they show as written).
namespace VLStartupTexts {
// A damaged local store was set aside; "@file" is the name it was set aside under.
inline QString storeSetAsideTitle() { return QStringLiteral("Local data damaged"); }
inline QString storeSetAsideMessage()
{
    return QStringLiteral("It is kept as @file. Records come back from the server; please sign in again.");
}
} // namespace VLStartupTexts

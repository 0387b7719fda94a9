#pragma once

#include <QString>

#include <algorithm>

// Control characters (Unicode's Cc: U+0000 to U+001F, DEL and U+0080 to U+009F), which no name,
// e-mail address or file name holds. Every check and every strip of them goes through here, so a
// written file, its import, the e-mail check and the file names agree on what one is.
namespace VLControlCharacters {

inline bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

// A control other than tab, CR and LF, which lay out text that spans columns and lines (a CSV
// field): none of these belongs to any text.
inline bool isStray(QChar c)
{
    return isControl(c) && c != QLatin1Char('\t') && c != QLatin1Char('\r') && c != QLatin1Char('\n');
}

inline bool holdsControl(QStringView text)
{
    return std::any_of(text.begin(), text.end(), isControl);
}

inline bool holdsStray(QStringView text)
{
    return std::any_of(text.begin(), text.end(), isStray);
}

// `text` without its stray controls (U+0000 above all, which marks a file as no text): a name
// from the server may hold them, and what a person sees of it stays.
inline QString withoutStray(QString text)
{
    if (holdsStray(text))
        text.removeIf(isStray);
    return text;
}

} // namespace VLControlCharacters

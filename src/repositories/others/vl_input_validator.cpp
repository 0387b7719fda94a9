/*
 * Checks form input in two ways: names and passwords by length, email addresses by their grammar.
 * The validators return nothing for accepted text and otherwise the message to show. An address is
 * read from the left: localPartLength measures the part before the "@", and the rest must pass as
 * a domain name or as a bracketed IP literal. Nothing is trimmed, so a leading space makes an
 * email fail but counts towards a name's length. Sizes are in UTF-16 units.
 */
#include "repositories/others/vl_input_validator.h"

#include "language/vl_translation.h"
#include "language/vl_translator.h"
#include "platform/vl_control_characters.h"

#include <QHostAddress>
#include <QStringList>

namespace {

constexpr qsizetype kMinLength = 5;
constexpr qsizetype kMaxName = 50;
constexpr qsizetype kMaxPassword = 15;

bool isAsciiLetterOrDigit(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// Surrogate halves count too, so a character beyond U+FFFF passes as two units; isValidEmail
// refuses unpaired halves before this runs.
bool isAboveLatin1(char16_t c)
{
    return c > 0xFF;
}

// "@" is no atom character, so an unquoted local part stops there; the dot is left out because
// localPartLength handles it as a separator.
bool isAtomChar(char16_t c)
{
    static const QString specials = QStringLiteral("!#$%&'*+-/=?^_`{|}~");
    return isAsciiLetterOrDigit(c) || isAboveLatin1(c) || specials.contains(QChar(c));
}

bool isLabelChar(char16_t c)
{
    return isAsciiLetterOrDigit(c) || c == u'-' || isAboveLatin1(c);
}

// Returns the length of the local part at the start of `s`, or -1 when there is none.
qsizetype localPartLength(const QString &s)
{
    const qsizetype n = s.size();
    qsizetype i = 0;
    if (n > 0 && s.at(0) == QLatin1Char('"')) {
        i = 1;
        while (i < n) {
            const char16_t c = s.at(i).unicode();
            if (VLControlCharacters::isControl(QChar(c)))
                return -1;
            if (c == u'\\') {
                // A backslash takes the next character with it, so an escaped quote does not close
                // the string; at the very end it has nothing to escape.
                if (i + 1 >= n || VLControlCharacters::isControl(s.at(i + 1)))
                    return -1;
                i += 2;
                continue;
            }
            if (c == u'"')
                return i + 1;
            ++i;
        }
        return -1; // no closing quote
    }
    for (;;) {
        const qsizetype start = i;
        while (i < n && isAtomChar(s.at(i).unicode()))
            ++i;
        if (i == start)
            return -1; // empty atom: leading, trailing or double dot
        if (i < n && s.at(i) == QLatin1Char('.')) {
            ++i;
            continue;
        }
        return i;
    }
}

bool isDomainName(const QString &domain)
{
    const QStringList labels = domain.split(QLatin1Char('.'));
    if (labels.size() < 2)
        return false;
    for (const QString &label : labels) {
        // A trailing or double dot gives an empty label; refusing it here also keeps front() and
        // back() below within bounds.
        if (label.isEmpty() || label.size() > 63)
            return false;
        for (const QChar c : label) {
            if (!isLabelChar(c.unicode()))
                return false;
        }
        if (label.front() == QLatin1Char('-') || label.back() == QLatin1Char('-'))
            return false;
    }
    // With a final digit refused, a bare dotted IPv4 address is not taken for a domain name.
    const QChar last = labels.last().back();
    return !(last >= QLatin1Char('0') && last <= QLatin1Char('9'));
}

bool isIPv4(QStringView text)
{
    const auto parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QStringView part : parts) {
        // At most three digits keep toInt() from overflowing; leading zeros pass, so 007 reads as
        // 7.
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        if (part.toInt() > 255)
            return false;
    }
    return true;
}

bool isIPv6(QStringView text)
{
    if (text.isEmpty())
        return false;
    // Hexadecimal groups, colons and an embedded IPv4 tail only: no scope ids or other forms
    // that QHostAddress would also take.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool hex = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!hex && u != u':' && u != u'.')
            return false;
    }
    QHostAddress address;
    // A bare dotted IPv4 address gets through the character filter, so the protocol is checked as
    // well.
    return address.setAddress(text.toString()) && address.protocol() == QAbstractSocket::IPv6Protocol;
}

bool isAddressLiteral(const QString &domain)
{
    // The size test comes first because an address ending in "@" leaves an empty domain.
    if (domain.size() < 2 || domain.front() != QLatin1Char('[') || domain.back() != QLatin1Char(']'))
        return false;
    const QStringView inner = QStringView(domain).mid(1, domain.size() - 2);
    if (inner.startsWith(QLatin1String("ipv6:"), Qt::CaseInsensitive))
        return isIPv6(inner.mid(5));
    return isIPv4(inner);
}

// Accepts kMinLength to max inclusive: with max 50, 4 units are too short, 5 and 50 pass, and 51
// calls tooLong, whose message is fetched only then.
std::optional<QString> lengthCheck(const std::optional<QString> &text, qsizetype max, QString (*tooLong)())
{
    if (!text || text->isEmpty())
        return VLInputValodator::requiredField();
    if (text->size() < kMinLength)
        return VLInputValodator::minimumSize();
    if (text->size() > max)
        return tooLong();
    return std::nullopt;
}

} // namespace

QString VLInputValodator::requiredField()
{
    return VLTranslator::get(QStringLiteral("Required field"));
}

QString VLInputValodator::minimumSize()
{
    return VLTranslator::get(QStringLiteral("Must be at least 5 digits"));
}

QString VLInputValodator::maximumSize()
{
    return VLTranslator::get(QStringLiteral("Can have a maximum of 50 digits"));
}

QString VLInputValodator::maximumSizePassword()
{
    return VLTranslator::get(VLTranslation::passwordTooLongKey());
}

std::optional<QString> VLInputValodator::nameValidator(const std::optional<QString> &text)
{
    return lengthCheck(text, kMaxName, &VLInputValodator::maximumSize);
}

std::optional<QString> VLInputValodator::passwordValidator(const std::optional<QString> &text)
{
    return lengthCheck(text, kMaxPassword, &VLInputValodator::maximumSizePassword);
}

std::optional<QString> VLInputValodator::emailValidator(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return requiredField();
    if (!isValidEmail(*text))
        return QStringLiteral("Invalid Email");
    return std::nullopt;
}

bool VLInputValodator::isValidEmail(const QString &address)
{
    if (address.isEmpty() || address.size() > 254 || !address.isValidUtf16())
        return false;
    const qsizetype local = localPartLength(address);
    if (local < 0 || local > 64)
        return false;
    // The bound comes first: without an "@" the whole address can be local part, which puts
    // at(local) past the end.
    if (local >= address.size() || address.at(local) != QLatin1Char('@'))
        return false;
    // U+0080..U+00FF pass only inside a quoted local part: the atom and label checks refuse them.
    const QString domain = address.mid(local + 1);
    return isDomainName(domain) || isAddressLiteral(domain);
}

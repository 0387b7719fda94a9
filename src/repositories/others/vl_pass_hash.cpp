#include "repositories/others/vl_pass_hash.h"

#include "platform/vl_build_settings.h"
#include "repositories/others/vl_pass_hash_error.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QStringDecoder>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

constexpr int kBlock = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext()
{
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        throw VLPassHashError("the password cipher could not be prepared");
    return ctx;
}

// AES-256-CBC, looked up once and kept for the life of the process: OpenSSL 3 would otherwise
// look it up among its providers on every use, which took longer than the deciphering itself.
const EVP_CIPHER *aes256Cbc()
{
#if OPENSSL_VERSION_NUMBER >= 0x30000000L
    static const EVP_CIPHER *const cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    if (!cipher)
        throw VLPassHashError("the password cipher could not be prepared");
    return cipher;
#else
    return EVP_aes_256_cbc();
#endif
}

// The AES-256 key: the first 32 characters of the lower-case hexadecimal SHA-256 digest of the key
// text, taken as their 32 ASCII bytes. Derived once per key text, as a list holds thousands of
// passwords; the setting may change (tests install their own), so the key follows the text. The
// key is no more secret than the text it comes from, which the settings hold anyway.
QByteArray cipherKey()
{
    const QString &keyText = VLBuildSettings::current().cipherKeyText;
    if (keyText.isEmpty())
        throw VLPassHashError("no cipher key text is configured");
    thread_local QString derivedFrom;
    thread_local QByteArray key;
    if (key.isEmpty() || keyText != derivedFrom) {
        key = QCryptographicHash::hash(keyText.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
        derivedFrom = keyText;
    }
    return key;
}

// 16 characters of the Base64 alphabet from 16 secure random bytes. Every byte is below 128,
// which is what lets a reader decipher without knowing the writer's initialisation vector.
QByteArray randomText()
{
    unsigned char bytes[kBlock];
    if (RAND_bytes(bytes, kBlock) != 1)
        throw VLPassHashError("the secure random generator failed");
    return QByteArray(reinterpret_cast<const char *>(bytes), kBlock).toBase64().left(kBlock);
}

// Standard Base64 with its padding and nothing else (no line breaks, no blanks).
bool isStrictBase64(const QString &text)
{
    const qsizetype size = text.size();
    if (size % 4 != 0)
        return false;
    const qsizetype padding = text.endsWith(QLatin1String("==")) ? 2 : text.endsWith(QLatin1Char('=')) ? 1 : 0;
    for (qsizetype i = 0; i < size - padding; ++i) {
        const char16_t c = text.at(i).unicode();
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' || c == u'/'))
            return false;
    }
    return true;
}

[[noreturn]] void notACipherText(const char *why)
{
    throw VLPassHashError(std::string("the password text cannot be deciphered: ") + why);
}

} // namespace

std::optional<QString> VLPassHash::encrypt(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;

    const QByteArray key = cipherKey();
    const QByteArray iv = randomText();
    const QByteArray plain = randomText() + text->toUtf8();

    CipherContext ctx = newContext();
    QByteArray out(plain.size() + kBlock, Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    auto *outBytes = reinterpret_cast<unsigned char *>(out.data());
    if (EVP_EncryptInit_ex(ctx.get(), aes256Cbc(), nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                           reinterpret_cast<const unsigned char *>(iv.constData()))
            != 1
        || EVP_EncryptUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char *>(plain.constData()),
                             int(plain.size()))
            != 1
        || EVP_EncryptFinal_ex(ctx.get(), outBytes + written, &finalWritten) != 1)
        throw VLPassHashError("the password could not be enciphered");
    out.resize(written + finalWritten);
    return QString::fromLatin1(out.toBase64());
}

void VLPassHash::warmUp()
{
    try {
        aes256Cbc();
    } catch (const VLPassHashError &) {
        // Told by the first real use.
    }
}

std::optional<QString> VLPassHash::decrypt(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;

    if (!isStrictBase64(*text))
        notACipherText("not Base64");
    const QByteArray data = QByteArray::fromBase64(text->toLatin1());
    // At least the block of the random prefix and one block of padding.
    if (data.size() < 2 * kBlock || data.size() % kBlock != 0)
        notACipherText("not a whole number of cipher blocks");

    const QByteArray key = cipherKey();
    // The writer's initialisation vector is not stored. It only affects the first block, which
    // holds the random prefix that is dropped anyway; any bytes below 128 keep that block ASCII.
    const QByteArray iv(kBlock, '\0');

    CipherContext ctx = newContext();
    QByteArray plain(data.size() + kBlock, Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    auto *plainBytes = reinterpret_cast<unsigned char *>(plain.data());
    if (EVP_DecryptInit_ex(ctx.get(), aes256Cbc(), nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                           reinterpret_cast<const unsigned char *>(iv.constData()))
            != 1
        || EVP_DecryptUpdate(ctx.get(), plainBytes, &written, reinterpret_cast<const unsigned char *>(data.constData()),
                             int(data.size()))
            != 1)
        throw VLPassHashError("the password could not be deciphered");
    if (EVP_DecryptFinal_ex(ctx.get(), plainBytes + written, &finalWritten) != 1)
        notACipherText("invalid padding (written under another key text, or damaged)");
    plain.resize(written + finalWritten);

    // A text written under this key has an all-ASCII first block; another key almost never does.
    for (int i = 0; i < kBlock; ++i) {
        if (static_cast<unsigned char>(plain.at(i)) >= 0x80)
            notACipherText("written under another key text, or damaged");
    }
    // Every writer puts valid UTF-8 here; malformed bytes mean the wrong key, not a password.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString password = decoder.decode(plain.mid(kBlock));
    if (decoder.hasError())
        notACipherText("written under another key text, or damaged");
    return password;
}

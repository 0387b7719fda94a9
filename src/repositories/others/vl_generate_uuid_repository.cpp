/*
 * Builds record ids by joining a fixed type prefix to a fresh random UUID. The named methods only
 * supply their prefix to withPrefix, which calls uuidV4. No state is kept and no id is compared
 * with earlier ones, so uniqueness rests on the random bits alone.
 */
#include "repositories/others/vl_generate_uuid_repository.h"

#include <QRandomGenerator>
#include <QUuid>

namespace {

// Each prefix ends in "_" and a UUID contains none, so VLFormatUUID::displayHash, which cuts at
// the last "_", hashes just the UUID, even after "cus_address_".
QString withPrefix(const char *prefix)
{
    return QLatin1String(prefix) + VLGenerateUuidRepository::uuidV4();
}

} // namespace

QString VLGenerateUuidRepository::uuidV4()
{
    // 122 random bits from the system's secure generator; version nibble 4, variant bits 10.
    quint8 bytes[16];
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes), 4);
    // Keeps the low four bits and sets the high nibble to 4: 0xAB becomes 0x4B.
    bytes[6] = quint8((bytes[6] & 0x0F) | 0x40);
    // Keeps the low six bits and sets the top two to 10: 0xFF becomes 0xBF.
    bytes[8] = quint8((bytes[8] & 0x3F) | 0x80);
    return QUuid::fromRfc4122(QByteArrayView(bytes, 16)).toString(QUuid::WithoutBraces);
}

QString VLGenerateUuidRepository::authModelUuid() { return withPrefix("auth_"); }
QString VLGenerateUuidRepository::userModelUuid() { return withPrefix("user_"); }
QString VLGenerateUuidRepository::clientModelUuid() { return withPrefix("client_"); }
QString VLGenerateUuidRepository::roleModelUuid() { return withPrefix("role_"); }
QString VLGenerateUuidRepository::docModelUuid() { return withPrefix("doc_"); }
QString VLGenerateUuidRepository::customerModelUuid() { return withPrefix("cus_"); }
QString VLGenerateUuidRepository::customerModelAddress() { return withPrefix("cus_address_"); }
QString VLGenerateUuidRepository::customerModelBank() { return withPrefix("cus_bank_"); }
QString VLGenerateUuidRepository::customerModelConditions() { return withPrefix("cus_conditions_"); }
QString VLGenerateUuidRepository::customerModelContact() { return withPrefix("cus_contact_"); }
QString VLGenerateUuidRepository::customerModelEmail() { return withPrefix("cus_email_"); }
QString VLGenerateUuidRepository::customerModelNote() { return withPrefix("cus_note_"); }
QString VLGenerateUuidRepository::customerModelPhone() { return withPrefix("cus_phone_"); }
QString VLGenerateUuidRepository::customerModelSocial() { return withPrefix("cus_social_"); }
QString VLGenerateUuidRepository::customerModelTax() { return withPrefix("cus_tax_"); }
QString VLGenerateUuidRepository::customerModelXBill() { return withPrefix("cus_xbill_"); }

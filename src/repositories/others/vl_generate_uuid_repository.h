#pragma once

#include <QString>

// Ids of new records: a type prefix followed by a random version-4 UUID in canonical lower-case
// form ("user_1b4e28ba-2fa1-41d2-883f-0016d3cca427").
class VLGenerateUuidRepository {
public:
    static QString authModelUuid();            // "auth_"
    static QString userModelUuid();            // "user_"
    static QString clientModelUuid();          // "client_"
    static QString roleModelUuid();            // "role_"
    static QString docModelUuid();             // "doc_"
    static QString customerModelUuid();        // "cus_"
    static QString customerModelAddress();     // "cus_address_"
    static QString customerModelBank();        // "cus_bank_"
    static QString customerModelConditions();  // "cus_conditions_"
    static QString customerModelContact();     // "cus_contact_"
    static QString customerModelEmail();       // "cus_email_"
    static QString customerModelNote();        // "cus_note_"
    static QString customerModelPhone();       // "cus_phone_"
    static QString customerModelSocial();      // "cus_social_"
    static QString customerModelTax();         // "cus_tax_"
    static QString customerModelXBill();       // "cus_xbill_"

    // A fresh version-4 UUID alone (36 characters).
    static QString uuidV4();
};

#pragma once

#include <QString>

#include <optional>

// Short display numbers derived from record ids each time they are shown ("#CUST75623",
// "#EMP7563"); stored nowhere. Only the text after the id's last "_" counts, so the prefix has no
// influence and the same id always gives the same number.
class VLFormatUUID {
public:
    static QString formatCustomerUUID(const QString &id);
    // "-" for no id.
    static QString formatEmployeeUUID(const std::optional<QString> &id);

    // Jenkins' one-at-a-time hash of the id's tail, reduced to 1 .. 2^30 - 1.
    static quint32 displayHash(const QString &id);
};

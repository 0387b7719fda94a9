#pragma once

#include <QString>

// Server paths and the admin secret. The secret is only ever sent in its request header.
class VLPaths {
public:
    static QString hasuraSecret();
    static QString graphqlEndpoint();
};

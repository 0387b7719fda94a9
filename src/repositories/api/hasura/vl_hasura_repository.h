#pragma once

class VLHasuraConnection;

// Holder of the one GraphQL connection, made on first access and kept until the process ends.
class VLHasuraRepository {
public:
    static VLHasuraConnection &hasuraConnect();
    static bool hasConnection();
};

#pragma once

// Registers the services every page route relies on.
class VLHomeBinding {
public:
    static void dependencies();
};

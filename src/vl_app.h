#pragma once

// Starts the root view `MyApp` on its initial route "/splash".
class VLApp {
public:
    static void run();
};

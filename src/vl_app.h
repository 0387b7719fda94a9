#pragma once

// Starts the root view. Replaced by the application shell's root view.
class VLApp {
public:
    static void run();
};

#pragma once

#include <QString>

// The four-digit code and the initial password that the user and client forms propose and the
// CSV import gives to imported users.
class VLRandomValues {
public:
    // 1000 to 9998, uniformly (9999 never occurs).
    static int getRandomCode();
    // "VEL_" + four-digit code + "_mora". Plain in memory; enciphered only when written as JSON.
    static QString getRandomPassword();
};

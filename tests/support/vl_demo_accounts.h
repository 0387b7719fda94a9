#pragma once

// Accounts of the local backend's demo data (its fixture "demo").
struct VLDemoAccount {
    const char *email;
    const char *password;
};

namespace vl_demo {

inline constexpr VLDemoAccount kCompany{"demo@velmora.test", "velmora-demo"};
inline constexpr VLDemoAccount kOfflineCompany{"offline@velmora.test", "velmora-offline"}; // offline mode on
inline constexpr VLDemoAccount kAnna{"anna.berger@velmora.test", "VEL_1201_mora"};  // Administrator: every user flag
inline constexpr VLDemoAccount kJonas{"jonas.keller@velmora.test", "VEL_2312_mora"}; // Team Lead: view and edit users
inline constexpr VLDemoAccount kMia{"mia.novak@velmora.test", "VEL_3423_mora"};     // Trainee: no staff module
inline constexpr VLDemoAccount kNorthwind{"contact@northwind.test", "VEL_4501_mora"}; // a client account
inline constexpr VLDemoAccount kBluebird{"hello@bluebird.test", "VEL_5612_mora"};     // a client account

} // namespace vl_demo

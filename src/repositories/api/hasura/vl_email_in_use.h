#pragma once

// Who tells the person that the server refused an account's add because another account has its
// e-mail: the "Email in use" dialog, as for any add (Shown), or the caller, with others in one
// message (ToldByCaller: an import's rows). Passed from the account list's add down to the
// repository's write.
enum class VLEmailInUse { Shown, ToldByCaller };

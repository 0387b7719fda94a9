#pragma once

// Who tells the person that the server refused an account's add because another account has its
// e-mail: the "Email in use" dialog, as for any add (Shown), or the caller (ToldByCaller): an
// import, with its other rows in one message; and the list engine, by the record's name, for a
// push of an offline add or edit. Passed from the account list down to the repository's write.
enum class VLEmailInUse { Shown, ToldByCaller };

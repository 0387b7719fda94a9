#pragma once

// The sign-in messages' dialogs are defined once, beside the sign-in repository that falls back
// to them; a second definition of the same class here would break the one-definition rule.
#include "repositories/api/hasura/auth/vl_auth_dialogs.h"

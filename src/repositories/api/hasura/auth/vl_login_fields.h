#pragma once

// The log-in row's root fields as an account's own mutations carry them beside the account's row
// (users, clients): both rows are written by one request, which the server runs in one
// transaction, so neither is ever written without the other. The values are the account's own
// variables: `$auth_uuid` (the log-in row's id), `$company_uuid`, `$email`, `$password` (the
// enciphered text the account row gets as well) and `$type` ("user", "client").

// The id of each row a field wrote, closing the field.
#define VL_RETURNING_UUID \
    "        returning {\n" \
    "          uuid\n" \
    "        }\n" \
    "      }\n"

#define VL_INSERT_LOGIN_FIELD \
    "      insert_auth(objects: {company_uuid: $company_uuid, email: $email, password: $password, type: $type, " \
    "uuid: $auth_uuid}) {\n" VL_RETURNING_UUID

#define VL_UPDATE_LOGIN_FIELD \
    "      update_auth(where: {uuid: {_eq: $auth_uuid}}, _set: {company_uuid: $company_uuid, email: $email, " \
    "password: $password, type: $type, uuid: $auth_uuid}) {\n" VL_RETURNING_UUID

#define VL_DELETE_LOGIN_FIELD \
    "      delete_auth(where: {uuid: {_eq: $auth_uuid}}) {\n" VL_RETURNING_UUID

#pragma once

#include "repositories/api/hasura/vl_graphql_error.h"

#include <exception>

// Why a read of the server gave nothing. No answer came (no connection, a connection dropped or
// refused, a time-out, an answer cut off), or the server answered with an error (a status other
// than 200, a GraphQL error, an answer without the rows asked for). A person checks the
// connection in the first case and tries again later in the second.
enum class VLLoadFailure { None, NoAnswer, ErrorAnswer };

// Whether a write failed as `e` says was refused for what it sends, so sending it again cannot
// change the answer (see VLGraphQLError::refusesItsContent).
inline bool vlRefusedForContent(const std::exception &e)
{
    const auto *error = dynamic_cast<const VLGraphQLError *>(&e);
    return error && error->refusesItsContent();
}

inline VLLoadFailure vlLoadFailureOf(const std::exception &e)
{
    const auto *error = dynamic_cast<const VLGraphQLError *>(&e);
    return error && error->kind() == VLGraphQLError::Kind::Datasource ? VLLoadFailure::NoAnswer
                                                                        : VLLoadFailure::ErrorAnswer;
}

#pragma once

#include "repositories/api/hasura/vl_load_failure.h"

#include <exception>

// How a delete sent to the server ended: it deleted the record; it found nothing to delete (the
// record is gone already: another device's delete, or an earlier one of this device whose answer
// was lost); no answer came (it may have landed); or the server answered with an error.
enum class VLServerDelete { Deleted, Gone, NoAnswer, ErrorAnswer };

inline VLServerDelete vlServerDeleteOf(const std::exception &e)
{
    return vlLoadFailureOf(e) == VLLoadFailure::NoAnswer ? VLServerDelete::NoAnswer : VLServerDelete::ErrorAnswer;
}

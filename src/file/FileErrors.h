// The two failures that end a whole call. Neither is an OdError, so what guards a single record lets them pass.
#pragma once

#include <runtime/OdError.h>

// The file ends too early, or holds a count or a code after which nothing can be found any more.
struct CVdDamagedFile {};

// The file cannot be written, or could not be read back if it were.
struct CVdSaveError {
    OdResult code;
};

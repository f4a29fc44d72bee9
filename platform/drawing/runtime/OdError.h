// The library's result codes and the exception that carries one.
#pragma once

#include "runtime/OdString.h"

#include <memory>

// The values are explicit and have gaps, so a code can be added without renumbering the others.
enum OdResult : int {
    eOk = 0,
    eNotApplicable = 3,
    eInvalidInput = 5,
    eOutOfMemory = 6,
    eUnexpectedError = 10,
    eInvalidIndex = 20,
    eOutOfRange = 21,
    eNotThatKindOfClass = 30,
    eUnknownClass = 31,
    eNullObjectId = 40,
    eNoDatabase = 41,
    eAlreadyInDatabase = 42,
    eNotOpenForWrite = 43,
    eHandleInUse = 44,
    eOutOfHandles = 45,
    eKeyNotFound = 50,
    eDuplicateKey = 51,
    eMissingReference = 52,
    eInvalidSysvarValue = 60,
    eInvalidResBuf = 61,
    eXdataSizeExceeded = 62,
    eCantOpenFile = 70,
    eFileWriteError = 71,
    eEndOfFile = 72,
    eImproperlyRead = 73,
    eStringTooLong = 83,
};

OdString odResultDescription(OdResult code);

class OdError {
public:
    explicit OdError(OdResult code) : m_code(code) {}

    OdResult code() const { return m_code; }
    // With the description of an attached error behind it.
    OdString description() const;
    // Keeps a copy, so the caught error may go away afterwards. The copy retains the code and the
    // chain of a derived error but not its type. A second call replaces the error attached before.
    void attachPreviousError(const OdError& previous) { m_previous = std::make_shared<OdError>(previous); }

private:
    OdResult m_code;
    // Shared, so copies of an error refer to the same chain; null when nothing is attached.
    std::shared_ptr<const OdError> m_previous;
};

// Gives a code a type of its own, so that a handler can catch just that code, while handlers for
// OdError still catch it.
template <OdResult Code> class OdErrorOf : public OdError {
public:
    OdErrorOf() : OdError(Code) {}
};

using OdError_NotThatKindOfClass = OdErrorOf<eNotThatKindOfClass>;
using OdError_InvalidSysvarValue = OdErrorOf<eInvalidSysvarValue>;
using OdError_XdataSizeExceeded = OdErrorOf<eXdataSizeExceeded>;

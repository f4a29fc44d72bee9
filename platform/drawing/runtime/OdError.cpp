/*
 * Turns result codes into readable text. An error's description starts with the text of its own
 * code and continues through the errors attached to it, newest first.
 */
#include "runtime/OdError.h"

OdString odResultDescription(OdResult code)
{
    // Each enumerator of OdResult has its case here. A new code needs one too, or it is reported
    // as unknown.
    switch (code) {
    case eOk: return L"No error";
    case eNotApplicable: return L"Not applicable";
    case eInvalidInput: return L"Invalid input";
    case eOutOfMemory: return L"Out of memory";
    case eUnexpectedError: return L"Unexpected error";
    case eInvalidIndex: return L"Invalid index";
    case eOutOfRange: return L"A count or size is out of range";
    case eNotThatKindOfClass: return L"Not that kind of class";
    case eUnknownClass: return L"Unknown class";
    case eNullObjectId: return L"The object does not exist";
    case eNoDatabase: return L"No database";
    case eAlreadyInDatabase: return L"The object is in a database already";
    case eNotOpenForWrite: return L"The object is not open for write";
    case eHandleInUse: return L"The handle is in use";
    case eOutOfHandles: return L"No handle is left";
    case eKeyNotFound: return L"Name not found";
    case eDuplicateKey: return L"The name is in use";
    case eMissingReference: return L"A record or object that it needs is missing";
    case eInvalidSysvarValue: return L"Invalid value of a variable";
    case eInvalidResBuf: return L"Invalid result buffer";
    case eXdataSizeExceeded: return L"Too much extended data";
    case eCantOpenFile: return L"Cannot open the file";
    case eFileWriteError: return L"Cannot write to the file";
    case eEndOfFile: return L"Unexpected end of the data";
    case eImproperlyRead: return L"The object's data are in an unknown form";
    case eStringTooLong: return L"A name or text is too long";
    }
    // Reached by a value without an enumerator, such as a number cast to OdResult.
    return L"Unknown error";
}

OdString OdError::description() const
{
    const OdString own = odResultDescription(m_code);
    // Recurses along the chain until an error has no predecessor. eCantOpenFile with eEndOfFile
    // attached reads "Cannot open the file; before that: Unexpected end of the data".
    return m_previous ? own + L"; before that: " + m_previous->description() : own;
}

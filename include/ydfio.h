// VDYDFIO reads YDF and YRD drawing files into a drawing database, and writes them.
//
// Paths are UTF-16; the extension "yrd", in any case, makes a file a YRD file. Progress and problems go to the host's
// services. Call from one thread at a time. Neither function lets an exception out.
#pragma once

#include <database/OdDbDatabase.h>

struct CVdFileData {
    // The code in a file's header. Every code from 0 to 14 but 10 is read; these three are written.
    enum YdfVersion : int { kVersion9 = 9, kVersion11 = 11, kVersion14 = 14 };
};

#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage" // Only the names are C's; the callers are C++.
#endif

extern "C" {

// A new database with the file's drawing, or null. The version is the file's code, and 0 when it has no header.
OdSmartPtr<OdDbDatabase> YDFIO_READYDFFILE(const unsigned short* path, CVdFileData::YdfVersion& version);

// Writes a database of the host's class; any version but 9 and 11 writes 14. The database is left as it was, and
// after a failure so is the file.
bool YDFIO_WRITEYDFFILE(OdSmartPtr<OdDbDatabase>& database, const unsigned short* path,
                        CVdFileData::YdfVersion version);
}

#ifdef __clang__
#pragma clang diagnostic pop
#endif

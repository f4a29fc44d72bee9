// The predefined arrowheads of dimensions.
#pragma once

#include "database/OdDbObject.h"

struct OdDmUtil {
    // The block of the arrowhead ("_Dot" or "dot", say), made on first use. Null for a name that is not predefined.
    static OdDbObjectId getArrowId(const OdString& name, OdDbDatabase* database);
};

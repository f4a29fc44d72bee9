// What a drawing holds, in two degrees of detail.
#pragma once

#include <database/OdDbDatabase.h>

#include <set>

// One line of counts.
std::string CountsOf(OdDbDatabase& drawing);

// A line for each table record, entity and named object, with its place, its class and what tells it apart.
// It lists only what every version of the format keeps, and a curve as the polyline that it comes back as.
std::multiset<std::string> InventoryOf(OdDbDatabase& drawing);

// The messages that the module prints.
#pragma once

#include <DrawingBuilder.h>

#include <QString>

#include <string>

constexpr const char* kCannotRead = "Cannot read file.";
constexpr const char* kTooManyEntries = "Warning: a symbol table has too many entries.";

// For a whole call that failed. The verb is "opening" or "writing".
std::string CallError(const char* verb, const QString& path, OdResult code);
// For one object that was left out.
std::string ObjectError(OdDbHandle handle, OdResult code);
// Of what has no handle to name.
std::string UnnamedObjectError(OdResult code);
// For a table record that the reader steps over.
std::string SteppedOver();
// Of a save that put the entities of so many layers on layer "0", or that gave so many linetypes as ByLayer.
std::string LayersBeyondIndexes(int count);
std::string LinetypesBeyondIndexes(int count);
// For an entity whose handle was taken.
std::string Renumbered(OdDbHandle from, OdDbHandle to);

// The drawings of the benchmark. Each fills a new drawing with so many of its things.
#pragma once

#include <database/OdDbDatabase.h>

// Of every ten entities: six lines, a circle, an arc, a text and a polyline of eight vertices.
void MixedOn100Layers(OdDbDatabase& drawing, int entities);
void MixedOn10000Layers(OdDbDatabase& drawing, int entities);

// What a search through a list would make quadratic.
void NamedRecords(OdDbDatabase& drawing, int stylesAndLayers);
void BlocksWithInserts(OdDbDatabase& drawing, int blocks);
void DimensionsWithBlocks(OdDbDatabase& drawing, int dimensions);
void ExtensionDictionaries(OdDbDatabase& drawing, int entities);
void Hatches(OdDbDatabase& drawing, int hatches);
void OneDictionary(OdDbDatabase& drawing, int entries);
void OnePolyline(OdDbDatabase& drawing, int vertices);
void OneLightweightPolyline(OdDbDatabase& drawing, int vertices);

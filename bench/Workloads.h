// The drawings of the benchmark. Each fills a new drawing with so many of its things.
#pragma once

#include <VdKernelHost.h>
#include <database/OdDbDatabase.h>

// Of every ten entities: six lines, a circle, an arc, a text and a polyline of eight vertices.
void MixedOn100Layers(OdDbDatabase& drawing, int entities);
void MixedOn10000Layers(OdDbDatabase& drawing, int entities);

// The same entities with handles as another program gives them, in a drawing from DrawingNumberedElsewhere: one
// handle in eight left out, as erased objects leave them; numbered layer by layer but written in the order drawn; the
// first handles those that the reader's new drawing holds for its own objects; and all three at once.
OdDbDatabasePtr DrawingNumberedElsewhere(CVdKernelHost& host, int entities);
void MixedWithGaps(OdDbDatabase& drawing, int entities);
void MixedOutOfOrder(OdDbDatabase& drawing, int entities);
void MixedOnTakenHandles(OdDbDatabase& drawing, int entities);
void MixedNumberedElsewhere(OdDbDatabase& drawing, int entities);

// What a search through a list would make quadratic.
void NamedRecords(OdDbDatabase& drawing, int stylesAndLayers);
void BlocksWithInserts(OdDbDatabase& drawing, int blocks);
void DimensionsWithBlocks(OdDbDatabase& drawing, int dimensions);
void ExtensionDictionaries(OdDbDatabase& drawing, int entities);
void Hatches(OdDbDatabase& drawing, int hatches);
void OneDictionary(OdDbDatabase& drawing, int entries);
void OnePolyline(OdDbDatabase& drawing, int vertices);
void OneLightweightPolyline(OdDbDatabase& drawing, int vertices);

// Hatches that share the boundary of one block of a polyline of 100 vertices, as a file of that form gives them, in a
// drawing that AsRead leaves as the read made it.
OdDbDatabasePtr HatchesSharingABoundary(CVdKernelHost& host, int hatches);
void AsRead(OdDbDatabase& drawing, int count);

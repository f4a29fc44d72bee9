// The topics of the sample drawing that are families of entities.
#pragma once

#include <database/OdDbDatabase.h>

void AddGeometry(OdDbDatabase& drawing);
void AddCurves(OdDbDatabase& drawing);
void AddPolylines(OdDbDatabase& drawing);
void AddTexts(OdDbDatabase& drawing);
void AddInserts(OdDbDatabase& drawing);
void AddDimensions(OdDbDatabase& drawing);
void AddLeaders(OdDbDatabase& drawing);
void AddHatches(OdDbDatabase& drawing);
void AddImages(OdDbDatabase& drawing);
void AddViewport(OdDbDatabase& drawing);
void AddMultiline(OdDbDatabase& drawing);
void AddOpaqueEntities(OdDbDatabase& drawing);

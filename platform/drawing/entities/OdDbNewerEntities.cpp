/*
 * Registers the newer entities under their DXF names; the header declares their data.
 */
#include "entities/OdDbNewerEntities.h"

#include "database/OdDbFiling.h"

OD_DB_DEFINE(OdDbTable, "ACAD_TABLE");
OD_DB_DEFINE(OdDbLight, "LIGHT");
OD_DB_DEFINE(OdDbMLeader, "MULTILEADER");
OD_DB_DEFINE(OdDbHelix, "HELIX");
OD_DB_DEFINE(OdDbPlaneSurface, "PLANESURFACE");
OD_DB_DEFINE(OdDbSubDMesh, "MESH");

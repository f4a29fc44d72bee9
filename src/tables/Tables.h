// All tables but the block table, for the code that goes through every one of them.
#pragma once

#include "tables/DimStyleTable.h"
#include "tables/GroupTable.h"
#include "tables/LayerTable.h"
#include "tables/LayoutTable.h"
#include "tables/LinetypeTable.h"
#include "tables/MLineStyleTable.h"
#include "tables/RegAppTable.h"
#include "tables/TextStyleTable.h"
#include "tables/UcsTable.h"
#include "tables/ViewTable.h"
#include "tables/ViewportTable.h"

// The columns and the defined height of a multiline text. Its record has no room for them, so they travel as two
// marked runs of items in the extended data of the application "ACAD".
#pragma once

#include "file/ItemList.h"

class OdDbMText;

void AddColumnItems(const OdDbMText& text, XDataMap& xdata);
// Takes the two runs out of the extended data, and leaves the rest.
void TakeColumnItems(XDataMap& xdata, OdDbMText& text);

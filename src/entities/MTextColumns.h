// The columns and the defined height of a multiline text. Its record has no room for them, so they travel as two
// marked runs of items in the extended data of the application "ACAD".
#pragma once

#include "file/ItemList.h"

class OdDbMText;

void AddColumnItems(const OdDbMText& text, XDataMap& xdata);
// Takes every run of the two kinds out of the extended data, and applies the first of each; the other items stay.
void TakeColumnItems(XDataMap& xdata, OdDbMText& text);

// Drawings of lines numbered as a hostile writer would number them, each beside the same count of lines numbered one
// after the other: what a file can make the map of read handles and the drawing's pages of handles cost.
#pragma once

#include <VdKernelHost.h>
#include <database/OdDbDatabase.h>

// Lines in the drawing's own numbering, one after the other.
void Lines(OdDbDatabase& drawing, int lines);
// Handles that all fall into the first slot of a table hashed by a multiplication with the golden ratio, at every size
// of the table: for the map's tables one handle each, for the drawing's table of far pages one page each.
void LinesFloodingTheMap(OdDbDatabase& drawing, int lines);
void LinesFloodingThePages(OdDbDatabase& drawing, int lines);
// Lines in order, and one far above them.
void LinesBelowAFarLine(OdDbDatabase& drawing, int lines);
// Lines 256 handles apart from the bottom, in a drawing from DrawingWithTablesFarAbove, whose tables and other objects
// are numbered far above them.
OdDbDatabasePtr DrawingWithTablesFarAbove(CVdKernelHost& host, int lines);
void LinesBelowTheTables(OdDbDatabase& drawing, int lines);
// Half the lines in far pages of the map, then pages whose numbers rise with the count of pages, so that each new page
// lengthens the map's list of pages.
void LinesLengtheningTheList(OdDbDatabase& drawing, int lines);
// Lines at random handles.
void LinesAtRandomHandles(OdDbDatabase& drawing, int lines);

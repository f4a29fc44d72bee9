#include "Numberings.h"

#include "file/HandleMap.h"

#include <DrawingBuilder.h>
#include <database/OdDbObjects.h>
#include <entities/OdDbGeometry.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using Numbering = std::vector<OdUInt64>;

// One line for each handle, in the order of the numbering.
void LinesNumbered(OdDbDatabase& drawing, const Numbering& handles)
{
    for (std::size_t line = 0; line < handles.size(); ++line) {
        const auto entity = OdDbLine::createObject();
        entity->setEndPoint({line * 0.5, line * 0.25, 0});
        drawing.addOdDbObject(entity.get(), drawing.getModelSpaceId(), handles[line]);
        AddEntity(drawing.getModelSpaceId(), entity);
    }
}

// Where the entities start, above the new drawing's own objects; and from where a reader gives new handles, which no
// numbering may reach.
constexpr OdUInt64 kFirstHandle = 0x1000;
constexpr OdUInt64 kLastHandle = 0xFFFFFFFF00000000;
// The multiplier of a table hashed by the golden ratio, and its inverse modulo 2^64: the handles t * kInverse
// multiply back to t, whose highest bits, which choose the slot, are 0 at every size of the table.
constexpr OdUInt64 kGoldenRatio = 0x9E3779B97F4A7C15;
constexpr OdUInt64 kInverse = 0xF1DE83E19937733D;
static_assert(kGoldenRatio * kInverse == 1);

// The first numbers of the hash's first slot that the page size lets a handle have, and that a drawing does not hold.
Numbering FloodingNumbers(int count, OdUInt64 handlesANumber)
{
    Numbering numbers;
    for (OdUInt64 multiple = 1; numbers.size() < static_cast<std::size_t>(count); ++multiple) {
        const OdUInt64 number = multiple * kInverse;
        if (number >= kFirstHandle && number < kLastHandle / handlesANumber) numbers.push_back(number * handlesANumber);
    }
    return numbers;
}

} // namespace

void Lines(OdDbDatabase& drawing, int lines)
{
    for (int line = 0; line < lines; ++line) AddEntity<OdDbLine>(drawing.getModelSpaceId())->setEndPoint({1, 1, 0});
}

void LinesFloodingTheMap(OdDbDatabase& drawing, int lines)
{
    LinesNumbered(drawing, FloodingNumbers(lines, 1));
}

void LinesFloodingThePages(OdDbDatabase& drawing, int lines)
{
    LinesNumbered(drawing, FloodingNumbers(lines, OdDbDatabase::kPageSize));
}

void LinesBelowAFarLine(OdDbDatabase& drawing, int lines)
{
    Numbering handles;
    for (int line = 1; line < lines; ++line) handles.push_back(kFirstHandle + line);
    handles.push_back(OdUInt64{1} << 40);
    LinesNumbered(drawing, handles);
}

namespace {

constexpr OdUInt64 kLinesApart = 256;

} // namespace

OdDbDatabasePtr DrawingWithTablesFarAbove(CVdKernelHost& host, int lines)
{
    OdDbDatabasePtr drawing = host.createDatabase(false, OdDb::kEnglish);
    const OdUInt64 aboveTheLines = std::max<OdUInt64>(0x10000000, (lines + 1) * kLinesApart);
    drawing->addOdDbObject(OdDbPlaceHolder::createObject().get(), {}, aboveTheLines);
    drawing->initialize(OdDb::kEnglish, true);
    return drawing;
}

void LinesBelowTheTables(OdDbDatabase& drawing, int lines)
{
    Numbering handles;
    for (int line = 1; line <= lines; ++line) handles.push_back(line * kLinesApart);
    LinesNumbered(drawing, handles);
}

void LinesLengtheningTheList(OdDbDatabase& drawing, int lines)
{
    // As many lines to each page as make it pay for itself.
    constexpr OdUInt64 kPageSize = CVdHandleMap::kHandlesAPage, kLinesAPage = CVdHandleMap::kHandlesToPayForAPage;
    const OdUInt64 pages = lines / kLinesAPage / 2;
    Numbering handles;
    const auto addPage = [&](OdUInt64 number) {
        for (OdUInt64 line = 0; line < kLinesAPage; ++line) handles.push_back(number * kPageSize + line);
    };
    for (OdUInt64 page = 0; page < pages; ++page) addPage((OdUInt64{1} << 40) / kPageSize + page);
    // Each number is the highest that the list may reach with one more page, which it does not reach yet.
    for (OdUInt64 page = pages, number = 0; page < 2 * pages; ++page) {
        number = std::max(number + 1, std::max<OdUInt64>(CVdHandleMap::kListedPlacesAtLeast,
                                                         CVdHandleMap::kListedPlacesPerPage * (page + 1)) -
                                          1);
        addPage(number);
    }
    LinesNumbered(drawing, handles);
}

void LinesAtRandomHandles(OdDbDatabase& drawing, int lines)
{
    std::mt19937_64 random(lines);
    std::uniform_int_distribution<OdUInt64> handle(kFirstHandle, kLastHandle - 1);
    Numbering handles(lines);
    for (OdUInt64& line : handles) line = handle(random);
    LinesNumbered(drawing, handles);
}

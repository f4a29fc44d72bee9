// What the tests of hatches share: a plain hatch and one that has everything.
#pragma once

#include "support/DrawingTest.h"

#include <entities/OdDbHatch.h>

class HatchFixture : public DrawingTest {
protected:
    using Loop = OdDbHatchLoop;

    OdSmartPtr<OdDbHatch> AddTriangle(OdDbObjectId block = {})
    {
        // A null block, the default, stands for the model space.
        auto hatch = AddEntity<OdDbHatch>(block.isNull() ? drawing->getModelSpaceId() : block);
        hatch->appendLoop({.type = Loop::kPolyline, .vertices = {{1, 2}, {3, 4}, {5, 0}}});
        return hatch;
    }

    // Associated with two circles, which follow it.
    OdSmartPtr<OdDbHatch> AddElaborateHatch(OdDbObjectId block)
    {
        // The hatch enters the block first and the circles follow while the loops are appended. In
        // a block that was empty, the hatch is therefore at 0 and the circles are at 1 and 2, and
        // tests look them up by these positions.
        auto hatch = AddEntity<OdDbHatch>(block);
        hatch->setPattern(OdDbHatch::kCustomDefined, L"BRICK");
        hatch->setPatternScale(2);
        hatch->setPatternAngle(0.5);
        hatch->setPatternDouble(true);
        hatch->setPatternDefinitions({{41, {42, 43}, {44, 45}, {46, -47}}});
        hatch->setHatchStyle(3);
        hatch->setElevation(7);
        // This normal mirrors x: the whole form stores the seed point (31, 32) as (-31, 32), while
        // the loops keep their x.
        hatch->setNormal({0, 0, -1});
        hatch->setPixelSize(0.25);
        hatch->setAssociative(true);
        // One edge of each kind: a line, an arc, an elliptical arc and a spline.
        hatch->appendLoop({.type = Loop::kExternal,
                           .edges = {OdGeLineSeg2d{{1, 2}, {3, 4}}, OdGeCircArc2d{{5, 6}, 7, 0.1, 0.2, true},
                                     OdGeEllipArc2d{{8, 9}, {10, 11}, 0.3, 0.4, 0.6, false},
                                     OdGeSplineEnt2d{1, {0, 0, 1, 1}, {{12, 13}, {14, 15}}, {}}},
                           .assocObjIds = {AddEntity<OdDbCircle>(block)->objectId()}});
        hatch->appendLoop({.type = Loop::kPolyline | Loop::kDerived | Loop::kNotClosed,
                           .vertices = {{21, 22}, {23, 24}},
                           .bulges = {0, 0.75},
                           .assocObjIds = {AddEntity<OdDbCircle>(block)->objectId()}});
        hatch->appendSeedPoint({31, 32});
        hatch->appendSeedPoint({33, 34});
        return hatch;
    }
};

inline std::size_t BlockCount(const OdDbDatabase& database)
{
    return database.getBlockTableId().safeOpenObject<OdDbBlockTable>()->newIterator().count();
}

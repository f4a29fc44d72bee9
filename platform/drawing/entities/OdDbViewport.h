// A window of a paper-space layout onto model space.
#pragma once

#include "database/OdDbEntity.h"

class OdDbViewport : public OdDbEntity {
    OD_DB_CLASS(OdDbViewport,
                OdDbEntity,
                Property(OdGePoint3d, centerPoint, setCenterPoint),
                Property(double, width, setWidth, 1.0),
                Property(double, height, setHeight, 1.0),
                Property(double, elevation, setElevation),
                Property(OdUInt16, number, setNumber, 1),
                Property(bool, isOn, setIsOn),
                Property(OdGePoint3d, viewTarget, setViewTarget),
                Property(OdGeVector3d, viewDirection, setViewDirection, 0, 0, 1),
                Property(double, twistAngle, setTwistAngle),
                Property(double, viewHeight, setViewHeight, 1.0),
                Property(OdGePoint2d, viewCenter, setViewCenter),
                Property(double, lensLength, setLensLength, 50.0),
                Property(double, frontClipDistance, setFrontClipDistance),
                Property(double, backClipDistance, setBackClipDistance),
                Property(OdInt16, renderMode, setRenderMode),
                Property(OdUInt16, circleSides, setCircleSides, 100),
                Property(bool, isFastZoomOn, setFastZoomOn, true),
                Property(bool, isUcsIconVisible, setUcsIconVisible, true),
                Property(bool, isUcsIconAtOrigin, setUcsIconAtOrigin),
                Property(bool, isSnapOn, setSnapOn),
                Property(bool, isGridOn, setGridOn),
                Property(bool, isGridAdaptive, setGridAdaptive),
                Property(bool, isSnapIsometric, setSnapIsometric),
                Property(OdUInt16, snapIsoPair, setSnapIsoPair),
                Property(double, snapAngle, setSnapAngle),
                Property(OdGePoint2d, snapBasePoint, setSnapBasePoint),
                Property(OdGeVector2d, snapIncrement, setSnapIncrement, 1, 1),
                Property(OdGeVector2d, gridIncrement, setGridIncrement, 1, 1),
                Property(bool, hiddenLinesRemoved, removeHiddenLines),
                Value(OdDbObjectIdArray, getFrozenLayerList))

    void setOn() { setIsOn(true); }
    void setOff() { setIsOn(false); }
    // Adds those that are not frozen yet.
    void freezeLayersInViewport(const OdDbObjectIdArray& layers);
};

#include "tables/ViewportTable.h"

#include "tables/ViewTable.h"

namespace {

using Viewport = OdDbViewportTableRecord;

enum UcsIcon : unsigned { kIconOn = 1, kIconAtOrigin = 2 };
constexpr unsigned kOn = 1;

} // namespace

template <class Io> void CVdViewportTableRecord::Transfer(Io io, Derived& derived)
{
    Viewport& viewport = DbObject();
    const bool named = io.Announce(m_name);
    io(derived.flags, derived.lowerLeft, derived.upperRight, derived.center);
    io.Field(viewport, &Viewport::snapBase, &Viewport::setSnapBase);
    io(derived.snapIncrements);
    io.Field(viewport, &Viewport::gridIncrements, &Viewport::setGridIncrements);
    io.Field(viewport, &Viewport::viewDirection, &Viewport::setViewDirection);
    io.Fixed(OdGePoint3d()); // The target, which the centre includes.
    io.Field(viewport, &Viewport::height, &Viewport::setHeight);
    io(derived.aspectRatio);
    io.Field(viewport, &Viewport::lensLength, &Viewport::setLensLength);
    io.Field(viewport, &Viewport::frontClipDistance, &Viewport::setFrontClipDistance);
    io.Field(viewport, &Viewport::backClipDistance, &Viewport::setBackClipDistance);
    io.Angle(viewport, &Viewport::snapAngle, &Viewport::setSnapAngle);
    io.Angle(viewport, &Viewport::viewTwist, &Viewport::setViewTwist);
    io.Reserved(4);
    io(derived.viewMode);
    io.Field(viewport, &Viewport::circleSides, &Viewport::setCircleSides);
    io.template Field<OdUInt16>(viewport, &Viewport::fastZoomsEnabled, &Viewport::setFastZoomsEnabled);
    io(derived.ucsIcon, derived.snapOn, derived.gridOn);
    io.template Field<OdUInt16>(viewport, &Viewport::isometricSnapEnabled, &Viewport::setIsometricSnapEnabled);
    io.Field(viewport, &Viewport::snapPair, &Viewport::setSnapPair);
    if (named) io.Name(m_name);
}

bool CVdViewportTableRecord::Export(const OdDbObjectId& id)
{
    if (!Open(id)) return false;
    const Viewport& viewport = DbObject();
    const double aspectRatio = viewport.width() / viewport.height();
    Derived derived{
        .flags = GetDxfFlags(),
        .lowerLeft = viewport.lowerLeftCorner(),
        .upperRight = viewport.upperRightCorner(),
        .center = {viewport.centerPoint().x + viewport.target().x, viewport.centerPoint().y + viewport.target().y},
        .snapIncrements = viewport.snapIncrements(),
        .aspectRatio = std::isfinite(aspectRatio) ? aspectRatio : 1.0,
        .viewMode = static_cast<OdUInt16>(DxfIntegerOf(viewport, 71)),
        .ucsIcon = static_cast<OdUInt16>(BitIf(viewport.iconEnabled(), kIconOn) |
                                         BitIf(viewport.iconAtOrigin(), kIconAtOrigin)),
        .snapOn = viewport.snapEnabled(),
        .gridOn = viewport.gridEnabled(),
    };
    Transfer(Writer(), derived);
    return true;
}

bool CVdViewportTableRecord::Import()
{
    constexpr double kLeastIncrement = 1e-13;
    Viewport& viewport = AttachNew();
    Derived derived;
    Transfer(Reader(), derived);
    viewport.setName(ToWide(m_name));
    viewport.setLowerLeftCorner({std::max(derived.lowerLeft.x, 0.0), std::max(derived.lowerLeft.y, 0.0)});
    viewport.setUpperRightCorner({std::min(derived.upperRight.x, 1.0), std::min(derived.upperRight.y, 1.0)});
    viewport.setCenterPoint(derived.center);
    viewport.setTarget({});
    viewport.setHeight(FiniteOrZero(viewport.height()));
    const double width = derived.aspectRatio * viewport.height();
    viewport.setWidth(std::isfinite(width) ? width : viewport.height());
    ApplyViewMode(viewport, derived.viewMode);
    ApplyDependence(derived.flags);
    viewport.setIconEnabled(HasBit(derived.ucsIcon, kIconOn));
    viewport.setIconAtOrigin(HasBit(derived.ucsIcon, kIconAtOrigin));
    viewport.setUcsPerViewport(false);
    if (HasBit(derived.snapOn, kOn)) viewport.setSnapEnabled(true);
    if (HasBit(derived.gridOn, kOn)) viewport.setGridEnabled(true);
    if (derived.snapIncrements.x > kLeastIncrement && derived.snapIncrements.y > kLeastIncrement)
        viewport.setSnapIncrements(derived.snapIncrements);
    return HasName();
}

bool CVdViewportTable::Import()
{
    if (!m_file->SeekSection(Section::kViewports)) return true;
    const OdDbObjectId active = OdSmartPtr<OdDbSymbolTable>(m_object)->getAt(viewportActiveNameStr);
    if (const OdDbObjectPtr viewport = active.openObject(OdDb::kForWrite)) viewport->erase();
    return ImportRecords(Reader().Read<OdUInt32>());
}

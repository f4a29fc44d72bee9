// The viewport of a layout. Its frozen layers are stored by name, and frozen in the finishing pass.
#include "entities/DbEntity.h"
#include "tables/LayerTable.h"

#include <entities/OdDbViewport.h>

namespace {

// Up to the frozen layers.
template <class Io, class Object> void Transfer(Io io, Object& viewport)
{
    using V = OdDbViewport;
    // A switch is on for any value but 0, and off for 0 also where a new viewport has it on.
    const auto toggle = [&](auto getter, auto setter) { io.template Field<OdUInt16>(viewport, getter, setter); };
    io.Field(viewport, &V::centerPoint, &V::setCenterPoint);
    io.Field(viewport, &V::width, &V::setWidth);
    io.Field(viewport, &V::height, &V::setHeight);
    // The status is the number of a viewport that is on: one of number 0 reads as off.
    io.Field(
        viewport, [](const V& source) { return source.isOn() ? source.number() : OdUInt16{0}; },
        [](V& target, OdUInt16 status) { status == 0 ? target.setOff() : target.setOn(); });
    io.Field(viewport, &V::number, &V::setNumber);
    io.Fixed(std::array<char, 11>{"ACAD\0MVIEW"});
    io.Reserved(3);
    io.Field(viewport, &V::viewTarget, &V::setViewTarget);
    io.Field(viewport, &V::viewDirection, &V::setViewDirection);
    io.Angle(viewport, &V::twistAngle, &V::setTwistAngle);
    io.Field(viewport, &V::viewHeight, &V::setViewHeight);
    io.Field(viewport, &V::viewCenter, &V::setViewCenter);
    io.Field(viewport, &V::lensLength, &V::setLensLength);
    io.Field(viewport, &V::frontClipDistance, &V::setFrontClipDistance);
    io.Field(viewport, &V::backClipDistance, &V::setBackClipDistance);
    io.template Field<OdInt16>(viewport, &V::renderMode, &V::setRenderMode);
    io.template Field<OdUInt16>(viewport, &V::circleSides, &V::setCircleSides);
    toggle(&V::isFastZoomOn, &V::setFastZoomOn);
    toggle(&V::isUcsIconVisible, &V::setUcsIconVisible);
    toggle(&V::isSnapOn, &V::setSnapOn);
    toggle(&V::isGridOn, &V::setGridOn);
    toggle(&V::isSnapIsometric, &V::setSnapIsometric);
    io.template Field<OdUInt16>(viewport, &V::snapIsoPair, &V::setSnapIsoPair);
    io.Angle(viewport, &V::snapAngle, &V::setSnapAngle);
    io.Field(viewport, &V::snapBasePoint, &V::setSnapBasePoint);
    io.Field(viewport, &V::snapIncrement, &V::setSnapIncrement);
    io.Field(viewport, &V::gridIncrement, &V::setGridIncrement);
    toggle(&V::hiddenLinesRemoved, &V::removeHiddenLines);
    io.Fixed(OdUInt32{!viewport.getFrozenLayerList().empty()});
}

template <class Io> void TransferNames(Io io, OdArray<std::string>& names)
{
    io.Resize(names, io.template Count<OdUInt32>(names.size()), sizeof(OdUInt16));
    for (std::string& name : names) io.Text(name);
}

} // namespace

bool CVdDbEntity::ExportViewport(const OdDbViewport& viewport)
{
    OdArray<std::string> frozenLayers;
    for (const OdDbObjectId layer : viewport.getFrozenLayerList()) {
        if (layer.isValid() && !layer.isErased()) frozenLayers.push_back(m_file->Layers().LookupName(layer));
    }
    m_record.elevation = viewport.elevation();
    WriteHead(kViewportRecord, OdGeVector3d::kZAxis);
    Transfer(Writer(), viewport);
    TransferNames(Writer(), frozenLayers);
    return true;
}

bool CVdDbEntity::ReadViewport()
{
    auto& viewport = AttachNew<OdDbViewport>();
    ViewportFixupData fixup;
    Transfer(Reader(), viewport);
    TransferNames(Reader(), fixup.frozenLayers);
    viewport.setElevation(m_record.elevation);
    viewport.setGridAdaptive(true);
    viewport.setUcsIconAtOrigin(true);
    if (!fixup.frozenLayers.empty()) m_record.extra = std::move(fixup);
    return true;
}

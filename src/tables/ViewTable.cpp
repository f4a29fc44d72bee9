#include "tables/ViewTable.h"

template <class Io> void CVdViewTableRecord::Transfer(Io io)
{
    using View = OdDbViewTableRecord;
    View& view = DbObject();
    const bool named = io.Announce(m_name);
    io(m_flags);
    io.Field(view, &View::height, &View::setHeight);
    io.Field(view, &View::width, &View::setWidth);
    io.Field(view, &View::centerPoint, &View::setCenterPoint);
    io.Field(view, &View::viewDirection, &View::setViewDirection);
    io.Field(view, &View::target, &View::setTarget);
    io.Field(view, &View::lensLength, &View::setLensLength);
    io.Field(view, &View::frontClipDistance, &View::setFrontClipDistance);
    io.Field(view, &View::backClipDistance, &View::setBackClipDistance);
    io.Field(view, &View::viewTwist, &View::setViewTwist); // In radians, unlike every other angle of the file.
    io(m_viewMode);
    if (named) io.Name(m_name);
}

bool CVdViewTableRecord::Export(const OdDbObjectId& id)
{
    if (!Open(id)) return false;
    m_flags = GetDxfFlags();
    m_viewMode = static_cast<OdUInt16>(DxfIntegerOf(DbObject(), 71));
    Transfer(Writer());
    return true;
}

bool CVdViewTableRecord::Import()
{
    constexpr unsigned kPaperSpaceView = 1;
    constexpr double kLeastWidth = 1e-10;
    OdDbViewTableRecord& view = AttachNew();
    Transfer(Reader());
    view.setName(ToWide(m_name));
    if (!(view.width() > kLeastWidth)) view.setWidth(view.height());
    if (HasBit(m_flags, kPaperSpaceView)) view.setIsPaperspaceView(true);
    ApplyDependence(m_flags);
    ApplyViewMode(view, m_viewMode);
    return HasName();
}

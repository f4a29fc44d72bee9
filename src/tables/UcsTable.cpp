#include "tables/UcsTable.h"

template <class Io> void CVdUCSTableRecord::Transfer(Io io, OdUInt16& flags)
{
    using Ucs = OdDbUCSTableRecord;
    const bool named = io.Announce(m_name);
    io(flags);
    io.Field(DbObject(), &Ucs::origin, &Ucs::setOrigin);
    io.Field(DbObject(), &Ucs::xAxis, &Ucs::setXAxis);
    io.Field(DbObject(), &Ucs::yAxis, &Ucs::setYAxis);
    if (named) io.Name(m_name);
}

bool CVdUCSTableRecord::Export(const OdDbObjectId& id)
{
    if (!Open(id)) return false;
    OdUInt16 flags = GetDxfFlags();
    Transfer(Writer(), flags);
    return true;
}

bool CVdUCSTableRecord::Import()
{
    AttachNew();
    OdUInt16 flags = 0;
    Transfer(Reader(), flags);
    DbObject().setName(ToWide(m_name));
    ApplyDependence(flags);
    return HasName();
}

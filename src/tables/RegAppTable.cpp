#include "tables/RegAppTable.h"

template <class Io> void CVdRegAppTableRecord::Transfer(Io io, OdUInt16& flags)
{
    const bool named = io.Announce(m_name);
    io(flags);
    if (named) io.Name(m_name);
    io(flags); // Stored twice; the second is the one read.
}

bool CVdRegAppTableRecord::Export(const OdDbObjectId& id)
{
    if (!Open(id)) return false;
    OdUInt16 flags = GetDependentFlags();
    Transfer(Writer(), flags);
    return true;
}

bool CVdRegAppTableRecord::Import()
{
    OdUInt16 flags = 0;
    Transfer(Reader(), flags);
    if (!HasName()) return false;
    AttachExistingOrNew(Database().getRegAppTableId());
    ApplyDependence(OnlyDependentResolved(flags));
    return true;
}

OdDbObjectId CVdRegAppTable::FindOrAdd(const OdString& name) const
{
    const auto table = GetObjectId().safeOpenObject<OdDbSymbolTable>(OdDb::kForWrite);
    if (table->has(name)) return table->getAt(name);
    const auto application = OdDbRegAppTableRecord::createObject();
    application->setName(name);
    return table->add(application.get());
}

OdString CVdRegAppTable::Register(const std::string& name) const
{
    // A record of the file may stand for an application that the drawing holds under another spelling, such as its own
    // "ACAD"; a save writes the drawing's spelling, so the data take it too.
    if (const CVdRegAppTableRecord* record = Lookup(name)) return record->DbObject().getName();
    return FindOrAdd(ToWide(name)).safeOpenObject<OdDbRegAppTableRecord>()->getName();
}

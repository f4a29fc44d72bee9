// The named views.
#pragma once

#include "objects/Container.h"
#include "objects/SymbolTable.h"

#include <database/OdDbSymbolRecords.h>

// The bits of DXF group 71, which views and viewports store as their view mode.
enum ViewMode : unsigned {
    kPerspective = 1,
    kFrontClip = 2,
    kBackClip = 4,
    kUcsFollow = 8,
    kFrontClipNotAtEye = 0x10,
};

// Every bit as the file holds it; the front clip is at the eye unless the file says otherwise.
inline void ApplyViewMode(OdDbAbstractViewTableRecord& view, unsigned mode)
{
    view.setPerspectiveEnabled(HasBit(mode, kPerspective));
    view.setFrontClipEnabled(HasBit(mode, kFrontClip));
    view.setBackClipEnabled(HasBit(mode, kBackClip));
    view.setUcsFollowMode(HasBit(mode, kUcsFollow));
    view.setFrontClipAtEye(!HasBit(mode, kFrontClipNotAtEye));
}

class CVdViewTableRecord : public CVdSymbolTableRecord<OdDbViewTableRecord, kViewTableType>, public CVdContainer {
public:
    using CVdSymbolTableRecord::CVdSymbolTableRecord;

    bool Export(const OdDbObjectId& id) override;
    bool Import() override;
    void UpdateAfterImport() { FinishTableRecord(*this); }

private:
    template <class Io> void Transfer(Io io);

    OdUInt16 m_flags = 0;
    OdUInt16 m_viewMode = 0;
};

class CVdViewTable : public CVdSymbolTable<CVdViewTableRecord> {
public:
    using CVdSymbolTable::CVdSymbolTable;

    bool Import() { return CVdSymbolTable::Import(Section::kViews); }
};

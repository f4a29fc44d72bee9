// The tiled viewports of model space. Those of the file replace the new drawing's own.
#pragma once

#include "objects/Container.h"
#include "objects/SymbolTable.h"

#include <database/OdDbSymbolRecords.h>

class CVdViewportTableRecord : public CVdSymbolTableRecord<OdDbViewportTableRecord, kViewportTableType>,
                               public CVdContainer {
public:
    // The tiles of one arrangement share its name, and the reader takes them one by one.
    static constexpr bool kNeedsOwnName = false;

    using CVdSymbolTableRecord::CVdSymbolTableRecord;

    bool Export(const OdDbObjectId& id) override;
    bool Import() override;
    void UpdateAfterImport() { FinishTableRecord(*this); }

private:
    // The fields that are not simply a property of the drawing's record.
    struct Derived {
        OdUInt16 flags = 0;
        OdGePoint2d lowerLeft, upperRight, center, snapIncrements;
        double aspectRatio = 0;
        OdUInt16 viewMode = 0;
        OdUInt16 ucsIcon = 0, snapOn = 0, gridOn = 0;
    };

    template <class Io> void Transfer(Io io, Derived& derived);
};

class CVdViewportTable : public CVdSymbolTable<CVdViewportTableRecord> {
public:
    using CVdSymbolTable::CVdSymbolTable;

    bool Import();

protected:
    OdUInt32 MaxCount() const override { return kMaxRecordCount; }
};

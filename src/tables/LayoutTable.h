// Layouts. The file holds no plot settings for them, so every layout that is read gets the same ones.
#pragma once

#include "objects/Container.h"
#include "objects/SymbolTable.h"

#include <database/OdDbLayout.h>

struct LayoutRecordData {
    OdUInt16 flags = 0;
    OdInt16 tabOrder = 0;
    OdGePoint2d limitsMin, limitsMax;
    OdGePoint3d insertionBase, extentsMin, extentsMax;
    std::string blockName;

    static LayoutRecordData Of(const OdDbLayout& layout);
    void ApplyTo(OdDbLayout& layout) const;
};

class CVdLayoutTableRecord : public CVdSymbolTableRecord<OdDbLayout, kLayoutTableType>, public CVdContainer {
public:
    using CVdSymbolTableRecord::CVdSymbolTableRecord;

    bool Export(const OdDbObjectId& id) override;
    bool Import() override;
    void UpdateAfterImport();

private:
    template <class Io> void Transfer(Io io, LayoutRecordData& data);
    bool AttachLayoutOfBlock(const std::string& blockName);
};

class CVdLayoutTable : public CVdDictionarySection<CVdLayoutTableRecord> {
public:
    using CVdDictionarySection::CVdDictionarySection;

    bool Import() { return ImportInSequence(); }
};

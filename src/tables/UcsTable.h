// The named user coordinate systems.
#pragma once

#include "objects/SymbolTable.h"

#include <database/OdDbSymbolRecords.h>

class CVdUCSTableRecord : public CVdSymbolTableRecord<OdDbUCSTableRecord, kUcsTableType> {
public:
    using CVdSymbolTableRecord::CVdSymbolTableRecord;

    bool Export(const OdDbObjectId& id) override;
    bool Import() override;

private:
    template <class Io> void Transfer(Io io, OdUInt16& flags);
};

class CVdUCSTable : public CVdSymbolTable<CVdUCSTableRecord> {
public:
    using CVdSymbolTable::CVdSymbolTable;

    bool Import() { return CVdSymbolTable::Import(Section::kUcss); }
};

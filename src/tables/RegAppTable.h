// The registered applications, whose names extended data stand under.
#pragma once

#include "objects/SymbolTable.h"

#include <database/OdDbSymbolRecords.h>

class CVdRegAppTableRecord : public CVdSymbolTableRecord<OdDbRegAppTableRecord, kRegAppTableType> {
public:
    using CVdSymbolTableRecord::CVdSymbolTableRecord;

    bool Export(const OdDbObjectId& id) override;
    bool Import() override;

private:
    template <class Io> void Transfer(Io io, OdUInt16& flags);
};

class CVdRegAppTable : public CVdSymbolTable<CVdRegAppTableRecord> {
public:
    using CVdSymbolTable::CVdSymbolTable;

    bool Import() { return CVdSymbolTable::Import(Section::kRegApps); }
    // The drawing's application of that name, which is added if need be.
    OdDbObjectId FindOrAdd(const OdString& name) const;
    // The name of an application that extended data use, as the drawing's record spells it. One that is new gets a
    // record.
    OdString Register(const std::string& name) const;
};

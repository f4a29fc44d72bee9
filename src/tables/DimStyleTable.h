// Dimension styles. They name their text style and their arrow blocks; the blocks are set once they are read.
#pragma once

#include "objects/SymbolTable.h"

#include <database/OdDbSymbolRecords.h>

class CVdDimStyleTableRecord : public CVdSymbolTableRecord<OdDbDimStyleTableRecord, kDimStyleTableType> {
public:
    using CVdSymbolTableRecord::CVdSymbolTableRecord;

    bool Export(const OdDbObjectId& id) override;
    bool Import() override;
    void UpdateAfterImport();

private:
    template <class Io> void Transfer(Io io, OdUInt16& flags, OdDbDimStyleTableRecord& style);
    void DeriveNewerVariables(OdDbDimStyleTableRecord& style) const;
    OdDbObjectId TextStyleId() const;

    std::string m_post, m_alternatePost, m_textStyle;
    std::array<std::string, 3> m_arrows;
};

class CVdDimStyleTable : public CVdSymbolTable<CVdDimStyleTableRecord> {
public:
    using CVdSymbolTable::CVdSymbolTable;

    bool Import() { return CVdSymbolTable::Import(Section::kDimStyles); }
};

// Groups: the last section of a file, behind the entities whose handles it lists.
#pragma once

#include "objects/SymbolTable.h"

#include <database/OdDbObjects.h>

class CVdGroup : public CVdSymbolTableRecord<OdDbGroup, kGroupTableType> {
public:
    using CVdSymbolTableRecord::CVdSymbolTableRecord;

    bool Export(const OdDbObjectId& id) override;
    bool Import() override;
    // Appends the members that were read; one that the file does not hold is left out.
    void UpdateAfterImport();

private:
    template <class Io> void Transfer(Io io);

    OdUInt16 m_flags = 0;
    std::string m_description;
    OdArray<OdDbHandle> m_members;
};

class CVdGroupTable : public CVdDictionarySection<CVdGroup> {
public:
    using CVdDictionarySection::CVdDictionarySection;

    bool Export(const OdDbObjectId& dictionary) override;
    bool Import();

protected:
    void AddToDrawing(CVdGroup& record) override;
    bool OnRefusedRecord(const OdError& /*error*/) override { return false; }
};

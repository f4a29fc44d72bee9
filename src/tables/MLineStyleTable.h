// Multiline styles. Multilines refer to them by index, from 0 in the order of their names.
#pragma once

#include "objects/SymbolTable.h"

#include <database/OdDbMlineStyle.h>

struct MLineStyleElement {
    OdUInt16 color = 0;
    OdInt16 linetypeIndex = 0;
    double offset = 0;
};

class CVdMLineStyleTableRecord : public CVdSymbolTableRecord<OdDbMlineStyle, kMLineStyleTableType> {
public:
    using CVdSymbolTableRecord::CVdSymbolTableRecord;

    bool Export(const OdDbObjectId& id) override;
    bool Import() override;
    OdInt32 GetFileIndex() const override { return m_index; }
    void UpdateAfterImport();

private:
    template <class Io> void Transfer(Io io);
    template <class Link> void LinkProperties(Link link);
    void SetProperties();
    void SetElements();

    OdInt32 m_index = 0;
    OdUInt16 m_flags = 0;
    std::string m_description;
    OdUInt16 m_fillColor = 0;                // Its index: the colour object itself never goes to the file.
    double m_startAngle = 0, m_endAngle = 0; // Degrees.
    OdArray<MLineStyleElement> m_elements;
};

class CVdMLineStyleTable : public CVdDictionarySection<CVdMLineStyleTableRecord> {
public:
    using CVdDictionarySection::CVdDictionarySection;

    bool Import();
    OdInt32 TakeIndex() { return m_nextIndex++; }
    const FileIndexMap& Indexes() const { return m_indexes; }

private:
    OdInt32 m_nextIndex = 0;
    FileIndexMap m_indexes;
};

// Layers. Entities refer to them by index: 0 is layer "0", the others count from 1 in the order written.
#pragma once

#include "objects/Container.h"
#include "objects/SymbolTable.h"

#include <database/OdDbSymbolRecords.h>

struct LayerRecordData {
    OdUInt16 flags = 0;
    OdInt16 color = 0; // Negative for a layer that is off.
    OdInt32 linetypeIndex = 0;
    OdInt32 layerIndex = 0;
};

class CVdLayerTableRecord : public CVdSymbolTableRecord<OdDbLayerTableRecord, kLayerTableType>, public CVdContainer {
public:
    using CVdSymbolTableRecord::CVdSymbolTableRecord;

    bool Export(const OdDbObjectId& id) override;
    bool Import() override;
    OdInt32 GetFileIndex() const override { return m_data.layerIndex; }
    void SetProperties();
    void UpdateAfterImport();

private:
    template <class Io> void Transfer(Io io);
    void SetLinetype();

    LayerRecordData m_data;
};

class CVdLayerTable : public CVdSymbolTable<CVdLayerTableRecord> {
public:
    using CVdSymbolTable::CVdSymbolTable;

    // Tells the user of the layers whose entities the version cannot put on them.
    bool Export(const OdDbObjectId& table) override;
    bool Import();
    // Enters a record that has waited for its external reference.
    void AddDependent(CVdLayerTableRecord* record);
    OdInt32 TakeIndex() { return m_nextIndex++; }
    const FileIndexMap& Indexes() const { return m_indexes; }

private:
    OdInt32 m_nextIndex = 1;
    FileIndexMap m_indexes;
};

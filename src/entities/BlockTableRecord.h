// One block definition with its entities. Those of model space and paper space stand in the entity section.
#pragma once

#include "objects/Container.h"
#include "objects/SymbolTableRecord.h"

#include <database/OdDbBlockTable.h>

class CVdBlockTableRecord : public CVdSymbolTableRecord<OdDbBlockTableRecord, kBlockRecordType>, public CVdContainer {
public:
    using CVdSymbolTableRecord::CVdSymbolTableRecord;

    // False for a layout block in a version that has none.
    bool Export(const OdDbObjectId& id) override;
    // Gives the number of entities written.
    std::size_t ExportEntities();

    // False ends the whole read: nothing behind a block that failed can be found.
    bool Import() override;
    // Reads one record behind its type code. The entity goes into the attached block or, if it says so and there is
    // one, into paper space.
    bool ImportEntity(OdInt16 type, OdDbBlockTableRecord* paperSpace = nullptr);
    // Once every record of the file is read, gives the block its extended data, which may name any of them, its own
    // entities too; then finishes the entities.
    void Finish();

private:
    struct Data {
        OdUInt32 mask = 0;
        OdInt32 layerIndex = 0;
        OdUInt16 flags = 0;
        OdGePoint3d origin;
        std::string path, secondName, layoutName;
        XDataMap xdata; // Only while writing: the reader keeps them for the finishing.
        OdBinaryData preview;
        ObjectList dictionary; // Only while writing: the reader files it into the block's container.
    };

    template <class Io> void Transfer(Io io, Data& data);
    // Extended data, preview and extension dictionary, which stand behind the names.
    unsigned GatherAttachments(const OdDbBlockTableRecord& block, Data& data) const;
    void WriteAttachments(Data& data) const;
    void ReportEntitiesLeftOut() const;
    void AttachBlock(const Data& data);
    OdString NameOfNewBlock(const Data& data) const;
    void LinkLayout(const std::string& layoutName);
    bool ImportEntities();

    XDataMap m_xdata; // Only while reading.
};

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
    // Only the fields, without a drawing object.
    LayoutRecordData Read();

private:
    template <class Io> void Transfer(Io io, LayoutRecordData& data);
    bool AttachLayoutOfBlock(const std::string& blockName);
};

// Versions that name no blocks keep only the current paper space of all the layout blocks, and do not say which
// layout is its own. The writer calls the model's layout Model, by which the reader knows it, and puts paper space's
// first in tab order after it, alone; the reader gives paper space the layout that comes first so.
class CVdLayoutTable : public CVdDictionarySection<CVdLayoutTableRecord> {
public:
    using CVdDictionarySection::CVdDictionarySection;

    bool Export(const OdDbObjectId& dictionary) override;
    bool Import();
    // Once everything is read: each layout and its block name each other.
    void PairWithBlocks();
    // One that another dictionary holds, and that names a block: it has no record here.
    void AddLayoutElsewhere(OdDbObjectId layout) { m_layoutsElsewhere.push_back(layout); }

    // The name and the tab order under which the layout is written.
    std::string WrittenName(const OdDbLayout& layout) const;
    OdInt16 WrittenTabOrder(const OdDbLayout& layout) const;
    // Whether the record that begins there is the one of paper space, in a file that names no blocks.
    bool IsPaperSpaceRecord(OdInt64 position) const { return position == m_paperSpaceRecord; }

protected:
    // Under the name that the record has in the file, by which references find it.
    std::string KeyOf(const CVdLayoutTableRecord& record) const override;

private:
    void PutPaperSpaceFirst();
    void FindPaperSpaceRecord();

    std::unordered_map<OdDbObjectId, OdInt16> m_writtenTabOrders; // Of the layouts of paper space blocks.
    OdInt64 m_paperSpaceRecord = -1;
    std::vector<OdDbObjectId> m_layoutsElsewhere;
};

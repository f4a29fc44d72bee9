/*
 * Writes and reads the block definitions and the entities of model and paper space. Import must
 * come first: it fills the index of blocks that ImportEntities goes through once the entity
 * section is read. Pending references are then settled, and the blocks and model space are
 * finished together. Reading stops with false at the first record that fails.
 */
#include "entities/BlockTable.h"

#include "objects/DictionaryTable.h"

namespace {

// The whole steps of a stretch of the progress meter.
double Progress(OdUInt64 first, OdUInt64 span, OdUInt32 index, OdUInt32 count)
{
    // The product is 64 bits wide and the division drops the fraction: for 35, 30 and block 1 of 4
    // it gives 35 + 7 = 42. The count must not be 0, which the loops that call this ensure.
    const OdUInt64 position = first + span * index / count;
    return static_cast<double>(position);
}

} // namespace

void CVdBlockTable::ExportEntities()
{
    const auto exportSpace = [this](OdDbObjectId id) {
        CVdBlockTableRecord space(m_file);
        space.SetDbObject(id.safeOpenObject().get());
        m_isModelSpace = id == Database().getModelSpaceId();
        return space.ExportEntities();
    };
    Writer().Counted([&] {
        // Separate statements fix the order of writing; the operands of one sum could be evaluated
        // in any order.
        std::size_t written = exportSpace(Database().getModelSpaceId());
        written += exportSpace(Database().getPaperSpaceId());
        return written + m_file->Dictionaries().ExportDictionary(Database().getNamedObjectsDictionaryId());
    });
}

std::size_t& CVdBlockTable::ReferenceCount(const OdDbBlockTableRecord& block)
{
    // Counted at the first request; the reference stays good while other blocks are added, as the
    // map does not move its elements.
    const auto [entry, isNew] = m_referenceCounts.try_emplace(block.objectId());
    if (isNew) entry->second = block.getBlockReferenceIds().size();
    return entry->second;
}

bool CVdBlockTable::Import()
{
    if (!m_file->SeekSection(Section::kBlocks)) return true;
    const auto count = Reader().Read<OdUInt32>();
    // Checked before the loop, as the count comes from the file.
    if (count > MaxCount()) return false;
    for (OdUInt32 index = 0; index < count; ++index) {
        m_file->SetProgress(Progress(35, 30, index, count));
        CVdBlockTableRecord* record = ImportRecord();
        if (!record) return false;
        AddToIndex(record);
    }
    return true;
}

bool CVdBlockTable::ImportEntities()
{
    // Stands for model space and is not added to the index here, so Finish is given it separately.
    CVdBlockTableRecord section(m_file);
    section.SetDbObject(Database().getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
    // Without the section, the blocks still wait for their references and their finishing.
    if (m_file->SeekSection(Section::kEntities) && !ReadEntitySection(section)) return false;
    UpdatePendingReferences();
    Finish(section);
    return true;
}

bool CVdBlockTable::ReadEntitySection(CVdBlockTableRecord& section)
{
    const auto paperSpace = Database().getPaperSpaceId().safeOpenObject<OdDbBlockTableRecord>(OdDb::kForWrite);
    const auto count = Reader().Read<OdUInt32>();
    for (OdUInt32 index = 0; index < count; ++index) {
        m_file->SetProgress(Progress(65, 25, index, count));
        // A code that is not positive is a record of these two bytes alone.
        const auto type = Reader().Read<OdInt16>();
        if (type > 0 && !section.ImportEntity(type, paperSpace.get())) return false;
    }
    return true;
}

// All extension dictionaries first: filed data may refer to any of them.
void CVdBlockTable::Finish(CVdBlockTableRecord& entitySection)
{
    OdArray<CVdBlockTableRecord*> containers;
    for (const auto& [name, record] : Records()) containers.push_back(record);
    containers.push_back(&entitySection);
    for (CVdBlockTableRecord* record : containers) record->RestoreExtensionDictionaries(*record);
    for (CVdBlockTableRecord* record : containers) record->Finish();
}

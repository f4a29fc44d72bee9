/*
 * Ties blocks to their entities and references, and completes the names of new ones. Adding a
 * record to a database runs settleIn, which gives the block its OdDbBlockBegin and admits the
 * entities that waited. What a block remembers of attribute definitions and referrers is only a
 * hint, checked against the database when asked. The functions for external references make their
 * records through the same tables.
 */
#include "database/OdDbBlockTable.h"

#include "database/OdDbDatabase.h"
#include "database/OdDbFiling.h"
#include "entities/OdDbBlockReference.h"

OD_DB_DEFINE(OdDbBlockBegin, "BLOCK");
OD_DB_DEFINE(OdDbBlockTableRecord, "BLOCK_RECORD");
OD_DB_DEFINE(OdDbBlockTable, "");

namespace {

template <class Record>
OdSmartPtr<Record> addDependent(OdDbObjectId tableId, const OdDbBlockTableRecord* block, const OdString& name)
{
    const auto table = tableId.safeOpenObject<OdDbSymbolTable>(OdDb::kForWrite);
    // Block "Site" and name "Walls" give "Site|Walls". A record already there under that name is
    // reused, and marked below like a new one.
    const OdString fullName = block->getName() + L"|" + name;
    auto record = table->getAt(fullName).openObject<Record>(OdDb::kForWrite);
    if (!record) {
        record = Record::createObject();
        record->setName(fullName);
        table->add(record.get());
    }
    record->setDependent(true);
    record->setResolved(true);
    return record;
}

} // namespace

bool OdDbBlockTableRecord::hasAttributeDefinitions() const
{
    // Only false is an answer by itself; after true the entities are searched, as the definition
    // may be gone.
    if (!m_everHadAttributeDefinitions) return false;
    for (const OdDbObjectId id : newIterator()) {
        if (id.openIf<OdDbAttributeDefinition>()) return true;
    }
    return false;
}

OdDbEntityPtr OdDbBlockTableRecord::openBlockBegin(OdDb::OpenMode mode) const
{
    return m_beginId.openObject<OdDbEntity>(mode);
}

OdDbObjectIdArray OdDbBlockTableRecord::getBlockReferenceIds() const
{
    if (!isDBRO()) return {};
    OdDbObjectIdArray ids;
    for (const OdUInt64 handle : m_referrers) {
        const auto reference = database()->getOdDbObjectId(handle).openIf<OdDbBlockReference>();
        // A reference that has since turned to another block keeps its handle in this set, so its
        // present block decides.
        if (reference && reference->blockTableRecord() == objectId()) ids.push_back(reference->objectId());
    }
    return ids;
}

void OdDbBlockTableRecord::settleIn()
{
    // Needs objectId() as the owner, so it can run only once the block has its place in the
    // database.
    if (m_beginId.isNull()) m_beginId = database()->addOdDbObject(OdDbBlockBegin::createObject().get(), objectId());
    m_entities.admitWaiting(*this);
}

// With "*U1" taken and the counter at 1, "*U" becomes "*U2" and the counter 3. All letters share
// that counter. The first paper space keeps its plain name, and an empty name passes without the
// base class's check.
OdString OdDbBlockTable::admitName(const OdString& name)
{
    const bool isAnonymous = name.getLength() == 2 && name.str().front() == L'*';
    const bool isFurtherPaperSpace = name.iCompare(paperSpaceStr) == 0 && has(name);
    if (!isAnonymous && !isFurtherPaperSpace) return name.isEmpty() ? name : Base::admitName(name);

    OdUInt32& number = isAnonymous ? m_nextAnonymousNumber : m_nextPaperSpaceNumber;
    while (has(name + std::to_wstring(number))) ++number;
    return name + std::to_wstring(number++);
}

OdSmartPtr<OdDbBlockTableRecord> OdDbXRefManExt::addNewXRefDefBlock(
    OdDbDatabase* database, const OdString& path, const OdString& name, bool overlaid, OdDbHandle handle)
{
    auto block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    block->setPathName(path);
    block->setIsFromExternalReference(true);
    block->setIsFromOverlayReference(overlaid);
    // A null handle takes the next free one; one in use throws here, before the block table is
    // touched.
    database->addOdDbObject(block.get(), database->getBlockTableId(), handle);
    database->getBlockTableId().safeOpenObject<OdDbBlockTable>(OdDb::kForWrite)->add(block.get());
    return block;
}

// The block must already be in a database, since the table is found through it; the same goes for
// the two functions below.
OdSmartPtr<OdDbLayerTableRecord> OdDbXRefManExt::addNewXRefDependentLayer(const OdDbBlockTableRecord* block,
                                                                          const OdString& name)
{
    return addDependent<OdDbLayerTableRecord>(block->database()->getLayerTableId(), block, name);
}

OdSmartPtr<OdDbLinetypeTableRecord> OdDbXRefManExt::addNewXRefDependentLinetype(const OdDbBlockTableRecord* block,
                                                                                const OdString& name)
{
    return addDependent<OdDbLinetypeTableRecord>(block->database()->getLinetypeTableId(), block, name);
}

OdSmartPtr<OdDbTextStyleTableRecord> OdDbXRefManExt::addNewXRefDependentTextStyle(const OdDbBlockTableRecord* block,
                                                                                  const OdString& name)
{
    return addDependent<OdDbTextStyleTableRecord>(block->database()->getTextStyleTableId(), block, name);
}

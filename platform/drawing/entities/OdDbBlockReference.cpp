/*
 * Records in a block the handle of each reference to it, both when a reference enters a database
 * and when one that is already there is given another block.
 */
#include "entities/OdDbBlockReference.h"

#include "database/OdDbBlockTable.h"
#include "database/OdDbFiling.h"

OD_DB_DEFINE(OdDbBlockReference, "INSERT");
OD_DB_DEFINE(OdDbMInsertBlock, "MINSERT");

void OdDbBlockReference::setBlockTableRecord(OdDbObjectId block)
{
    assertWriteEnabled();
    m_blockTableRecord = block;
    if (isDBRO()) tellBlock();
}

void OdDbBlockReference::settleIn()
{
    Base::settleIn();
    tellBlock();
}

void OdDbBlockReference::tellBlock() const
{
    if (const auto block = m_blockTableRecord.openIf<OdDbBlockTableRecord>()) block->m_referrers.insert(getDbHandle());
}

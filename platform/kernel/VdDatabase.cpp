/*
 * Finds and deletes layouts through the layout dictionary, and counts changes while tracking is
 * on.
 */
#include <VdDatabase.h>

#include <database/OdDbDictionary.h>
#include <database/OdDbLayout.h>

OD_RX_DEFINE(CVdDatabase, "");

OdDbObjectId CVdDatabase::FindLayoutNamed(const CVdString& name)
{
    // Null when the drawing has no layout dictionary; the id returned is then null too.
    const auto layouts = getLayoutDictionaryId(false).openObject<OdDbDictionary>();
    return layouts ? layouts->getAt(name.toOdString()) : OdDbObjectId();
}

void CVdDatabase::DeleteLayout(const CVdString& name)
{
    const auto layout = FindLayoutNamed(name).safeOpenObject<OdDbLayout>(OdDb::kForWrite);
    const OdDbObjectId blockId = layout->getBlockTableRecordId();
    // Checked before the first erase, so that a refused layout keeps its block and its dictionary
    // entry.
    if (blockId == getModelSpaceId() || blockId == getPaperSpaceId()) throw OdError(eNotApplicable);
    if (const auto block = blockId.openObject(OdDb::kForWrite)) block->erase();
    getLayoutDictionaryId().safeOpenObject<OdDbDictionary>(OdDb::kForWrite)->remove(layout->objectId());
    layout->erase();
}

void CVdDatabase::contentsChanged()
{
    if (m_changeTracker.m_isEnabled) ++m_changeTracker.m_changeCount;
}

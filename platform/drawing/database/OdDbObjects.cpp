/*
 * Defines the classes of plain dictionary objects for filing, and the methods of groups and fields
 * that go beyond simple properties.
 */
#include "database/OdDbObjects.h"

#include "database/OdDbDatabase.h"
#include "database/OdDbDictionary.h"
#include "database/OdDbFiling.h"

OD_DB_DEFINE(OdDbGroup, "GROUP");
OD_DB_DEFINE(OdDbXrecord, "XRECORD");
OD_DB_DEFINE(OdDbDictionaryVar, "DICTIONARYVAR");
OD_DB_DEFINE(OdDbPlaceHolder, "ACDBPLACEHOLDER");
OD_DB_DEFINE(OdDbVbaProject, "VBAPROJECT");
OD_DB_DEFINE(OdDbWipeoutVariables, "WIPEOUTVARIABLES");
OD_DB_DEFINE(OdDbRasterVariables, "RASTERVARIABLES");
OD_DB_DEFINE(OdDbSpatialFilter, "SPATIAL_FILTER");
OD_DB_DEFINE(OdDbField, "FIELD");
OD_DB_DEFINE(OdDbTableStyle, "TABLESTYLE");
OD_DB_DEFINE(OdDbDimAssoc, "DIMASSOC");
OD_DB_DEFINE(OdDbMaterial, "MATERIAL");
OD_DB_DEFINE(OdDbColor, "DBCOLOR");
OD_DB_DEFINE(CAseDLPNTableRecord, "OBJECT_PTR");

// Empty when the owner cannot be opened or is no dictionary.
OdString OdDbGroup::name() const
{
    const auto owner = ownerId().openIf<OdDbDictionary>();
    return owner ? owner->nameAt(objectId()) : OdString();
}

void OdDbGroup::setName(const OdString& name)
{
    assertWriteEnabled();
    // An empty name means that there is no entry to rename. The parameter hides the method, hence
    // this->.
    if (this->name().isEmpty()) throw OdError(eNoDatabase);
    OdDbDictionary::renameInOwner(*this, name);
}

void OdDbGroup::setAnonymous()
{
    assertWriteEnabled();
    m_isAnonymous = true;
}

// Does not look for duplicates: an id appended twice is listed twice.
void OdDbGroup::append(OdDbObjectId entity)
{
    assertWriteEnabled();
    m_memberIds.push_back(entity);
}

OdDbObjectId OdDbField::appendChild(OdDbField* child)
{
    if (!isDBRO()) throw OdError(eNoDatabase);
    assertWriteEnabled();
    // Comes before the child is listed, because its id is null until it is in a database. A child
    // already in one is not added again.
    if (!child->isDBRO()) database()->addOdDbObject(child, objectId());
    m_children.push_back({OdDb::kHardOwnershipRef, child->objectId()});
    return child->objectId();
}

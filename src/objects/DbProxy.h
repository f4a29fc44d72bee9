// Turns a non-graphical object, and all that it owns, into proxy records.
#pragma once

#include "entities/EntityRecord.h"
#include "objects/DbObject.h"

#include <database/OdDbDictionary.h>

class CVdDbProxy : public CVdDbObject {
public:
    CVdDbProxy(COdVdDatabase* file, ObjectList& output) : CVdDbObject(file), m_output(output) {}

    int GetType() const override { return kProxyRecord; }
    // Appends the records to the output. No object is exported twice into one file.
    bool Export(const OdDbObjectId& id) override;

private:
    // Appends the record of the attached object, or tells the user why it cannot.
    void PushRecord();
    // What the attached object owns, in the order of the file.
    OdDbObjectIdArray OwnedObjects() const;

    ObjectList& m_output;
};

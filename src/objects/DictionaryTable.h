// The tree of named objects: written as proxy records at the end of the entity section, and merged into the new
// drawing's own tree after reading.
#pragma once

#include "objects/DbProxy.h"

#include <unordered_set>

class CVdDictionaryTable : public CVdDbObject {
public:
    using CVdDbObject::CVdDbObject;

    int GetType() const override { return kProxyRecord; }
    bool Export(const OdDbObjectId& id) override { return ExportDictionary(id) > 0; }
    // Gives the number of records written.
    std::size_t ExportDictionary(OdDbObjectId dictionary);
    // False when the object is in the file already.
    bool MarkExported(OdDbObjectId id) { return m_exported.insert(id).second; }

    // The first one counts.
    void SetRootDictionary(OdDbObjectId id);
    // The merge gives some objects other ids; whoever refers to one of them has to follow.
    void NoteReference(OdDbObjectId from, OdDbObjectId to);
    // The merge.
    void Import();

private:
    void MergeEntries(OdDbDictionary& from, OdDbDictionary& into);
    void TakeAttachments(OdDbDictionary& from, OdDbDictionary& into);
    void FollowMovedObjects();

    std::unordered_set<OdDbObjectId> m_exported;
    OdDbObjectId m_root;
    OdArray<std::pair<OdDbObjectId, OdDbObjectId>> m_references;
    std::unordered_map<OdDbObjectId, OdDbObjectId> m_moved; // From the id that an object had to the one it has.
};

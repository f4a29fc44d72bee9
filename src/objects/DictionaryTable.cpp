#include "objects/DictionaryTable.h"

#include "entities/DbEntity.h"
#include "objects/DwgFiler.h"

namespace {

using IdMap = std::unordered_map<OdDbObjectId, OdDbObjectId>;

OdDbObjectId Follow(const IdMap& moved, OdDbObjectId id)
{
    const auto entry = moved.find(id);
    return entry == moved.end() ? id : entry->second;
}

// Files an object out and in again within the same database, and so exchanges the references that have moved.
class RedirectingFiler : public CODADWGFiler {
public:
    RedirectingFiler(const CVdDbObject& filed, const IdMap& moved) : CODADWGFiler(filed), m_moved(moved) {}

    void wrDbHandle(OdDbHandle value) override
    {
        Write(Follow(m_moved, database()->getOdDbObjectId(value)).getHandle());
    }
    OdDbHandle rdDbHandle() override { return Read<OdDbHandle>(); }

private:
    const IdMap& m_moved;
};

// Extended data are not in an object's filed form.
void RedirectXData(OdDbObject& object, const IdMap& moved)
{
    OdTypedValues items = OdResBuf::valuesOf(object.xData());
    for (OdTypedValue& item : items) {
        auto* handle = std::get_if<OdDbHandle>(&item.value);
        const auto entry = handle ? moved.find(object.database()->getOdDbObjectId(*handle)) : moved.end();
        if (entry != moved.end()) *handle = entry->second.getHandle();
    }
    object.setXData(OdResBuf::newChain(items));
}

void MoveReactor(OdDbObject& object, const OdDbDictionary& from, const OdDbDictionary& to)
{
    object.removePersistentReactor(from.objectId());
    object.addPersistentReactor(to.objectId());
}

// What the dictionary owns moves with its entry. An object that it only lists, such as an entity of a block, a record
// of an extension dictionary or a multiline style of its own dictionary, keeps its owner and is listed where the entry
// goes: moving it would take it from the place that holds it.
void MoveEntry(const OdString& name, OdDbObject& object, OdDbDictionary& from, OdDbDictionary& to)
{
    const OdDbObjectId owner = object.ownerId();
    from.remove(name);
    to.setAt(name, &object);
    if (owner == from.objectId()) {
        MoveReactor(object, from, to);
    } else {
        object.setOwnerId(owner);
    }
}

} // namespace

std::size_t CVdDictionaryTable::ExportDictionary(OdDbObjectId dictionary)
{
    ObjectList objects;
    CVdDbProxy(m_file, objects).Export(dictionary);
    for (EntityRecord& record : objects) {
        Writer()(OdUInt16{kProxyRecord});
        CVdDbEntity(m_file, std::move(record)).formatWriteProxy();
    }
    return objects.size();
}

void CVdDictionaryTable::SetRootDictionary(OdDbObjectId id)
{
    if (m_root.isNull()) m_root = id;
}

void CVdDictionaryTable::NoteReference(OdDbObjectId from, OdDbObjectId to)
{
    if (!to.isNull()) m_references.emplace_back(from, to);
}

void CVdDictionaryTable::Import()
{
    const auto root = m_root.openObject<OdDbDictionary>(OdDb::kForWrite);
    if (!root) return;
    const auto named = Database().getNamedObjectsDictionaryId().safeOpenObject<OdDbDictionary>(OdDb::kForWrite);
    for (const auto& [name, id] : root->newIterator()) {
        const OdDbObjectPtr entry = id.openObject(OdDb::kForWrite);
        if (!entry || id == m_root) continue;
        if (!named->has(name)) {
            MoveEntry(name, *entry, *root, *named);
            continue;
        }
        // A dictionary that the root only lists gives nothing of its own away.
        const auto from = entry->ownerId() == m_root ? OdDbDictionary::cast(entry.get()) : nullptr;
        const auto into = named->getAt(name).openIf<OdDbDictionary>(OdDb::kForWrite);
        if (!from || !into) continue;
        MergeEntries(*from, *into);
        TakeAttachments(*from, *into);
        m_moved.emplace(id, into->objectId());
    }
    root->erase();
    m_moved.emplace(m_root, named->objectId());
    FollowMovedObjects();
}

void CVdDictionaryTable::MergeEntries(OdDbDictionary& from, OdDbDictionary& into)
{
    for (const auto& [name, id] : from.newIterator()) {
        const OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
        const OdDbObjectPtr present = into.getAt(name).openObject(OdDb::kForWrite);
        // What the drawing's dictionary holds already, such as a layout from its own section, keeps its own name: a
        // second name would make one object two entries.
        if (!object || object.get() == present.get() || object->ownerId() == into.objectId()) continue;
        if (!present) {
            MoveEntry(name, *object, from, into);
            continue;
        }
        // An object that the file's dictionary only lists is another's to keep: the drawing's entry stays.
        if (object->ownerId() != from.objectId()) continue;
        // The file's object takes the place of the drawing's, so that the drawing's references reach it.
        object->swapIdWith(present->objectId());
        from.remove(id);
        present->erase();
        MoveReactor(*object, from, into);
        m_moved.emplace(id, object->objectId());
    }
}

// What the drawing's dictionary has of its own stays; what it lacks, it takes from the file's.
void CVdDictionaryTable::TakeAttachments(OdDbDictionary& from, OdDbDictionary& into)
{
    if (!into.xData() && from.xData()) into.setXData(from.xData());
    const auto withDefault = OdDbDictionaryWithDefault::cast(&into);
    const auto fileDefault = OdDbDictionaryWithDefault::cast(&from);
    if (withDefault && fileDefault && withDefault->defaultId().isNull())
        withDefault->setDefaultId(Follow(m_moved, fileDefault->defaultId()));
    const auto attached = from.extensionDictionary().openObject<OdDbDictionary>(OdDb::kForWrite);
    if (!attached || !into.extensionDictionary().isNull()) return;
    into.createExtensionDictionary();
    const auto own = into.extensionDictionary().safeOpenObject<OdDbDictionary>(OdDb::kForWrite);
    MergeEntries(*attached, *own);
    own->setXData(attached->xData());
    m_moved.emplace(attached->objectId(), own->objectId());
}

void CVdDictionaryTable::FollowMovedObjects()
{
    std::unordered_set<OdDbObjectId> done;
    for (const auto& [from, to] : m_references) {
        if (!m_moved.contains(to) || !done.insert(from).second) continue;
        CVdDbEntity referrer(nullptr, m_file);
        if (!referrer.SetDbObject(Follow(m_moved, from).openObject(OdDb::kForWrite).get())) continue;
        OdRxObjectImpl<RedirectingFiler> filer(referrer, m_moved);
        referrer.GetDbObject()->dwgOut(&filer);
        filer.Stream().rewind();
        referrer.GetDbObject()->dwgIn(&filer);
        RedirectXData(*referrer.GetDbObject(), m_moved);
    }
}

// The file context's handles, name keys, and records that wait for an external reference.
#include "file/FileContext.h"
#include "tables/LayerTable.h"
#include "tables/LayoutTable.h"
#include "tables/LinetypeTable.h"
#include "tables/TextStyleTable.h"

#include <database/OdDbBlockTable.h>
#include <database/OdDbLayout.h>
#include <database/OdDbMlineStyle.h>
#include <database/OdDbObjects.h>
#include <entities/OdDbRasterImage.h>

namespace {

constexpr std::string_view kNullKey = "0";

CVdString UpperCase(CVdString name)
{
    return name.makeUpper();
}

// The last record that waits is made first.
template <class Waiting, class Table, class Create>
void AddDependents(Waiting& waiting, const OdDbBlockTableRecord& block, Table& table, Create create)
{
    const auto entry = waiting.extract(UpperCase(block.getName()));
    if (!entry) return;
    for (auto record = entry.mapped().rbegin(); record != entry.mapped().rend(); ++record) {
        const std::wstring name = OdString((*record)->GetName(), CP_SYSTEM_ANSI).str();
        (*record)->SetDbObject(create(&block, name.substr(name.find(L'|') + 1)).get());
        (*record)->SetProperties();
        table.AddDependent(*record);
    }
}

} // namespace

// The section's record has the fields of the class alone, so an object of a derived class is not its section's; and
// the dictionary that lists it has to own it, or the section would take it from its owner.
bool StandsInItsSection(const OdDbObject& object)
{
    OdDbDatabase& database = *object.database();
    const OdRxClass* exact = object.isA();
    const OdDbObjectId dictionary = exact == OdDbGroup::desc()        ? database.getGroupDictionaryId(false)
                                    : exact == OdDbMlineStyle::desc() ? database.getMLStyleDictionaryId(false)
                                    : exact == OdDbLayout::desc()     ? database.getLayoutDictionaryId(false)
                                                                      : OdDbObjectId();
    if (dictionary.isNull() || object.ownerId() != dictionary) return false;
    return !dictionary.safeOpenObject<OdDbDictionary>()->nameAt(object.objectId()).isEmpty();
}

// Elsewhere a name could find another object of the kind. Groups go by handle.
bool IsNamedByItsDictionary(const OdDbObject& object)
{
    return object.isA() != OdDbGroup::desc() && StandsInItsSection(object);
}

OdDbHandle ToFileHandle(OdDbObjectId id)
{
    return id.openObject() ? id.getHandle() : OdDbHandle();
}

bool FormatKeyName(const OdDbObject& object, std::string& key)
{
    const auto isKindOf = [&](const OdRxClass* base) { return object.isKindOf(base); };
    if (!isKindOf(OdDbSymbolTableRecord::desc()) && !IsNamedByItsDictionary(object)) {
        key = ToString(object.getDbHandle().ascii());
        return false;
    }
    std::string name = ToRecordName(object.objectId());
    if (name.empty() && isKindOf(OdDbTextStyleTableRecord::desc()))
        name = ToString(static_cast<const OdDbTextStyleTableRecord&>(object).fileName());
    if (isKindOf(OdDbViewportTableRecord::desc())) name += ToString(object.getDbHandle().ascii());
    key = KeyOfName(object, name);
    return true;
}

std::string KeyOfName(const OdDbObject& object, std::string_view name)
{
    return FoldCase(ToString(object.database()->classDxfName(object.isA())) + ':' + std::string(name));
}

OdDbHandle COdVdDatabase::GetNewHandle()
{
    const OdUInt64 seed = m_database->handseed();
    m_lastNewHandle = std::max(seed < m_nextHandle ? m_nextHandle + 1 : seed, m_lastNewHandle + 1);
    // The seed that is written must lie above it, and that must not be the value that announces a key.
    if (m_lastNewHandle >= kNamedHandle - 1) throw CVdSaveError{eOutOfHandles};
    return m_lastNewHandle;
}

bool COdVdDatabase::FromRecordHandle(OdDbHandle fileHandle, OdDbHandle& dbHandle) const
{
    if (fileHandle.isNull()) return true;
    const std::optional<OdUInt64> found = m_readHandles.Find(fileHandle);
    if (found) dbHandle = *found;
    return found.has_value();
}

OdDbObjectId COdVdDatabase::FromFileHandle(OdDbHandle fileHandle) const
{
    OdDbHandle dbHandle;
    FromRecordHandle(fileHandle, dbHandle);
    return m_database->getOdDbObjectId(dbHandle);
}

void COdVdDatabase::AddNamedHandle(std::string_view key, OdDbHandle handle)
{
    if (key != kNullKey) m_namedHandles.emplace(FoldCase(key), handle);
}

bool COdVdDatabase::FromKeyName(std::string_view key, OdDbHandle& handle) const
{
    if (key == kNullKey) return true;
    const auto entry = m_namedHandles.find(FoldCase(key));
    if (entry != m_namedHandles.end()) handle = entry->second;
    return entry != m_namedHandles.end();
}

OdDbHandle COdVdDatabase::OutputHandle(OdDbHandle reference, std::string& key) const
{
    key.clear();
    // At or above the seed that the save began with, a handle names nothing of the drawing: it may name what the save
    // makes for the time of writing, as an image's frame block, which the read then numbers as it comes.
    if (static_cast<OdUInt64>(reference) >= m_seedAtStart) return {};
    const OdDbObjectPtr object = m_database->getOdDbObjectId(reference).openObject();
    if (!object || object->isKindOf(OdDbRasterImageDefReactor::desc())) return {};
    if (FormatKeyName(*object, key)) {
        // A layout is known by the name under which its record is written.
        if (const auto layout = OdDbLayout::cast(object.get()))
            key = KeyOfName(*layout, Layouts().WrittenName(*layout));
        return kNamedHandle;
    }
    key.clear();
    // A layout that goes by no name is an object like any other.
    const bool isPlotSettings = object->isKindOf(OdDbPlotSettings::desc()) && !object->isKindOf(OdDbLayout::desc());
    return isPlotSettings ? OdDbHandle() : reference;
}

void COdVdDatabase::KeepXRefDependent(const CVdString& referenceName, CVdLayerTableRecord* record)
{
    m_waitingLayers[UpperCase(referenceName)].push_back(record);
}

void COdVdDatabase::KeepXRefDependent(const CVdString& referenceName, CVdLinetypeTableRecord* record)
{
    m_waitingLinetypes[UpperCase(referenceName)].push_back(record);
}

void COdVdDatabase::KeepXRefDependent(const CVdString& referenceName, CVdTextStyleTableRecord* record)
{
    m_waitingTextStyles[UpperCase(referenceName)].push_back(record);
}

void COdVdDatabase::AddXRefDependents(const OdDbBlockTableRecord& block)
{
    AddDependents(m_waitingTextStyles, block, TextStyles(), OdDbXRefManExt::addNewXRefDependentTextStyle);
    AddDependents(m_waitingLayers, block, Layers(), OdDbXRefManExt::addNewXRefDependentLayer);
    AddDependents(m_waitingLinetypes, block, Linetypes(), OdDbXRefManExt::addNewXRefDependentLinetype);
}

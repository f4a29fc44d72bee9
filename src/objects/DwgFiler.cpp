/*
 * Turns a drawing object into the bytes of a proxy record and back, by acting as the filer that
 * the object's own dwgOut and dwgIn call. Values lie in the stream one after another, so they must
 * be read in the order in which they were written. A reference is stored as a file handle, or as
 * the named handle followed by a key text. Reading turns both into handles of the drawing, and
 * notes the plain ones with the dictionary table, whose merge may still move their targets.
 */
#include "objects/DwgFiler.h"

#include "entities/EntityRecord.h"
#include "objects/DictionaryTable.h"
#include "tables/RegAppTable.h"

#include <database/OdDbLayout.h>
#include <database/OdDbProxy.h>

bool IsProxy(const OdDbObject& object)
{
    return object.isA() == OdDbProxyObject::desc() || object.isA() == OdDbProxyEntity::desc();
}

OdRxClass* FindClass(COdVdDatabase& file, const OdString& className)
{
    // A class registered with the runtime goes before one made for this file; null when neither
    // has the name.
    if (OdRxClass* known = odrxClassDictionary()->getAt(className)) return known;
    const auto made = file.ProxyClasses().find(className);
    return made == file.ProxyClasses().end() ? nullptr : made->second;
}

OdBinaryData CVdDbObject::WriteDwgData() const
{
    OdRxObjectImpl<CODADWGFiler> filer(*this);
    if (IsProxy(*m_object)) {
        // The header must precede the object's data, and takes the original names because the
        // proxy's own class would not tell what it stands for.
        const auto& proxy = dynamic_cast<const OdDbProxyExt&>(*m_object);
        filer.wrClassHeader({proxy.originalDxfName(), proxy.originalClassName(), proxy.applicationDescription(),
                             proxy.proxyFlags(),
                             m_object->isKindOf(OdDbEntity::desc()) ? L"AcDbEntity" : L"AcDbObject"});
    }
    m_object->dwgOut(&filer);
    const auto data = filer.Stream().Data();
    return {data.begin(), data.end()};
}

ProxyRecordData CVdDbObject::ToProxyRecordData() const
{
    std::string className = ToString(Database().classDxfName(m_object->isA()));
    // No reader could tell what to make of it.
    if (className.empty()) throw OdError(eUnknownClass);
    return {WriteDwgData(), std::move(className)};
}

CODADWGFiler::CODADWGFiler(const CVdDbObject& filed, std::span<const OdUInt8> data)
    : m_file(filed.File()), m_filed(filed)
{
    m_stream.putBytes(data.data(), static_cast<OdUInt32>(data.size()));
    // Filling the stream leaves its position at the end; reading has to begin at the first byte.
    m_stream.rewind();
}

void CODADWGFiler::wrClassHeader(const ProxyClassHeader& header)
{
    wrString(header.dxfName);
    wrString(header.className);
    wrString(header.application);
    Write(header.proxyFlags);
    wrString(header.parentClassName);
}

ProxyClassHeader CODADWGFiler::rdClassHeader()
{
    // Braces evaluate their items from left to right, which keeps the reads in the order of
    // wrClassHeader.
    return {rdString(), rdString(), rdString(), Read<OdUInt32>(), rdString()};
}

bool CODADWGFiler::rdOwnerOutsideBlocks()
{
    // Read only to get past it: the owner's handle follows. A null owner gives false, and a named
    // one gives true unless its key is a block's.
    rdString();
    const auto stored = Read<OdDbHandle>();
    if (stored != COdVdDatabase::kNamedHandle) return !stored.isNull();
    return !Read8BitString().starts_with(kBlockKeyPrefix);
}

int CODADWGFiler::dwgVersion(int* maintenanceRelease) const
{
    // The same for writing and reading, whatever the version of the file, so that dwgOut and dwgIn
    // agree on the layout.
    constexpr int kFilingVersion = 25;
    if (maintenanceRelease) *maintenanceRelease = 0;
    return kFilingVersion;
}

void CODADWGFiler::rdBytes(void* buffer, OdUInt32 size)
{
    if (size > m_stream.Remaining()) throw OdError(eEndOfFile);
    m_stream.getBytes(buffer, size);
}

std::string CODADWGFiler::Read8BitString()
{
    const auto size = Read<OdUInt32>();
    // Checked before the allocation, as a damaged length could ask for up to 4 GB.
    if (size > kMaxTextSize) throw OdError(eStringTooLong);
    std::string text(size, '\0');
    rdBytes(text.data(), size);
    // Ends the text at its first zero: of the four bytes "AB\0C" all are consumed and "AB"
    // remains.
    text.resize(std::strlen(text.c_str()));
    return text;
}

void CODADWGFiler::Write8BitString(std::string_view text)
{
    text = m_file.FitText(text);
    // Counted after the fitting, since the reader takes exactly this many bytes.
    Write(static_cast<OdUInt32>(text.size()));
    wrBytes(text.data(), static_cast<OdUInt32>(text.size()));
}

OdRxClass* CODADWGFiler::rdAddress()
{
    return FindClass(m_file, rdString());
}

void CODADWGFiler::wrAddress(const OdRxClass* value)
{
    if (IsProxy(*m_filed.GetDbObject())) wrString(value->name());
}

void CODADWGFiler::wrDbHandle(OdDbHandle value)
{
    std::string key;
    const OdDbHandle stored = m_file.OutputHandle(value, key);
    Write(stored);
    if (stored == COdVdDatabase::kNamedHandle) Write8BitString(key);
}

// Pointers to plot settings are not carried, but their owner must find them again.
void CODADWGFiler::WriteOwnedId(OdDbObjectId id)
{
    const auto settings = id.openIf<OdDbPlotSettings>();
    // A layout is a kind of plot settings too, but takes the usual way.
    if (settings && !settings->isKindOf(OdDbLayout::desc()))
        Write(id.getHandle());
    else
        wrDbHandle(id.getHandle());
}

OdDbHandle CODADWGFiler::rdDbHandle()
{
    const auto stored = Read<OdDbHandle>();
    if (stored == COdVdDatabase::kNamedHandle) return HandleOfKey(Read8BitString());
    const OdDbObjectId id = m_file.FromFileHandle(stored);
    // Lets FollowMovedObjects find this object again if the merge gives the target another id.
    m_file.Dictionaries().NoteReference(m_filed.GetObjectId(), id);
    return id.getHandle();
}

OdDbHandle CODADWGFiler::HandleOfKey(const std::string& key) const
{
    constexpr std::string_view kApplicationPrefix = "APPID:";
    const OdDbDatabase& drawing = m_file.Database();
    const std::pair<std::string_view, OdDbObjectId> standardRecords[] = {
        {"BLOCK_RECORD:*PAPER_SPACE", drawing.getPaperSpaceId()},
        {"BLOCK_RECORD:*MODEL_SPACE", drawing.getModelSpaceId()},
        {"LTYPE:BYLAYER", drawing.getLinetypeByLayerId()},
        {"LTYPE:BYBLOCK", drawing.getLinetypeByBlockId()},
        {"LAYER:0", drawing.getLayerZeroId()},
    };
    for (const auto& [standardKey, id] : standardRecords) {
        if (key == standardKey) return id.getHandle();
    }

    OdDbHandle handle;
    // An unknown application is registered under the rest of its key, "APPID:TOOLS" as "TOOLS",
    // and remembered for the next lookup. Other unknown keys create nothing.
    if (!m_file.FromKeyName(key, handle) && key.starts_with(kApplicationPrefix)) {
        handle = m_file.RegApps().FindOrAdd(ToWide(key.substr(kApplicationPrefix.size()))).getHandle();
        m_file.AddNamedHandle(key, handle);
    }
    return handle;
}

OdDbObjectId CODADWGFiler::rdSoftPointerId()
{
    const OdDbObjectId id = ReadId();
    // The root has no owner, so a null pointer marks a candidate; the table keeps the first.
    if (m_looksForRoot && id.isNull() && m_filed.GetDbObject()->isKindOf(OdDbDictionary::desc()))
        m_file.Dictionaries().SetRootDictionary(m_filed.GetObjectId());
    return id;
}

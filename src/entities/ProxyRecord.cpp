// The record of whatever has none of its own: the name of its class, and the bytes that it files itself into. The
// reader makes an empty object; the bytes go in during the finishing pass, when all that they refer to exists.
#include "entities/DbEntity.h"
#include "objects/DwgFiler.h"

#include <database/OdDbDictionary.h>
#include <database/OdDbLayout.h>
#include <database/OdDbObjects.h>
#include <database/OdDbProxy.h>
#include <entities/OdDbNewerEntities.h>
#include <entities/OdDbRasterImage.h>

namespace {

// Up to this version the name stands several times in a row.
constexpr int kLastVersionWithRepeatedName = 9;
constexpr int kNameRepeats = 9;

template <class Io> void Transfer(Io io, ProxyRecordData& proxy)
{
    io.Reserved(4);
    const auto dataSize = io.template Count<OdInt32>(proxy.data.size());
    const auto nameSize = io.template Count<OdInt32>(proxy.className.size());
    OdUInt32 hasData = 1;
    OdUInt32 hasName = 1;
    OdUInt32 hasExtraBlock = 0;
    io(hasData, hasName, hasExtraBlock);
    if (dataSize < 0 || nameSize < 0) throw CVdDamagedFile();
    if (hasData != 0) io.Array(proxy.data, dataSize);
    const int repeats = io.Version() <= kLastVersionWithRepeatedName ? kNameRepeats : 1;
    for (int copy = 0; hasName != 0 && copy < repeats; ++copy) io.Array(proxy.className, nameSize);
    if (hasExtraBlock != 0) io.Reserved(io.template Count<OdUInt32>(0));
}

// The name is in upper case.
OdRxClass* FixedClassOf(std::string_view name)
{
    static const std::pair<std::string_view, OdRxClass*> kClasses[] = {
        {"DICTIONARY", OdDbDictionary::desc()},
        {"ACDBDICTIONARYWDFLT", OdDbDictionaryWithDefault::desc()},
        {"RASTERVARIABLES", OdDbRasterVariables::desc()},
        {"IMAGEDEF", OdDbRasterImageDef::desc()},
        {"DIMASSOC", OdDbDimAssoc::desc()},
        {"XRECORD", OdDbXrecord::desc()},
        {"VBAPROJECT", OdDbVbaProject::desc()},
        {"WIPEOUTVARIABLES", OdDbWipeoutVariables::desc()},
        {"SPATIAL_FILTER", OdDbSpatialFilter::desc()},
        {"LAYOUT", OdDbLayout::desc()},
        {"PLOTSETTINGS", OdDbPlotSettings::desc()},
        {"FIELD", OdDbField::desc()},
        {"ACAD_TABLE", OdDbTable::desc()},
        {"TABLE", OdDbTable::desc()},
        {"TABLESTYLE", OdDbTableStyle::desc()},
        {"ACDBPLACEHOLDER", OdDbPlaceHolder::desc()},
        {"DICTIONARYVAR", OdDbDictionaryVar::desc()},
        {"LIGHT", OdDbLight::desc()},
        {"DBCOLOR", OdDbColor::desc()},
        {"MATERIAL", OdDbMaterial::desc()},
        {"OBJECT_PTR", CAseDLPNTableRecord::desc()},
    };
    for (const auto& [fixedName, fixedClass] : kClasses) {
        if (name == fixedName) return fixedClass;
    }
    return nullptr;
}

OdRxClass* FindByDxfName(const OdString& name)
{
    for (OdRxClass* known : *odrxClassDictionary()) {
        if (!name.isEmpty() && known->dxfName().iCompare(name) == 0) return known;
    }
    return nullptr;
}

void LoadArchitectureModules()
{
    for (const wchar_t* name : {L"AecArchBase", L"AecArchDACHBase", L"AecAreaCalculationBase", L"AecBase",
                                L"AecSchedule", L"AecScheduleData", L"AecStructureBase"})
        odrxDynamicLinker()->loadModule(name, true);
}

} // namespace

bool CVdDbEntity::ExportProxy()
{
    m_record.type = kProxyRecord;
    m_record.extra = ToProxyRecordData();
    Writer()(kProxyRecord);
    formatWriteProxy();
    return true;
}

void CVdDbEntity::formatWriteProxy()
{
    m_file->SetCurrentObject(m_record.handle);
    formatWriteHeader();
    Transfer(Writer(), std::get<ProxyRecordData>(m_record.extra));
}

bool CVdDbEntity::ReadProxy()
{
    ProxyRecordData proxy;
    Transfer(Reader(), proxy);
    try {
        const OdRxClass* objectClass = ClassOfProxyRecord(proxy);
        if (objectClass) m_object = objectClass->create();
        if (!m_object) throw OdError(eUnknownClass);
    } catch (const OdError& error) {
        PassOver(error.code());
    }
    m_record.extra = std::move(proxy);
    return true;
}

bool CVdDbEntity::IsHeldOutsideBlocks() const
{
    const auto* proxy = std::get_if<ProxyRecordData>(&m_record.extra);
    if (!proxy || !m_object) return false;
    // An object that is no entity stands in no block: its owner comes with its data alone.
    if (!m_object->isKindOf(OdDbEntity::desc())) return true;
    try {
        OdRxObjectImpl<CODADWGFiler> filer(*this, proxy->data);
        if (IsProxy(*m_object)) filer.rdClassHeader();
        return filer.rdOwnerOutsideBlocks();
    } catch (const OdError&) {
        return false; // Data cut short are the finishing pass's to report.
    }
}

OdRxClass* CVdDbEntity::ClassOfProxyRecord(const ProxyRecordData& proxy)
{
    const std::string name = FoldCase(proxy.className.substr(0, proxy.className.find('\0')));
    if (OdRxClass* fixed = FixedClassOf(name)) return fixed;
    if (name == "ACAD_PROXY_ENTITY") return appendProxyClass(proxy, true);
    if (name == "ACAD_PROXY_OBJECT") return appendProxyClass(proxy, false);
    const OdString dxfName(name);
    if (name.starts_with("AEC_") && !FindByDxfName(dxfName)) LoadArchitectureModules();
    return FindByDxfName(dxfName);
}

OdRxClass* CVdDbEntity::appendProxyClass(const ProxyRecordData& proxy, bool isEntity)
{
    const ProxyClassHeader header = OdRxObjectImpl<CODADWGFiler>(*this, proxy.data).rdClassHeader();
    if (OdRxClass* known = FindClass(*m_file, header.className)) return known;
    const auto made =
        OdProxyClass::createObject(header.className, header.dxfName, header.application, header.proxyFlags, isEntity);
    odDbAppendClass(&Database(), made.get());
    return m_file->ProxyClasses()[header.className] = made.get();
}

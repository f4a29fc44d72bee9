/*
 * Keeps the registry of classes and creates modules from it by name. Class descriptions add
 * themselves to the dictionary when constructed and leave it when destroyed; the linker looks a
 * module's class up there and calls its factory.
 */
#include "runtime/OdRxObject.h"

#include <algorithm>

OD_RX_DEFINE(OdRxModule, "");

OdRxClass* OdRxObject::desc()
{
    // The root has neither parent nor factory, so ancestor walks end here and create() gives null.
    static OdRxRegisteredClass root(L"OdRxObject", L"", nullptr, nullptr);
    return &root;
}

OdRxRegisteredClass::OdRxRegisteredClass(OdString name, OdString dxfName, const OdRxClass* parent, Factory factory)
    : OdStaticRxObject(std::move(name), std::move(dxfName), parent, factory)
{
    // This call constructs the dictionary if need be, before this constructor ends, so the
    // dictionary outlives static descriptions.
    odrxClassDictionary()->m_classes.push_back(this);
}

OdRxRegisteredClass::~OdRxRegisteredClass()
{
    std::erase(odrxClassDictionary()->m_classes, this);
}

OdRxClass* OdRxClassDictionary::getAt(const OdString& name) const
{
    const auto found = std::find_if(begin(), end(), [&](const OdRxClass* entry) { return entry->name() == name; });
    return found == end() ? nullptr : *found;
}

OdRxClassDictionary* odrxClassDictionary()
{
    static OdRxClassDictionary dictionary;
    return &dictionary;
}

// The module "RxName" is the class OdRxName.
OdSmartPtr<OdRxModule> OdRxDynamicLinker::loadModule(const OdString& name, bool silent) const
{
    const OdRxClass* moduleClass = odrxClassDictionary()->getAt(L"Od" + name);
    // The conversion to a module pointer raises eNotThatKindOfClass if the name belongs to some
    // other class.
    if (moduleClass) return moduleClass->create();
    if (!silent) throw OdError(eKeyNotFound);
    return nullptr;
}

const OdRxDynamicLinker* odrxDynamicLinker()
{
    static const OdRxDynamicLinker linker;
    return &linker;
}

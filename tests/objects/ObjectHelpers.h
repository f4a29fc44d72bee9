// What the tests of non-graphical objects share: references, proxies and the ways to dictionaries.
#pragma once

#include "support/DrawingTest.h"
#include "support/FiledBytes.h"

#include <database/OdDbObjects.h>
#include <database/OdDbProxy.h>

inline OdTypedValues References(const OdDbObjectIdArray& ids)
{
    OdTypedValues values;
    for (const OdDbObjectId id : ids) values.push_back({330, id});
    return values;
}

inline OdDbObjectIdArray ReferencesOf(OdDbObjectId xrecord)
{
    OdDbObjectIdArray ids;
    for (const OdTypedValue& item : xrecord.safeOpenObject<OdDbXrecord>()->values())
        ids.push_back(std::get<OdDbObjectId>(item.value));
    return ids;
}

// Down the tree of named objects; null when the last name is missing.
inline OdDbObjectId At(const OdDbDatabase& drawing, std::initializer_list<const wchar_t*> path)
{
    OdDbObjectId id = drawing.getNamedObjectsDictionaryId();
    for (const wchar_t* name : path) id = IdNamed(id, name);
    return id;
}

inline OdDbObjectId NewExtensionDictionary(OdDbObject& owner)
{
    owner.createExtensionDictionary();
    return owner.extensionDictionary();
}

template <class Proxy = OdDbProxyObject> OdSmartPtr<Proxy> NewProxy(const OdString& className = L"Widget")
{
    constexpr bool kIsEntity = std::is_base_of_v<OdDbEntity, Proxy>;
    return OdProxyClass::createObject(className, L"WIDGET", L"Widget maker", 0x81, kIsEntity)->create();
}

/*
 * Creates proxies that carry the description of their original class, and files that description
 * as a pointer next to the proxy's properties.
 */
#include "database/OdDbProxy.h"

#include "database/OdDbFiling.h"

OD_DB_DEFINE(OdDbProxyObject, "ACAD_PROXY_OBJECT");
OD_DB_DEFINE(OdDbProxyEntity, "ACAD_PROXY_ENTITY");

OdSmartPtr<OdProxyClass> OdProxyClass::createObject(
    const OdString& className, const OdString& dxfName, const OdString& appName, OdUInt32 proxyFlags, bool isEntity)
{
    OdSmartPtr<OdProxyClass> created = new OdProxyClass(className, dxfName, nullptr, nullptr);
    created->m_appName = appName;
    created->m_proxyFlags = proxyFlags;
    created->m_isEntity = isEntity;
    return created;
}

OdRxObjectPtr OdProxyClass::create() const
{
    // Takes either kind of proxy and returns the common pointer type, which the conditional below
    // needs for both its branches.
    const auto withClass = [this](auto proxy) -> OdRxObjectPtr {
        proxy->m_original = this;
        return proxy;
    };
    return m_isEntity ? withClass(OdDbProxyEntity::createObject()) : withClass(OdDbProxyObject::createObject());
}

void OdDbProxyExt::fileOutClass(OdDbDwgFiler& filer) const
{
    if (!m_original) throw OdError(eUnknownClass);
    filer.wrAddress(m_original.get());
}

// A null address or one of another class raises eUnknownClass and leaves m_original as it was.
void OdDbProxyExt::fileInClass(OdDbDwgFiler& filer)
{
    const auto* original = dynamic_cast<const OdProxyClass*>(filer.rdAddress());
    if (!original) throw OdError(eUnknownClass);
    m_original = original;
}

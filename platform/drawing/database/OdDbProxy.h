// Stand-ins for the objects of classes that no loaded module knows: they keep the data and the references.
#pragma once

#include "database/OdDbEntity.h"

// Describes the unknown class. What it creates is a proxy object or a proxy entity.
class OdProxyClass : public OdRxClass {
public:
    // The isEntity flag is fixed here and decides which kind of proxy create() makes.
    static OdSmartPtr<OdProxyClass> createObject(const OdString& className,
                                                 const OdString& dxfName,
                                                 const OdString& appName,
                                                 OdUInt32 proxyFlags,
                                                 bool isEntity);

    const OdString& appName() const { return m_appName; }
    OdUInt32 proxyFlags() const { return m_proxyFlags; }
    // The proxy returned already refers to this class, so its original names can be read at once.
    OdRxObjectPtr create() const override;

private:
    using OdRxClass::OdRxClass;

    OdString m_appName;
    OdUInt32 m_proxyFlags = 0;
    bool m_isEntity = false;
};

// What both kinds of proxy know of their original class.
class OdDbProxyExt {
public:
    // This and the next three getters give an empty string or 0 while no original class is set, as
    // for a proxy not made by OdProxyClass::create.
    OdString originalClassName() const { return m_original ? m_original->name() : OdString(); }
    OdString originalDxfName() const { return m_original ? m_original->dxfName() : OdString(); }
    OdString applicationDescription() const { return m_original ? m_original->appName() : OdString(); }
    OdUInt32 proxyFlags() const { return m_original ? m_original->proxyFlags() : 0; }

protected:
    // Raises eUnknownClass without an original class, so such a proxy cannot be filed out.
    void fileOutClass(OdDbDwgFiler& filer) const;
    void fileInClass(OdDbDwgFiler& filer);

private:
    // Lets create() set m_original, for which there is no public setter.
    friend class OdProxyClass;
    // Holds a reference, so the class description lives at least as long as its proxies. It is not
    // in the property lists and is therefore filed through the contents methods.
    OdSmartPtr<const OdProxyClass> m_original;
};

class OdDbProxyObject : public OdDbObject, public OdDbProxyExt {
    OD_DB_CLASS(OdDbProxyObject,
                OdDbObject,
                Property(OdBinaryData, data, setData),
                Property(OdArray<OdTypedId>, getReferences, setReferences))

protected:
    // Runs after the name and the properties; dwgInContents reads at the same place.
    void dwgOutContents(OdDbDwgFiler& filer) const override { fileOutClass(filer); }
    void dwgInContents(OdDbDwgFiler& filer) override { fileInClass(filer); }
};

// Repeats the members of OdDbProxyObject, because its base is OdDbEntity.
class OdDbProxyEntity : public OdDbEntity, public OdDbProxyExt {
    OD_DB_CLASS(OdDbProxyEntity,
                OdDbEntity,
                Property(OdBinaryData, data, setData),
                Property(OdArray<OdTypedId>, getReferences, setReferences))

protected:
    void dwgOutContents(OdDbDwgFiler& filer) const override { fileOutClass(filer); }
    void dwgInContents(OdDbDwgFiler& filer) override { fileInClass(filer); }
};

// The base of everything that lives in a database: identity, owner, open mode, extended data, extension
// dictionary, reactors and filing.
#pragma once

#include "database/OdDbProperties.h"
#include "database/OdResBuf.h"
#include "graphics/OdGiVectorizer.h"

#include <memory>

class OdDbDwgFiler;
class OdDbDxfFiler;
class OdDbPropertyFiler;

class OdDbObject : public OdGiDrawable {
    OD_RX_CLASS(OdDbObject, OdRxObject)

    static constexpr std::size_t kMaxXDataSize = std::size_t{256} * 1024;

    void addRef() const final { ++m_references; }
    // An object is closed when only its database still holds it.
    void release() const final
    {
        if (m_references == 2) m_isOpenForWrite = false;
        OdRxObject::release();
    }

    OdDbObjectId objectId() const { return OdDbObjectId(m_stub); }
    OdDbHandle getDbHandle() const { return objectId().getHandle(); }
    OdDbDatabase* database() const { return m_stub ? m_stub->database : nullptr; }
    bool isDBRO() const { return m_stub != nullptr; }
    OdDbObjectId ownerId() const { return m_ownerId; }
    void setOwnerId(OdDbObjectId owner);

    void upgradeOpen() const { m_isOpenForWrite = true; }
    // Every change starts here: it raises eNotOpenForWrite, tells the database and keeps the old state for undo.
    void assertWriteEnabled()
    {
        if (m_stub) prepareChange();
    }

    bool isErased() const { return m_isErased; }
    void erase(bool erased = true);

    // The chain of one application, or of all for an empty name; null when there is none.
    OdResBufPtr xData(const OdString& application = {}) const;
    // Replaces the data of each application in the chain; a name with nothing behind it removes them.
    void setXData(const OdResBufPtr& chain);

    OdDbObjectId extensionDictionary() const { return m_extras ? liveExtensionDictionary() : OdDbObjectId(); }
    void createExtensionDictionary();

    OdDbObjectIdArray getPersistentReactors() const;
    void addPersistentReactor(OdDbObjectId reactor);
    void removePersistentReactor(OdDbObjectId reactor);

    // The successor takes this object's id, owner and reactors, and this object leaves the database.
    void handOverTo(OdDbObject* successor, bool keepXData, bool keepExtensionDictionary);
    // The two objects exchange their ids and owners.
    void swapIdWith(OdDbObjectId otherId, bool swapXData = false, bool swapExtensionDictionaries = false);

    // The filed form holds owner, reactors and properties; extended data and the extension dictionary are not in it.
    void dwgOut(OdDbDwgFiler* filer) const;
    // Raises an error for data that this class did not file.
    void dwgIn(OdDbDwgFiler* filer);
    virtual void dxfOutFields(OdDbDxfFiler* /*filer*/) const {}
    // Each property of the object's class and its bases, by name; owner, reactors and contents are none.
    virtual void listFields(OdDbPropertyFiler& /*filer*/) const {}

protected:
    // Defined by OD_DB_DEFINE from the list of properties.
    virtual void dwgOutFields(OdDbDwgFiler& filer) const;
    virtual void dwgInFields(OdDbDwgFiler& filer);
    virtual void copyFields(const OdDbObject& source);

    // For state that is no property, because copying it for undo would cost too much.
    virtual void dwgOutContents(OdDbDwgFiler& /*filer*/) const {}
    virtual void dwgInContents(OdDbDwgFiler& /*filer*/) {}

    // Called when the object has entered a database, and again when it was filed in or put into a list there.
    virtual void settleIn() {}

    // Lets another object carry the same extended data and extension dictionary.
    void shareAttachmentsWith(OdDbObject& other) const;

    // Runs the action when the current undo record is taken back, if there is one.
    template <class Action> void onUndo(Action action) const
    {
        if (isRecordingUndo()) recordUndo(std::move(action));
    }

private:
    friend class OdDbDatabase;
    friend class OdDbEntityList;

    // What few objects have, so that the others pay one pointer for it.
    struct Extras {
        OdArray<OdTypedValues> xData; // One entry an application, its name first.
        OdDbObjectId extensionDictionary;
        OdDbObjectIdArray reactors;
    };

    Extras& extras();
    OdDbObjectId liveExtensionDictionary() const;
    void prepareChange();
    bool isRecordingUndo() const;
    void recordUndo(std::function<void()> action) const;
    // Puts the object, or null, in the place of the stub's object.
    static void occupy(OdDbStub* stub, OdDbObject* object);
    void moveInto(OdDbStub* stub);

    OdUInt32 m_undoRecord = 0; // The record that has this object's earlier state.
    OdDbStub* m_stub = nullptr;
    OdDbObjectId m_ownerId;
    std::unique_ptr<Extras> m_extras;
    mutable bool m_isOpenForWrite = true;
    bool m_isErased = false;
};

inline bool OdDbObjectId::isErased() const
{
    return isValid() && m_stub->object->isErased();
}

inline OdDbObject* OdDbObjectId::open(OdDb::OpenMode mode, bool erased) const
{
    if (!isValid() || (isErased() && !erased)) return nullptr;
    if (mode == OdDb::kForWrite) m_stub->object->upgradeOpen();
    return m_stub->object;
}

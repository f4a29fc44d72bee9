/*
 * Guards and records changes to database objects, and moves objects between the stubs that carry
 * their ids. The public methods here that change an object pass assertWriteEnabled before they
 * write, so that prepareChange can refuse the change or keep the earlier state for undo. Extended
 * data, extension dictionary and reactors sit in m_extras, which may be null. handOverTo and
 * swapIdWith go through moveInto and occupy, which keep a stub's pointer, its reference and the
 * object's m_stub in step.
 */
#include "database/OdDbObject.h"

#include "database/OdDbDatabase.h"
#include "database/OdDbDictionary.h"
#include "database/OdDbEntity.h"
#include "database/OdDbFiling.h"

OD_RX_DEFINE(OdDbObject, "");

namespace {

// Needs a list that is not empty and starts with a string; splitByApplication builds its groups
// that way.
const OdString& applicationOf(const OdTypedValues& items)
{
    return std::get<OdString>(items.front().value);
}

// An estimate for the limit in setXData, not a filed length. A name of size 4 and a binary item of
// 10 bytes give 256 + 2 * 8 + 4 + 10 = 286.
std::size_t xDataSize(const OdTypedValues& items)
{
    constexpr std::size_t kPerApplication = 256;
    constexpr std::size_t kPerItem = 8;
    std::size_t size = kPerApplication + items.size() * kPerItem;
    for (const OdTypedValue& item : items) {
        if (const auto* text = std::get_if<OdString>(&item.value)) size += text->str().size();
        if (const auto* bytes = std::get_if<OdBinaryData>(&item.value)) size += bytes->size();
    }
    return size;
}

OdArray<OdTypedValues> splitByApplication(const OdResBufPtr& chain)
{
    OdArray<OdTypedValues> applications;
    for (OdTypedValue& item : OdResBuf::valuesOf(chain)) {
        // A name code without a string value starts no group, so that std::get in applicationOf
        // finds its string.
        const bool isName = item.restype == OdResBuf::kDxfRegAppName && std::holds_alternative<OdString>(item.value);
        if (isName) applications.emplace_back();
        // Items ahead of the first name belong to no application, so the chain is refused.
        if (applications.empty()) throw OdError(eInvalidResBuf);
        applications.back().push_back(std::move(item));
    }
    return applications;
}

} // namespace

// Allocates on first use; code that only reads tests m_extras instead, so that reading costs no
// memory.
OdDbObject::Extras& OdDbObject::extras()
{
    if (!m_extras) m_extras = std::make_unique<Extras>();
    return *m_extras;
}

// Keeps one copy of the object for each undo record. In record 7 the first change stores a copy
// and sets m_undoRecord to 7, and later changes return early until the number differs.
void OdDbObject::prepareChange()
{
    if (!m_isOpenForWrite) throw OdError(eNotOpenForWrite);
    OdDbDatabase* owner = database();
    owner->contentsChanged();
    if (!isRecordingUndo() || m_undoRecord == owner->m_undo.recordNumber()) return;

    const OdDbObjectPtr before = isA()->create();
    before->copyFields(*this);
    // The action holds the stub and not this object, because another object may have the id by
    // then. An empty stub or an object of another class is left alone, as copyFields needs a
    // source of its own class.
    recordUndo([stub = m_stub, before] {
        if (stub->object && stub->object->isA() == before->isA()) stub->object->copyFields(*before);
    });
    m_undoRecord = owner->m_undo.recordNumber();
}

bool OdDbObject::isRecordingUndo() const
{
    return m_stub && database()->m_undo.isRecording();
}

// Uses database() unchecked; prepareChange and onUndo ask isRecordingUndo first.
void OdDbObject::recordUndo(std::function<void()> action) const
{
    database()->m_undo.add(std::move(action));
}

void OdDbObject::setOwnerId(OdDbObjectId owner)
{
    assertWriteEnabled();
    m_ownerId = owner;
}

// Sets a flag only: the object stays in its stub, so erase(false) can bring it back.
void OdDbObject::erase(bool erased)
{
    if (!m_stub) throw OdError(eNoDatabase);
    assertWriteEnabled();
    m_isErased = erased;
}

OdResBufPtr OdDbObject::xData(const OdString& application) const
{
    if (!m_extras) return nullptr;
    OdTypedValues all;
    for (const OdTypedValues& items : m_extras->xData) {
        if (application.isEmpty() || applicationOf(items).iCompare(application) == 0)
            all.insert(all.end(), items.begin(), items.end());
    }
    return OdResBuf::newChain(all);
}

// The whole chain is split before anything is stored, so a chain that does not start with a name
// changes no data.
void OdDbObject::setXData(const OdResBufPtr& chain)
{
    assertWriteEnabled();
    for (OdTypedValues& items : splitByApplication(chain)) {
        OdArray<OdTypedValues>& kept = extras().xData;
        const auto isSame = [&](const auto& other) { return applicationOf(other).iCompare(applicationOf(items)) == 0; };
        std::size_t size = xDataSize(items);
        // The entry about to be replaced counts as 0. With 200000 kept for A and 50000 for B, a
        // new A of 100000 gives 150000 and passes the limit of 262144.
        for (const OdTypedValues& other : kept) size += isSame(other) ? 0 : xDataSize(other);
        if (size > kMaxXDataSize) throw OdError_XdataSizeExceeded();
        // Must come before the move below, since isSame reads the name out of items.
        std::erase_if(kept, isSame);
        if (items.size() > 1) kept.push_back(std::move(items));
    }
}

// Needs m_extras, which extensionDictionary() checks. The stored id is kept while the dictionary
// is erased, so it shows again if the erasing is taken back.
OdDbObjectId OdDbObject::liveExtensionDictionary() const
{
    return m_extras->extensionDictionary.isErased() ? OdDbObjectId() : m_extras->extensionDictionary;
}

// Does nothing while a live dictionary exists; an erased one is replaced by a new one.
void OdDbObject::createExtensionDictionary()
{
    if (!extensionDictionary().isNull()) return;
    if (!m_stub) throw OdError(eNoDatabase);
    assertWriteEnabled();
    extras().extensionDictionary = database()->addOdDbObject(OdDbDictionary::createObject().get(), objectId());
}

OdDbObjectIdArray OdDbObject::getPersistentReactors() const
{
    return m_extras ? m_extras->reactors : OdDbObjectIdArray();
}

void OdDbObject::addPersistentReactor(OdDbObjectId reactor)
{
    assertWriteEnabled();
    OdDbObjectIdArray& reactors = extras().reactors;
    if (std::find(reactors.begin(), reactors.end(), reactor) == reactors.end()) reactors.push_back(reactor);
}

void OdDbObject::removePersistentReactor(OdDbObjectId reactor)
{
    assertWriteEnabled();
    if (m_extras) std::erase(m_extras->reactors, reactor);
}

// Both objects then refer to the same dictionary, while the extended data are copied. Reactors are
// left out, and no write check or undo copy is made for the other object here.
void OdDbObject::shareAttachmentsWith(OdDbObject& other) const
{
    if (!m_extras) return;
    other.extras().xData = m_extras->xData;
    other.extras().extensionDictionary = m_extras->extensionDictionary;
}

void OdDbObject::occupy(OdDbStub* stub, OdDbObject* object)
{
    // The new reference is taken before the former one is released, so putting the same object in
    // again cannot destroy it.
    if (object) {
        object->addRef();
        object->m_stub = stub;
    }
    OdDbObject* former = std::exchange(stub->object, object);
    if (!former) return;
    // In a swap the former object may already point to its new stub; clearing m_stub then would
    // lose the id it has just received.
    if (former != object && former->m_stub == stub) former->m_stub = nullptr;
    former->release();
}

// The undo action is added before the change, while the stub still shows its former object, and
// its pointer keeps that object alive. Recording is asked of the stub's database, as this object
// may have none yet.
void OdDbObject::moveInto(OdDbStub* stub)
{
    OdDbDatabase* owner = stub->database;
    if (owner->m_undo.isRecording())
        owner->m_undo.add([stub, former = OdDbObjectPtr(stub->object)] { occupy(stub, former.get()); });
    occupy(stub, this);
}

void OdDbObject::handOverTo(OdDbObject* successor, bool keepXData, bool keepExtensionDictionary)
{
    if (!m_stub) throw OdError(eNoDatabase);
    assertWriteEnabled();
    successor->assertWriteEnabled();
    successor->m_ownerId = m_ownerId;
    if (m_extras) {
        successor->extras().reactors = m_extras->reactors;
        if (keepXData) successor->extras().xData = m_extras->xData;
        if (keepExtensionDictionary) successor->extras().extensionDictionary = m_extras->extensionDictionary;
    }
    // Emptying the successor's old stub releases that stub's reference; this pointer keeps the
    // successor alive until it has its new place.
    const OdDbObjectPtr held = successor;
    if (OdDbStub* vacated = successor->m_stub) {
        onUndo([vacated, held] { occupy(vacated, held.get()); });
        occupy(vacated, nullptr);
    }
    successor->moveInto(m_stub);
    // Last, because settleIn may ask for the database, which a new successor has only now.
    successor->settleIn();
}

void OdDbObject::swapIdWith(OdDbObjectId otherId, bool swapXData, bool swapExtensionDictionaries)
{
    if (!m_stub) throw OdError(eNoDatabase);
    // Both objects are held here, since each stub drops its reference on the way.
    const OdDbObjectPtr self = this;
    const OdDbObjectPtr other = otherId.safeOpenObject(OdDb::kForWrite);
    assertWriteEnabled();
    other->assertWriteEnabled();
    std::swap(m_ownerId, other->m_ownerId);
    if (swapXData) std::swap(extras().xData, other->extras().xData);
    if (swapExtensionDictionaries) std::swap(extras().extensionDictionary, other->extras().extensionDictionary);
    // Saved first, because moveInto changes m_stub.
    OdDbStub* own = m_stub;
    moveInto(otherId.stub());
    other->moveInto(own);
}

// The name of the class comes first: by it, data of another class or another library are told from our own.
void OdDbObject::dwgOut(OdDbDwgFiler* filer) const
{
    filer->wrString(isA()->name());
    dwgOutFields(*filer);
    dwgOutContents(*filer);
}

void OdDbObject::dwgIn(OdDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (filer->rdString() != isA()->name()) throw OdError(eImproperlyRead);
    dwgInFields(*filer);
    dwgInContents(*filer);
    // Filling in defaults needs a database, so an object outside one skips it.
    if (m_stub) settleIn();
}

void OdDbObject::dwgOutFields(OdDbDwgFiler& filer) const
{
    filer.wrSoftPointerId(m_ownerId);
    const OdDbObjectIdArray reactors = getPersistentReactors();
    filer.wrInt32(static_cast<OdInt32>(reactors.size()));
    for (const OdDbObjectId reactor : reactors) filer.wrSoftPointerId(reactor);
}

void OdDbObject::dwgInFields(OdDbDwgFiler& filer)
{
    // An entity belongs to the list that holds it, whatever the data say.
    const OdDbObjectId owner = filer.rdSoftPointerId();
    const bool isListed = !m_ownerId.isNull() && isKindOf(OdDbEntity::desc());
    if (!owner.isNull() && !isListed) m_ownerId = owner;

    OdDbObjectIdArray reactors;
    // A count of zero or less reads nothing, and null ids are dropped, so the list can be shorter
    // than the count.
    for (OdInt32 left = filer.rdInt32(); left > 0; --left) {
        const OdDbObjectId reactor = filer.rdSoftPointerId();
        if (!reactor.isNull()) reactors.push_back(reactor);
    }
    // An empty list is stored too if m_extras exists, to clear the earlier reactors.
    if (m_extras || !reactors.empty()) extras().reactors = std::move(reactors);
}

// Leaves m_stub, m_undoRecord and the open mode alone, so the target keeps its identity. Extras
// are copied, so later changes to one object do not reach the other.
void OdDbObject::copyFields(const OdDbObject& source)
{
    m_ownerId = source.m_ownerId;
    m_isErased = source.m_isErased;
    m_extras = source.m_extras ? std::make_unique<Extras>(*source.m_extras) : nullptr;
}

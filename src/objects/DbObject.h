// The base of every table, table record and entity record: it binds one drawing object to the file context.
#pragma once

#include "file/ItemList.h"
#include "file/RecordIo.h"
#include "file/Strings.h"

#include <optional>

class CVdContainer;
struct EntityRecord;
struct ProxyRecordData;

// The proxy records of an object and of all that it owns, each before its own.
using ObjectList = OdArray<EntityRecord>;

// The type codes of tables and of their records. Those of entities are in EntityRecord.h.
enum TableType {
    kViewportTableType = 3,
    kLinetypeTableType = 4,
    kLayerTableType = 5,
    kTextStyleTableType = 6,
    kViewTableType = 7,
    kUcsTableType = 8,
    kBlockRecordType = 9,
    kBlockTableType = 10,
    kRegAppTableType = 11,
    kDimStyleTableType = 12,
    kGroupTableType = 13,
    kMLineStyleTableType = 16,
    kLayoutTableType = 28,
};

class CVdDbObject {
public:
    explicit CVdDbObject(COdVdDatabase* file) : m_file(file) {}
    CVdDbObject(CVdDbObject&&) noexcept = default;
    virtual ~CVdDbObject() = default;

    // False for null, which changes nothing.
    virtual bool SetDbObject(OdDbObject* object)
    {
        if (object) m_object = object;
        return object != nullptr;
    }
    virtual int GetType() const = 0;
    // Writes the drawing object at the position of the file; false when it is left out.
    virtual bool Export(const OdDbObjectId& id) = 0;

    COdVdDatabase& File() const { return *m_file; }
    OdDbObject* GetDbObject() const { return m_object.get(); }
    OdDbObjectId GetObjectId() const { return m_object ? m_object->objectId() : OdDbObjectId(); }

    // --- Filed data (DwgFiler.cpp).

    // What the attached object writes through the module's filer. Raises the object's errors.
    OdBinaryData WriteDwgData() const;
    ProxyRecordData ToProxyRecordData() const;

    // --- Extended data (XData.cpp).

    void formatWriteXData(const XDataMap& map) const;
    ItemList formatReadXData() const;
    ItemList MakeXDataList(const OdResBufPtr& chain) const;
    // Sets the items on the attached object, application by application; false when it had to stop.
    bool ImportXData(const ItemList& items);
    // Adds all extended data of an object to the map.
    void CollectXData(const OdDbObject& object, XDataMap& map) const
    {
        if (const OdResBufPtr chain = object.xData()) UpdateAppXData(map, MakeXDataList(chain));
    }
    // The handle of the record that a 1005 text names; nothing when the text is a handle itself.
    std::optional<OdDbHandle> HandleOfKey(const std::string& text) const;

    // --- The extension dictionary (ExtensionDictionary.cpp).

    // Empty for a null id.
    ObjectList ExportExtensionDictionary(OdDbObjectId dictionary) const;
    void formatWriteExtensionDictionary(ObjectList objects) const;
    // The dictionary's entries enter the database at once; all records wait in the container to be filed in.
    void formatReadExtensionDictionary(CVdContainer& owner);
    // Once the attached object is in the database: makes its dictionary, and attaches that to the record read for it.
    void RestoreExtensionDictionary(CVdContainer& owner) const;
    // The file handle of the extension dictionary that was read; 0 without one.
    OdDbHandle GetXDictHandle() const { return m_xdictHandle; }

protected:
    CVdRecordReader Reader() const { return CVdRecordReader(*m_file); }
    CVdRecordWriter Writer() const { return CVdRecordWriter(*m_file); }
    CVdDatabase& Database() const { return m_file->Database(); }

    OdDbObjectPtr m_object;
    COdVdDatabase* m_file;

private:
    static constexpr std::size_t kNoRecord = ~std::size_t{0};

    OdDbHandle m_xdictHandle;
    std::size_t m_xdictRecord = kNoRecord; // Its place in the container.
};

// The frame of every table record: a name, and a drawing object of one class.
#pragma once

#include "objects/DbObject.h"
#include "objects/DxfFiler.h"

#include <database/OdDbSymbolTable.h>

template <class Object, TableType Type> class CVdSymbolTableRecord : public CVdDbObject {
public:
    using DbClass = Object;
    static constexpr TableType kType = Type;
    static constexpr OdInt32 kReferredToByName = -1;
    // Two names of a drawing can be one in the file: a character that the code page lacks, and its escape spelled
    // out. The reader would make one record of the two, or fail, so the writer refuses them; a kind whose records
    // may share a name says so.
    static constexpr bool kNeedsOwnName = true;

    using CVdDbObject::CVdDbObject;

    // An object of another class raises eNotThatKindOfClass.
    bool SetDbObject(OdDbObject* object) override { return CVdDbObject::SetDbObject(OdSmartPtr<Object>(object).get()); }
    int GetType() const override { return Type; }
    // The number by which entities refer to the record.
    virtual OdInt32 GetFileIndex() const { return kReferredToByName; }
    // Reads the whole record, then finds or makes its drawing object. False when the record is to be passed over.
    virtual bool Import() = 0;
    virtual const std::string& GetName() const { return m_name; }
    // Whether the record has a name of its own, which no other record of the section may have. A record without a name
    // the reader refuses, and tells the user.
    bool HasOwnName() const { return !GetName().empty(); }

    Object& DbObject() const { return static_cast<Object&>(*m_object); }

protected:
    // Attaches the drawing's record and takes its name; false when it does not open.
    bool Open(OdDbObjectId id)
    {
        if (!SetDbObject(id.openObject().get())) return false;
        m_file->SetCurrentObject(id.getHandle());
        m_name = ToRecordName(id);
        return true;
    }

    // DXF group 70.
    OdUInt16 GetDxfFlags() const { return static_cast<OdUInt16>(DxfIntegerOf(*m_object, 70)); }
    // The same, where only a record that depends on an external reference can be resolved.
    OdUInt16 GetDependentFlags() const { return OnlyDependentResolved(GetDxfFlags()); }
    // The kinds that write their flags so read them so: a file's mark of resolved on a record that depends on no
    // external reference is not one that a save would keep.
    static OdUInt16 OnlyDependentResolved(OdUInt16 flags)
    {
        return HasBit(flags, kDependent) ? flags : static_cast<OdUInt16>(flags & ~kResolved);
    }

    // Gives the attached record the mark of one that depends on an external reference, where the flags read hold it,
    // and that of one whose reference is resolved as they hold it. The kinds whose names wait for the reference's
    // block apply them once that block has made the record, which marks it resolved.
    void ApplyDependence(OdUInt16 flags) const
    {
        if (HasBit(flags, kDependent)) DbObject().setDependent(true);
        DbObject().setResolved(HasBit(flags, kResolved));
    }

    // Tells the user of a record that was read without a name that it could use.
    bool HasName() const
    {
        if (GetName().empty()) m_file->ReportError(eInvalidInput);
        return !GetName().empty();
    }

    // Attaches the drawing's record of this name, if the table has one.
    bool AttachExisting(OdDbObjectId table)
    {
        const OdDbObjectId id = table.safeOpenObject<OdDbSymbolTable>()->getAt(ToWide(GetName()));
        return SetDbObject(id.openObject(OdDb::kForWrite).get());
    }

    Object& AttachNew()
    {
        SetDbObject(Object::createObject().get());
        return DbObject();
    }

    void AttachExistingOrNew(OdDbObjectId table)
    {
        if (!AttachExisting(table)) AttachNew().setName(ToWide(m_name));
    }

    // The same for the kinds that can depend on an external reference, and then their properties. A new record named
    // "reference|name" stays without a drawing object until the block of that reference is read.
    template <class Record> void AttachOrWait(Record& self, OdDbObjectId table)
    {
        if (!AttachExisting(table)) {
            const std::wstring name = ToWide(m_name).str();
            if (std::count(name.begin(), name.end(), L'|') == 1)
                return m_file->KeepXRefDependent(OdString(name.substr(0, name.find(L'|'))), &self);
            AttachNew().setName(name);
        }
        self.SetProperties();
    }

    std::string m_name;

private:
    static constexpr unsigned kDependent = 0x10;
    static constexpr unsigned kResolved = 0x20;
};

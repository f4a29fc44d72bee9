// The frame of every table: a section of the file that is a count and that many records, and the look-ups by which
// other records refer to them.
#pragma once

#include "objects/SymbolTableRecord.h"

#include <database/OdDbDictionary.h>

#include <optional>
#include <unordered_map>
#include <vector>

// From the index that the file gives a record to its drawing object. The first entry for an index counts. Every
// entity names its layer and linetype by index, and the indexes are mostly the places of the records in their table
// or the few negative ones that stand for "by layer" and the like, so those are kept in place and only others hashed.
class FileIndexMap {
public:
    void Enter(OdInt32 index, OdDbObjectId id)
    {
        if (!IsNear(index)) {
            m_others.emplace(index, id);
            return;
        }
        const std::size_t place = PlaceOf(index);
        if (place >= m_near.size()) m_near.resize(place + 1);
        if (!m_near[place]) m_near[place] = id;
    }
    template <class Record> void Enter(const Record& record) { Enter(record.GetFileIndex(), record.GetObjectId()); }
    template <class Table> void EnterAll(const Table& table)
    {
        for (const auto& [name, record] : table.Records()) Enter(*record);
    }

    OdDbObjectId Find(OdInt32 index, OdDbObjectId fallback = {}) const
    {
        if (IsNear(index)) {
            const std::size_t place = PlaceOf(index);
            return place < m_near.size() && m_near[place] ? *m_near[place] : fallback;
        }
        const auto entry = m_others.find(index);
        return entry == m_others.end() ? fallback : entry->second;
    }

private:
    // Far more than most files have records in a table, and little to keep for one that has few.
    static constexpr OdInt32 kLowestNear = -16;
    static constexpr OdInt32 kNear = 4096;
    static bool IsNear(OdInt32 index) { return index >= kLowestNear && index < kLowestNear + kNear; }
    static std::size_t PlaceOf(OdInt32 index) { return static_cast<std::size_t>(index - kLowestNear); }

    std::vector<std::optional<OdDbObjectId>> m_near;
    std::unordered_map<OdInt32, OdDbObjectId> m_others;
};

template <class Record> class CVdSymbolTable : public CVdDbObject {
public:
    using CVdDbObject::CVdDbObject;

    int GetType() const override { return Record::kType; }

    // Writes the section of the attached table.
    bool Export(const OdDbObjectId& /*table*/) override
    {
        const OdUInt32 count = Writer().Counted([this] {
            std::size_t written = 0;
            for (const OdDbObjectId id : RecordIds()) {
                // Some records are entered without standing in the file.
                const OdInt64 start = m_file->fileTell();
                if (AddRecord(id) && m_file->fileTell() != start) ++written;
            }
            return written;
        });
        if (count > MaxCount()) throw CVdSaveError{eOutOfRange};
        m_file->SetCurrentObject({});
        return true;
    }

    // In the byte order of their names.
    const std::multimap<std::string, Record*>& Records() const { return m_byName; }

    // Without regard to case; the empty name gives the default record.
    Record* Lookup(std::string_view name) const
    {
        if (name.empty()) return GetDefaultRecord();
        const auto entry = m_byFoldedName.find(FoldCase(name));
        return entry == m_byFoldedName.end() ? nullptr : entry->second;
    }

    // The record of the object, or else of its class and name; a null id gives the default record.
    Record* Lookup(OdDbObjectId id) const
    {
        if (id.isNull()) return GetDefaultRecord();
        if (const auto entry = m_byId.find(id); entry != m_byId.end()) return entry->second.record;
        const auto object = id.openIf<OdDbSymbolTableRecord>();
        const auto entry = object ? m_byName.find(ToString(object->getName())) : m_byName.end();
        return entry != m_byName.end() && entry->second->GetDbObject()->isA() == object->isA() ? entry->second
                                                                                               : nullptr;
    }

    std::optional<OdInt32> LookupFileIndex(OdDbObjectId id) const
    {
        if (const auto entry = m_byId.find(id); entry != m_byId.end()) return entry->second.fileIndex;
        const Record* record = Lookup(id);
        return record ? std::optional(record->GetFileIndex()) : std::nullopt;
    }

    OdDbObjectId LookupId(std::string_view name, OdDbObjectId fallback = {}) const
    {
        const Record* record = Lookup(name);
        return record ? record->GetObjectId() : fallback;
    }

    // The name that the object has in the file; empty for a null id and for what is no table record.
    std::string LookupName(OdDbObjectId id) const
    {
        if (const auto entry = m_byId.find(id); entry != m_byId.end()) return entry->second.record->GetName();
        return id.openIf<OdDbSymbolTableRecord>() ? ToRecordName(id) : std::string();
    }

    // The one that is named like the first record entered.
    Record* GetDefaultRecord() const { return m_firstName.empty() ? nullptr : Lookup(m_firstName); }

    void AddToIndex(Record* record)
    {
        const std::string& name = record->GetName();
        if (m_byName.empty()) m_firstName = name;
        m_byName.emplace(name, record);
        m_byId.emplace(record->GetObjectId(), Indexed{record, record->GetFileIndex()});
        // Of names that differ only in case the first in byte order is found; of equal names, the latest.
        Record*& found = m_byFoldedName[FoldCase(name)];
        if (!found || name <= found->GetName()) found = record;
        m_file->AddNamedHandle(KeyOf(*record), record->GetObjectId().getHandle());
    }

protected:
    // The most records that the reader takes.
    virtual OdUInt32 MaxCount() const { return std::numeric_limits<OdInt32>::max(); }

    virtual std::string KeyOf(const Record& record) const
    {
        std::string key;
        FormatKeyName(*record.GetDbObject(), key);
        return key;
    }

    virtual OdDbObjectIdArray RecordIds() const
    {
        OdDbObjectIdArray ids;
        for (const OdDbObjectId id : OdSmartPtr<OdDbSymbolTable>(m_object)->newIterator()) ids.push_back(id);
        return ids;
    }

    // Puts a new record, which is in the database already, into the drawing's table.
    virtual void AddToDrawing(Record& record)
    {
        OdSmartPtr<OdDbSymbolTable>(m_object)->add(OdSmartPtr<OdDbSymbolTableRecord>(record.GetDbObject()).get());
    }

    // Whether the section can do without a record that the drawing refuses.
    virtual bool OnRefusedRecord(const OdError& /*error*/) { return false; }

    // Null for a record that is left out.
    Record* SaveRecord(OdDbObjectId id)
    {
        auto record = std::make_unique<Record>(m_file);
        return record->Export(id) ? m_owned.emplace_back(std::move(record)).get() : nullptr;
    }

    Record* ImportRecord()
    {
        auto record = std::make_unique<Record>(m_file);
        return record->Import() ? m_owned.emplace_back(std::move(record)).get() : nullptr;
    }

    bool AddRecord(OdDbObjectId id)
    {
        Record* record = SaveRecord(id);
        if (!record) return false;
        if (Record::kNeedsOwnName && record->HasOwnName() && Lookup(record->GetName()))
            throw CVdSaveError{eDuplicateKey};
        AddToIndex(record);
        return true;
    }

    // Reads the section; one that is absent has no records.
    bool Import(Section section)
    {
        if (!m_file->SeekSection(section)) return true;
        const auto count = Reader().template Read<OdUInt32>();
        if (count > kMaxRecordCount) m_file->WriteMessage(tr("Warning: a symbol table has too many entries."));
        return ImportRecords(count);
    }

    bool ImportRecords(OdUInt32 count)
    {
        if (count > MaxCount()) return false;
        for (; count > 0; --count) {
            Record* record = ImportRecord();
            // One without a drawing object waits for its external reference.
            if (!record || !record->GetDbObject()) continue;
            try {
                Admit(*record);
            } catch (const OdError& error) {
                if (!OnRefusedRecord(error)) return false;
            }
        }
        return true;
    }

private:
    // The index is repeated here because every entity asks for it, and the records of a large table are far apart.
    struct Indexed {
        Record* record;
        OdInt32 fileIndex;
    };

    // No record has a handle in the file, so every new one gets a new handle.
    void Admit(Record& record)
    {
        if (!record.GetDbObject()->isDBRO()) {
            m_object->upgradeOpen();
            Database().addOdDbObject(record.GetDbObject(), GetObjectId(), m_file->GetNewHandle());
            AddToDrawing(record);
        }
        AddToIndex(&record);
    }

    OdArray<std::unique_ptr<Record>> m_owned;
    std::string m_firstName;
    std::multimap<std::string, Record*> m_byName;
    std::unordered_map<std::string, Record*> m_byFoldedName;
    std::unordered_map<OdDbObjectId, Indexed> m_byId;
};

// A table whose records are the entries of a dictionary in the drawing, and whose section is read in sequence.
template <class Record> class CVdDictionarySection : public CVdSymbolTable<Record> {
public:
    using CVdSymbolTable<Record>::CVdSymbolTable;

    OdSmartPtr<OdDbDictionary> Dictionary() const { return this->m_object; }

    // Gives an object a name through setName. One that it refuses as invalid is cut to 31 characters, loses its
    // blanks, and gets a number if it is taken then. The result is the name that the record has from now on.
    template <class SetName> std::string SetRepairedName(const std::string& name, SetName setName)
    {
        try {
            setName(ToWide(name));
        } catch (const OdError& error) {
            if (error.code() != eInvalidInput) return name;
            const OdString repaired = Repair(ToWide(name));
            setName(repaired);
            return ToString(repaired);
        }
        return name;
    }

protected:
    OdUInt32 MaxCount() const override { return kMaxRecordCount; }

    // The others travel with the named objects, as proxy records.
    OdDbObjectIdArray RecordIds() const override
    {
        OdDbObjectIdArray ids;
        for (const auto& entry : Dictionary()->newIterator()) {
            const OdDbObjectPtr object = entry.id.openObject();
            if (object && StandsInItsSection(*object)) ids.push_back(entry.id);
        }
        return ids;
    }

    void AddToDrawing(Record& record) override { Dictionary()->setAt(ToWide(record.GetName()), record.GetDbObject()); }

    bool OnRefusedRecord(const OdError& error) override
    {
        this->m_file->ReportError(error.code());
        return true;
    }

    bool ImportInSequence() { return this->ImportRecords(this->Reader().template Read<OdUInt32>()); }

private:
    OdString Repair(const OdString& name)
    {
        constexpr std::size_t kLongest = 31;
        std::wstring base = OdNameIterator(name, CP_SYSTEM_ANSI).left(kLongest).str();
        std::replace(base.begin(), base.end(), L' ', L'_');
        std::wstring result = base;
        for (unsigned& number = m_nextNumbers[base]; Dictionary()->has(result);) {
            const std::wstring digits = std::to_wstring(number++);
            const bool fits = base.size() + digits.size() < kLongest;
            result = base.substr(0, fits ? base.size() : base.size() - digits.size()) + digits;
        }
        return result;
    }

    std::map<std::wstring, unsigned> m_nextNumbers; // So that no number is tried twice.
};

// The step of a table's records that has to wait until the blocks, or the entities, are read.
template <class Record> void UpdateRecords(const CVdSymbolTable<Record>& table)
{
    for (const auto& [name, record] : table.Records()) record->UpdateAfterImport();
}

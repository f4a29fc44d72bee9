// Text styles. They are referred to by name; a style without one is written as SHAPE and a number, under a name that
// no other style has.
#pragma once

#include "objects/SymbolTable.h"

#include <database/OdDbSymbolRecords.h>

#include <set>

struct TextStyleRecordData {
    OdUInt16 flags = 0;
    double height = 0, widthFactor = 0;
    double obliquingAngle = 0; // Degrees.
    OdUInt16 generationFlags = 0;
    double lastHeight = 0;
    OdUInt32 fontFlags = 0;
    std::string fontFile, bigFontFile, typeface;
};

class CVdTextStyleTableRecord : public CVdSymbolTableRecord<OdDbTextStyleTableRecord, kTextStyleTableType> {
public:
    using CVdSymbolTableRecord::CVdSymbolTableRecord;

    bool Export(const OdDbObjectId& id) override;
    bool Import() override;
    const std::string& GetName() const override { return m_name.empty() ? m_data.fontFile : m_name; }
    // Not when its name was made up: that is one that no other style has.
    bool HasOwnName() const { return m_hasOwnName; }
    void SetProperties();

private:
    template <class Io> void Transfer(Io io);
    template <class Io> void TransferTypeface(Io io);

    TextStyleRecordData m_data;
    bool m_hasOwnName = false;
};

class CVdTextStyleTable : public CVdSymbolTable<CVdTextStyleTableRecord> {
public:
    using CVdSymbolTable::CVdSymbolTable;

    bool Import();
    // Enters a record that has waited for its external reference.
    void AddDependent(CVdTextStyleTableRecord* record) { AddToIndex(record); }
    // The style's name, or the one under which a style without a name is written. The variables, which are written
    // before the styles, and the dimension styles name text styles by it too.
    std::string NameInFile(OdDbObjectId style);

    // The name under which the style is in the file, or else that of the standard style.
    std::string NameOrStandard(OdDbObjectId style) const;
    // The file's style of that name, or else the standard style.
    OdDbObjectId IdOrStandard(std::string_view name) const
    {
        return LookupId(name, Database().getTextStyleStandardId());
    }
    // Whether the file has the style, even if that still waits for its external reference.
    bool Has(std::string_view name) const { return Lookup(name) || m_waitingNames.contains(FoldCase(name)); }
    void NoteWaiting(std::string_view name) { m_waitingNames.insert(FoldCase(name)); }

    // For the dashes of linetypes, which are read before the styles: the drawing's style, made if need be.
    OdDbObjectId FindOrAddStyle(const OdString& name);
    OdDbObjectId FindOrAddShapeFile(const OdString& fileName);
    // Gives the style that a dash made for the shape file the name of the section's record for it.
    void NameStyleOfDashes(const OdString& fileName, std::string_view name);

private:
    OdDbSymbolTable& DrawingTable() const;
    std::string MakeStyleName();

    unsigned m_nextMadeUpNumber = 0;
    std::optional<std::set<std::string>> m_heldNames; // Folded, and with the names made up so far.
    bool m_namesMadeUp = false;
    std::unordered_map<OdDbObjectId, std::string> m_madeUpNames;
    std::set<std::string> m_waitingNames;
    std::optional<OdDbObjectIterator> m_unindexedStyles;
    std::map<std::wstring, OdDbObjectId> m_stylesByFile;
    // Made for dashes and not yet named by a record, in the order made.
    std::vector<OdDbObjectId> m_stylesOfDashes;
};

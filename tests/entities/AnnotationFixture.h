// What the tests of texts, dimensions and leaders share: styles other than the standard ones, and the way from one
// record to its entity and back.
#pragma once

#include "support/DrawingTest.h"

#include <entities/OdDbDimension.h>
#include <entities/OdDbText.h>

class AnnotationFixture : public DrawingTest {
protected:
    static constexpr int kReadVersions[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14};

    OdDbObjectId AddTextStyle(const OdString& name = L"Notes")
    {
        return AddRecord<OdDbTextStyleTableRecord>(drawing->getTextStyleTableId(), name)->objectId();
    }
    OdDbObjectId AddDimStyle(const OdString& name = L"Site")
    {
        return AddRecord<OdDbDimStyleTableRecord>(drawing->getDimStyleTableId(), name)->objectId();
    }

    // The type code and the header of an entity whose normal is (0, 0, -1).
    static Bytes MirroredHead(int type, OdUInt64 handle)
    {
        return Bytes().u16(type, 0x40).u64(handle).u8(0, 0, 1).f64(-1);
    }

    // The entity section begins with these bytes, in every version.
    void ExpectWritten(const Bytes& records)
    {
        for (const int version : kWrittenVersions)
            EXPECT_EQ(FileImage::Of(Save(version)).entities.slice(4, records.size()), records) << "version " << version;
    }

    // A file with the text styles "First" (height 7), "Notes" (height 3) and "Standard" (no height), and the
    // dimension styles "First" and "Site", whose text style is "Notes".
    FileImage FileWith(std::initializer_list<Bytes> records, int version = 14)
    {
        const auto textStyle = [&](const char* name, double height) {
            return Bytes().u32(1).u16(0).f64(height, 1, 0).u16(0).f64(9).zeros(version >= 9 ? 16 : 12).text(name);
        };
        const auto dimStyle = [&](const char* name) {
            Bytes style = Bytes().u32(1).zeros(200).u32(1).zeros(version >= 14 ? 12 : 8);
            return style.zeros(version >= 12 ? 52 : 0).text(name).text("Notes");
        };
        FileImage file = EmptyFile(version);
        file.textStyles = Counted({textStyle("First", 7), textStyle("Notes", 3), textStyle("Standard", 0)});
        file.dimStyles = Counted({dimStyle("First"), dimStyle("Site")});
        file.entities = Counted(records);
        return file;
    }

    template <class Entity> OdSmartPtr<Entity> Read(const Bytes& record, int version = 14)
    {
        return First<Entity>(Load(FileWith({record}, version)));
    }
    // Of the model space. The database becomes the copy.
    template <class Entity> OdSmartPtr<Entity> First(OdSmartPtr<CVdDatabase> database)
    {
        copy = std::move(database);
        return EntityAt<Entity>(copy->getModelSpaceId());
    }

    static OdString NameOf(OdDbObjectId record) { return record.safeOpenObject<OdDbSymbolTableRecord>()->getName(); }

    OdSmartPtr<CVdDatabase> copy;
};

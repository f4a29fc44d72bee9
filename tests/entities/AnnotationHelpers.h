// What the tests of texts, dimensions and leaders share: styles other than the standard ones, and the way from one
// record to its entity and back.
#pragma once

#include "support/DrawingTest.h"

#include <entities/OdDbDimension.h>
#include <entities/OdDbText.h>

class AnnotationFixture : public DrawingTest {
protected:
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

    // A file with the text styles "First" (height 7), "Notes" (height 3) and "Standard" (no height), and the
    // dimension styles "First" and "Site", whose text style is "Notes".
    FileImage FileWithStyles(std::initializer_list<Bytes> records, int version = 14)
    {
        const auto textStyle = [&](const char* name, double height) {
            return Bytes().u32(1).u16(0).f64(height, 1, 0).u16(0).f64(9).zeros(version >= 9 ? 16 : 12).text(name);
        };
        const auto dimStyle = [&](const char* name) {
            Bytes style = Bytes().u32(1).zeros(200).u32(1).zeros(version >= 14 ? 12 : 8);
            return style.zeros(version >= 12 ? 52 : 0).text(name).text("Notes");
        };
        FileImage file = FileWith(records, version);
        file.textStyles = Counted({textStyle("First", 7), textStyle("Notes", 3), textStyle("Standard", 0)});
        file.dimStyles = Counted({dimStyle("First"), dimStyle("Site")});
        return file;
    }

    template <class Entity> OdSmartPtr<Entity> Read(const Bytes& record, int version = 14)
    {
        return First<Entity>(Load(FileWithStyles({record}, version)));
    }
    // Of the model space. The database becomes the copy.
    template <class Entity> OdSmartPtr<Entity> First(OdSmartPtr<CVdDatabase> database)
    {
        copy = std::move(database);
        return EntityAt<Entity>(copy->getModelSpaceId());
    }

    OdSmartPtr<CVdDatabase> copy;
};

// The fixture of the tests that pin entity records byte by byte.
#pragma once

#include "support/DrawingTest.h"

#include <entities/OdDbGeometry.h>

class EntityRecordTest : public DrawingTest {
protected:
    // The first bytes behind the count of the entity section.
    static Bytes FirstRecords(const Bytes& file, std::size_t size)
    {
        return FileImage::Of(file).entities.slice(4, size);
    }

    // The drawing is written with these records, and so is its copy: the reader has lost nothing of them.
    void ExpectStoredAs(const Bytes& records, int version)
    {
        SCOPED_TRACE(version);
        const Bytes file = Save(version);
        EXPECT_EQ(FirstRecords(file, records.size()), records);
        EXPECT_EQ(FirstRecords(Save(Load(file), version), records.size()), records);
    }
    void ExpectStoredAs(const Bytes& records)
    {
        for (const int version : kWrittenVersions) ExpectStoredAs(records, version);
    }

    FileImage FileWith(std::initializer_list<Bytes> records, int version = 14)
    {
        FileImage file = EmptyFile(version);
        file.entities = Counted(records);
        return file;
    }

    static Bytes LineBody() { return Bytes().f64(1, 2, 3, 4, 5, 6); }
    static Bytes Line(OdUInt64 handle) { return Bytes().entity(2, handle).add(LineBody()); }
    // The index of a layer or a linetype.
    static Bytes Index(int index, int version) { return version >= 14 ? Bytes().u32(index) : Bytes().u16(index); }

    static OdSmartPtr<OdDbLine> AddLine(OdDbObjectId block)
    {
        const auto line = AddEntity<OdDbLine>(block);
        line->setStartPoint({1, 2, 3});
        line->setEndPoint({4, 5, 6});
        return line;
    }
    OdSmartPtr<OdDbLine> AddLine() { return AddLine(drawing->getModelSpaceId()); }

    static OdTypedValues SomeXData() { return {{1001, OdString(L"ACAD")}, {1070, OdInt64{7}}}; }
    static Bytes SomeXDataBytes() { return Bytes().u32(2).u16(1001).text("ACAD").u16(1070, 7); }
};

constexpr int kReadVersions[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14};
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

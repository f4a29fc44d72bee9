/*
 * Takes drawings through the module's writer and reader by way of files in a temporary folder, and
 * compares the results as drawings or as bytes. Saving writes the file and reads its bytes back;
 * loading writes given bytes to a file and opens that. What the host is told gathers in its lists,
 * so the helpers that expect a failure take the messages themselves.
 */
#include "support/DrawingTest.h"

#include "support/DrawingDescription.h"

#include <WinApi.h>

#include <QFile>

int RecordingHost::ShowMessageBox(const CVdString& text, const CVdString& caption, unsigned flags)
{
    boxes.push_back({text.toQString().toStdString(), caption.toQString().toStdString(), flags});
    return 0;
}

void RecordingHost::Start(const CVdString& text)
{
    task = text.toQString().toStdString();
    positions.clear();
    isMeterRunning = true;
    // The pointer is emptied before the callback runs, so an empty drawing is prepared at most
    // once, however often the meter starts after it.
    if (const OdDbDatabasePtr made = std::exchange(m_unprepared, {}); made && prepareNewDrawing)
        prepareNewDrawing(*made);
}

// Remembers only the latest empty drawing: a second one made before the meter starts takes the
// place of the first, which then goes unprepared.
OdDbDatabasePtr RecordingHost::createDatabase(bool defaultContents, OdDb::MeasurementValue measurement)
{
    OdDbDatabasePtr database = CVdKernelHost::createDatabase(defaultContents, measurement);
    if (!defaultContents)
        m_unprepared = database;
    else if (prepareNewDrawing)
        prepareNewDrawing(*database);
    return database;
}

DrawingTest::~DrawingTest()
{
    EXPECT_THAT(host.messages, IsEmpty());
    EXPECT_FALSE(host.isMeterRunning);
    SetACP(1252);
}

Bytes DrawingTest::ContentsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("There is no file " + path.toStdString());
    return Bytes(file.readAll().toStdString());
}

bool DrawingTest::TrySave(OdDbDatabasePtr database, const QString& path, int version)
{
    return YDFIO_WRITEYDFFILE(database, path.utf16(), static_cast<CVdFileData::YdfVersion>(version));
}

Bytes DrawingTest::Save(const OdDbDatabasePtr& database, int version)
{
    // Goes to the same path each time and replaces the file before it, so callers compare the
    // returned bytes.
    if (!TrySave(database, PathOf(), version)) throw std::runtime_error("The drawing was not saved");
    return ContentsOf(PathOf());
}

OdSmartPtr<CVdDatabase> DrawingTest::TryLoad(const Bytes& file, const char* name)
{
    QFile::remove(PathOf(name));
    QFile out(PathOf(name));
    out.open(QIODevice::WriteOnly);
    out.write(file.str().data(), static_cast<qint64>(file.size()));
    // Closing writes out what is still buffered; the reader opens the file by its path and could
    // otherwise find it short.
    out.close();
    return YDFIO_READYDFFILE(PathOf(name).utf16(), versionRead);
}

OdSmartPtr<CVdDatabase> DrawingTest::Load(const Bytes& file)
{
    OdSmartPtr<CVdDatabase> database = TryLoad(file);
    if (!database) throw std::runtime_error("The file was refused");
    return database;
}

OdSmartPtr<CVdDatabase> DrawingTest::RoundTrip(int version)
{
    OdSmartPtr<CVdDatabase> copy = Load(Save(version));
    const int versions[] = {version};
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, versions), IsEmpty()) << "version " << version;
    return copy;
}

FileImage DrawingTest::EmptyFile(int version)
{
    // The variables come from a new drawing saved as version 14, whatever version is asked for;
    // the fixture's own drawing stays out of it.
    FileImage image{.version = version, .variables = FileImage::Of(Save(host.NewDrawing())).variables};
    SetSeed(image, 0x1000);
    // The zeros before the name grow with the version: 24 bytes up to version 9, 24 + 64 = 88 from
    // version 10 on.
    image.linetypes = Counted({Bytes().u32(1).zeros(24).zeros(version >= 10 ? 64 : 0).text("Continuous")});
    image.layers = Counted({Bytes().u32(1).u16(0, 7).add(Index(0, version)).add(Index(0, version)).text("0")});
    image.textStyles = FileImage::StandardTextStyle(version);
    return image;
}

FileImage DrawingTest::FileWith(std::initializer_list<Bytes> records, int version)
{
    FileImage file = EmptyFile(version);
    file.entities = Counted(records);
    return file;
}

void DrawingTest::ExpectWritten(const Bytes& records)
{
    for (const int version : kWrittenVersions)
        EXPECT_EQ(FirstRecords(Save(version), records.size()), records) << "version " << version;
}

void DrawingTest::ExpectStoredAs(const Bytes& records)
{
    for (const int version : kWrittenVersions) ExpectStoredAs(records, version);
}

void DrawingTest::ExpectStoredAs(const Bytes& records, int version)
{
    SCOPED_TRACE(version);
    const Bytes file = Save(version);
    EXPECT_EQ(FirstRecords(file, records.size()), records);
    // The file is read and its drawing saved again in the same version, so a value that the reader
    // drops shows even where the first save was right.
    EXPECT_EQ(FirstRecords(Save(Load(file), version), records.size()), records);
}

void DrawingTest::ExpectSaveFails(OdResult code)
{
    EXPECT_FALSE(TrySave(drawing, PathOf()));
    EXPECT_THAT(host.TakeMessages(), ElementsAre(CallError("writing", PathOf(), code)));
}

void DrawingTest::ExpectUnreadable(const Bytes& file)
{
    EXPECT_FALSE(TryLoad(file));
    EXPECT_THAT(host.TakeMessages(), ElementsAre(kCannotRead));
}

OdSmartPtr<OdDbLine> DrawingTest::AddLine(OdDbObjectId block)
{
    auto line = AddEntity<OdDbLine>(block);
    line->setStartPoint({1, 2, 3});
    line->setEndPoint({4, 5, 6});
    return line;
}

OdSmartPtr<OdDbLayerTableRecord> DrawingTest::AddLayer(const OdString& name)
{
    return AddRecord<OdDbLayerTableRecord>(drawing->getLayerTableId(), name);
}

OdDbObjectIdArray EntitiesOf(OdDbObjectId block)
{
    OdDbObjectIdArray ids;
    for (const OdDbObjectId id : block.safeOpenObject<OdDbBlockTableRecord>()->newIterator()) ids.push_back(id);
    return ids;
}

OdDbObjectId IdNamed(OdDbObjectId owner, const OdString& name)
{
    // A table is tried first; openIf yields null for an object of another class, which must then
    // be a dictionary.
    if (const auto table = owner.openIf<OdDbSymbolTable>()) return table->getAt(name);
    return owner.safeOpenObject<OdDbDictionary>()->getAt(name);
}

OdString NameOf(OdDbObjectId record)
{
    return record.safeOpenObject<OdDbSymbolTableRecord>()->getName();
}

std::vector<std::wstring> NamesIn(OdDbObjectId owner)
{
    std::vector<std::wstring> names;
    if (const auto table = owner.openIf<OdDbSymbolTable>()) {
        for (const OdDbObjectId id : table->newIterator()) names.push_back(NameOf(id).str());
    } else {
        for (const auto& entry : owner.safeOpenObject<OdDbDictionary>()->newIterator())
            names.push_back(entry.name.str());
    }
    return names;
}

OdTypedValues SomeXData()
{
    return {{1001, OdString(L"ACAD")}, {1070, OdInt64{7}}};
}

Bytes SomeXDataBytes()
{
    // Spells out SomeXData: the count 2, then each value behind its group code. The 7, an OdInt64
    // in the drawing, takes two bytes here.
    return Bytes().u32(2).u16(1001).text("ACAD").u16(1070, 7);
}

// GoogleTest finds these overloads by the type of the argument and prints values through them when
// an expectation fails.
void PrintTo(const OdString& text, std::ostream* out)
{
    *out << '"' << CVdString(text).toQString().toStdString() << '"';
}

void PrintTo(const OdGePoint3d& point, std::ostream* out)
{
    PrintTo(point.asVector(), out);
}

void PrintTo(const OdGeVector3d& vector, std::ostream* out)
{
    *out << '(' << vector.x << ", " << vector.y << ", " << vector.z << ')';
}

// The fixture of all tests: a host that records what it is told, a new drawing, and the way through the module's
// two functions.
#pragma once

#include "support/Messages.h"
#include "support/Records.h"

#include <DrawingBuilder.h>
#include <VdKernelHost.h>
#include <database/OdDbSymbolRecords.h>
#include <entities/OdDbGeometry.h>
#include <ydfio.h>

#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <functional>
#include <limits>

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int kWrittenVersions[] = {9, 11, 14};
constexpr int kReadVersions[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14};
// Those with multiline styles and layouts.
constexpr int kReadVersionsFrom7[] = {7, 8, 9, 11, 12, 13, 14};
// The first and the last of each run of versions that are only read.
constexpr int kSomeOldVersions[] = {1, 8, 12, 13};

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

class RecordingHost : public CVdKernelHost {
public:
    struct Box {
        std::string text, caption;
        unsigned flags;
    };

    void PrintMessage(const CVdString& text, int /*flags*/) override
    {
        messages.push_back(text.toQString().toStdString());
    }
    int ShowMessageBox(const CVdString& text, const CVdString& caption, unsigned flags) override;
    void Start(const CVdString& text) override;
    void SetPosition(double position) override { positions.push_back(position); }
    void Stop() override { isMeterRunning = false; }
    bool DialogsEnabled() const override { return showsDialogs; }
    bool GuiAvailable() const override { return showsDialogs; }
    OdInt16 PolylineConversionSetting() const override { return polylineConversion; }
    bool decomposesHatches() const override { return decomposes; }
    OdDbDatabasePtr createDatabase(bool defaultContents, OdDb::MeasurementValue measurement) override;

    // The messages since the last call.
    std::vector<std::string> TakeMessages() { return std::exchange(messages, {}); }

    std::vector<std::string> messages;
    std::vector<Box> boxes;
    std::string task;              // Of the last start of the meter,
    std::vector<double> positions; // and its positions since.
    bool isMeterRunning = false;

    bool showsDialogs = false;
    OdInt16 polylineConversion = 0;
    bool decomposes = true;
    // Gives each new drawing from here on what a host of its own would set, once it has its default contents: a
    // drawing made empty gets them from the reader, which then starts the meter.
    std::function<void(OdDbDatabase&)> prepareNewDrawing;

private:
    OdDbDatabasePtr m_unprepared;
};

// A test fails when it leaves a message that it did not take, or the meter running.
class DrawingTest : public testing::Test {
protected:
    ~DrawingTest() override;

    QString PathOf(const char* name = "drawing.ydf") const { return m_folder.filePath(name); }
    static Bytes ContentsOf(const QString& path);

    static bool TrySave(OdDbDatabasePtr database, const QString& path, int version = 14);
    // The file. A save that fails ends the test.
    Bytes Save(int version = 14) { return Save(drawing, version); }
    Bytes Save(const OdDbDatabasePtr& database, int version = 14);

    // Null when the module refuses the file.
    OdSmartPtr<CVdDatabase> TryLoad(const Bytes& file, const char* name = "drawing.ydf");
    OdSmartPtr<CVdDatabase> TryLoad(const FileImage& image) { return TryLoad(image.Assemble()); }
    // A refusal ends the test.
    OdSmartPtr<CVdDatabase> Load(const Bytes& file);
    OdSmartPtr<CVdDatabase> Load(const FileImage& image) { return Load(image.Assemble()); }
    // The copy through a file, which differs from the drawing only as the version allows.
    OdSmartPtr<CVdDatabase> RoundTrip(int version = 14);
    // For a drawing that holds on purpose what a file cannot keep: the test says what becomes of it.
    OdSmartPtr<CVdDatabase> LossyRoundTrip(int version = 14) { return Load(Save(version)); }

    // To be filled by hand: a new drawing's variables with the handle seed 0x1000, the linetype "Continuous" and the
    // layer "0" under index 0, the text style "Standard", and nothing else. Handles from 0x100 to 0xFFF are free.
    FileImage EmptyFile(int version = 14);
    // The same with these records in its entity section.
    FileImage FileWith(std::initializer_list<Bytes> records, int version = 14);

    // The entity section begins with these bytes, in every version.
    void ExpectWritten(const Bytes& records);
    // The drawing is written with these records, and so is its copy: the reader has lost nothing of them.
    void ExpectStoredAs(const Bytes& records);
    void ExpectStoredAs(const Bytes& records, int version);
    // The call fails, with its message and no other.
    void ExpectSaveFails(OdResult code);
    void ExpectUnreadable(const Bytes& file);
    void ExpectUnreadable(const FileImage& image) { ExpectUnreadable(image.Assemble()); }

    // To the model space of the drawing.
    template <class Entity> OdSmartPtr<Entity> Add() { return AddEntity<Entity>(drawing->getModelSpaceId()); }
    // The line that LineBody spells out.
    static OdSmartPtr<OdDbLine> AddLine(OdDbObjectId block);
    OdSmartPtr<OdDbLine> AddLine() { return AddLine(drawing->getModelSpaceId()); }
    OdSmartPtr<OdDbLayerTableRecord> AddLayer(const OdString& name);

    RecordingHost host;
    OdSmartPtr<CVdDatabase> drawing = host.NewDrawing();
    CVdFileData::YdfVersion versionRead{};

private:
    QTemporaryDir m_folder;
};

// EntityAt and Named end the test when what they look for is missing or of another class.
OdDbObjectIdArray EntitiesOf(OdDbObjectId block);
template <class Entity> OdSmartPtr<Entity> EntityAt(OdDbObjectId block, std::size_t index = 0)
{
    return EntitiesOf(block).at(index).safeOpenObject<Entity>();
}
// In a symbol table or a dictionary; null when there is none.
OdDbObjectId IdNamed(OdDbObjectId owner, const OdString& name);
template <class Object> OdSmartPtr<Object> Named(OdDbObjectId owner, const OdString& name)
{
    return IdNamed(owner, name).safeOpenObject<Object>();
}
// Of a record of a symbol table.
OdString NameOf(OdDbObjectId record);
// Of a symbol table in the order of its records, of a dictionary in sorted order.
std::vector<std::wstring> NamesIn(OdDbObjectId owner);

// The same extended data in a drawing and in a file.
OdTypedValues SomeXData();
Bytes SomeXDataBytes();

void PrintTo(const OdString& text, std::ostream* out);
void PrintTo(const OdGePoint3d& point, std::ostream* out);
void PrintTo(const OdGeVector3d& vector, std::ostream* out);

// For a point or a vector.
MATCHER_P(IsNear, expected, "")
{
    return std::hypot(arg.x - expected.x, arg.y - expected.y, arg.z - expected.z) < 1e-9;
}

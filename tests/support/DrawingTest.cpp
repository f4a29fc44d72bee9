#include "support/DrawingTest.h"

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
    if (!TrySave(database, PathOf(), version)) throw std::runtime_error("The drawing was not saved");
    return ContentsOf(PathOf());
}

OdSmartPtr<CVdDatabase> DrawingTest::TryLoad(const Bytes& file, const char* name)
{
    QFile::remove(PathOf(name));
    QFile out(PathOf(name));
    out.open(QIODevice::WriteOnly);
    out.write(file.str().data(), static_cast<qint64>(file.size()));
    out.close();
    return YDFIO_READYDFFILE(PathOf(name).utf16(), versionRead);
}

OdSmartPtr<CVdDatabase> DrawingTest::Load(const Bytes& file)
{
    OdSmartPtr<CVdDatabase> database = TryLoad(file);
    if (!database) throw std::runtime_error("The file was refused");
    return database;
}

FileImage DrawingTest::EmptyFile(int version)
{
    FileImage image{.version = version, .variables = FileImage::Of(Save(host.NewDrawing())).variables};
    image.variables.patch(HandleSeedOffset(image.variables), Bytes().u64(0x1000));
    image.linetypes = Counted({Bytes().u32(1).zeros(24).zeros(version >= 10 ? 64 : 0).text("Continuous")});
    image.layers = Counted({Bytes().u32(1).u16(0, 7).zeros(version >= 14 ? 8 : 4).text("0")});
    image.textStyles = FileImage::StandardTextStyle(version);
    return image;
}

OdDbObjectIdArray EntitiesOf(OdDbObjectId block)
{
    OdDbObjectIdArray ids;
    for (const OdDbObjectId id : block.safeOpenObject<OdDbBlockTableRecord>()->newIterator()) ids.push_back(id);
    return ids;
}

OdDbObjectId IdNamed(OdDbObjectId owner, const OdString& name)
{
    if (const auto table = owner.openIf<OdDbSymbolTable>()) return table->getAt(name);
    return owner.safeOpenObject<OdDbDictionary>()->getAt(name);
}

std::string ObjectError(OdDbHandle handle, OdResult code)
{
    const std::string subject = handle.isNull() ? "" : " " + QString::number(qulonglong{handle}, 16).toStdString();
    return "Error importing object" + subject + ".\n Error code is " + std::to_string(code) + ": " +
           odResultDescription(code).toAnsi() + "\n";
}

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

// A call that fails says so, and leaves the old file, its folder, the drawing and the host as they were.
#include "support/DrawingTest.h"

#include <Inventory.h>
#include <SampleDrawing.h>
#include <database/OdDbObjects.h>
#include <entities/OdDbText.h>

#include <QDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// A host that can be told to fail. When the meter is moved to exactly failsAt, fail is called and
// may throw; the initial -1 matches no position that the tests expect. The other switches take
// away the preview, the GUI or the printing of messages.
class FaultyHost : public RecordingHost {
public:
    // Later than any position of a save: the blocks and entities are written, the groups are not.
    static constexpr double kAtStop = 101;

    void SetPosition(double position) override
    {
        if (position == failsAt) fail();
    }
    void Stop() override
    {
        // The meter is stopped before the fault is raised, so a throw from here still leaves it
        // stopped.
        RecordingHost::Stop();
        SetPosition(kAtStop);
    }
    void PrintMessage(const CVdString& text, int flags) override
    {
        if (!canPrint) throw std::bad_alloc();
        RecordingHost::PrintMessage(text, flags);
    }
    bool GuiAvailable() const override { return hasGui; }
    OdSmartPtr<OdGiRasterImage> CreatePreviewImage(OdDbDatabase* database, int /*width*/, int /*height*/) override
    {
        return hasPreview ? RecordingHost::CreatePreviewImage(database, 4, 4) : nullptr;
    }

    double failsAt = -1;
    std::function<void()> fail;
    bool hasPreview = true, hasGui = true, canPrint = true;
};

// Limits how large a file this process may write while the object lives, which makes a write fail
// much as on a full disk. SIGXFSZ has to be ignored first, or a write beyond the limit would end
// the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t size) : m_handler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        // Just the soft limit is lowered; with the hard one kept, the destructor may raise it
        // again without privileges.
        const rlimit limit{size, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    void (*m_handler)(int);
    rlimit m_before{};
};

// What is thrown, and the code that must be reported for it: an OdError keeps its own, and a value
// of an unrelated type such as 42 becomes eUnexpectedError.
const std::pair<std::function<void()>, OdResult> kFaults[] = {
    {[] { throw OdError(eInvalidIndex); }, eInvalidIndex},
    {[] { throw std::bad_alloc(); }, eOutOfMemory},
    {[] { throw 42; }, eUnexpectedError},
};

class FailedCallTest : public DrawingTest {
protected:
    // The sample has hatches and images, for which the writer changes the drawing.
    FailedCallTest()
    {
        AddSample(*drawing);
        oldFile = Save(11);
    }
    // Each test has to take the messages it expects; one left over fails it here.
    ~FailedCallTest() override { EXPECT_THAT(faulty.messages, IsEmpty()); }

    // The handle seed belongs to the state because objects made for a save and removed again would
    // still have raised it.
    auto StateOfDrawing()
    {
        const CVdChangeTracker& tracker = *drawing->GetChangeTracker();
        return std::tuple(InventoryOf(*drawing), OdUInt64{drawing->handseed()}, drawing->hasUndo(), tracker.IsEnabled(),
                          tracker.ChangeCount());
    }

    // Hidden and system entries are listed too, so that a temporary file with a leading dot and a
    // pipe are seen.
    QStringList Folder() const { return QDir(PathOf(".")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System); }

    // Takes the state and the folder before the save and compares them afterwards. The call must
    // return false, give exactly one message and stop the meter.
    void ExpectFailure(OdResult code, const QString& path, const std::function<bool()>& save)
    {
        const auto state = StateOfDrawing();
        const QStringList folder = Folder();
        EXPECT_FALSE(save());
        EXPECT_THAT(faulty.TakeMessages(), ElementsAre(CallError("writing", path, code)));
        EXPECT_FALSE(faulty.isMeterRunning);
        EXPECT_TRUE(ContentsOf(PathOf()) == oldFile);
        EXPECT_EQ(Folder(), folder);
        EXPECT_EQ(StateOfDrawing(), state);
    }
    void ExpectFailure(OdResult code, const QString& path)
    {
        ExpectFailure(code, path, [&] { return TrySave(drawing, path); });
    }

    FaultyHost faulty;
    Bytes oldFile;
};

} // namespace

TEST_F(FailedCallTest, ASaveThatSucceedsChangesNothingButTheFile)
{
    const auto groups = Named<OdDbDictionary>(drawing->getNamedObjectsDictionaryId(), L"ACAD_GROUP");
    groups->upgradeOpen();
    groups->erase(); // The writer has to make a dictionary of groups.
    // Taken after the erase, so a dictionary that the writer makes for itself must be gone again
    // after the save.
    const auto state = StateOfDrawing();
    const QStringList folder = Folder();
    EXPECT_EQ(Save(14).at<OdUInt8>(1), 14);
    EXPECT_EQ(StateOfDrawing(), state);
    EXPECT_EQ(Folder(), folder);
}

TEST_F(FailedCallTest, ASaveNeedsAPlaceForAnOrdinaryFile)
{
    // A pipe stands for all devices: it is the one that may be lost if this goes wrong.
    ASSERT_EQ(mkfifo(qPrintable(PathOf("pipe")), 0600), 0);
    for (const char* name : {"missing/drawing.ydf", "drawing.ydf/drawing.ydf", ".", "pipe"})
        ExpectFailure(eCantOpenFile, PathOf(name));
    ExpectFailure(eCantOpenFile, {});
    // A save that renamed a finished file onto the pipe would leave an ordinary file here.
    EXPECT_FALSE(QFileInfo(PathOf("pipe")).isFile());
}

TEST_F(FailedCallTest, ASaveFailsWhereverTheDiskIsFull)
{
    // Enough for the file to be written in several pieces.
    for (int count = 0; count < 5; ++count) Add<OdDbText>()->setTextString(std::wstring(60000, L'x'));
    // Saved again without a limit, since the drawing has grown and the sizes below are parts of
    // this file.
    oldFile = Save();
    const auto saveWithin = [&](rlim_t size, const QString& path) {
        const FileSizeLimit limit(size);
        return TrySave(drawing, path);
    };
    // One byte short is enough to fail, while the exact size passes below, so an error in the very
    // last write counts as well.
    for (const rlim_t size : {rlim_t{0}, rlim_t{87}, oldFile.size() / 2, oldFile.size() - 1}) {
        SCOPED_TRACE(size);
        ExpectFailure(eFileWriteError, PathOf(), [&] { return saveWithin(size, PathOf()); });
    }
    ExpectFailure(eFileWriteError, PathOf("new.ydf"), [&] { return saveWithin(1000, PathOf("new.ydf")); });
    EXPECT_TRUE(saveWithin(oldFile.size(), PathOf()));
}

TEST_F(FailedCallTest, ASaveNeedsAPreview)
{
    faulty.hasPreview = false;
    ExpectFailure(eMissingReference, PathOf());
}

TEST_F(FailedCallTest, ASaveNeedsADatabaseOfTheHostsClass)
{
    const OdDbDatabasePtr other = new OdDbDatabase(&host);
    other->initialize(OdDb::kEnglish, true);
    ExpectFailure(eNotThatKindOfClass, PathOf(), [&] { return TrySave(other, PathOf()); });
    ExpectFailure(eNoDatabase, PathOf(), [&] { return TrySave(nullptr, PathOf()); });
}

TEST_F(FailedCallTest, AnExceptionOfAnyKindEndsASave)
{
    for (const auto& [fault, code] : kFaults) {
        // 3 and 35 are the first and last positions of a save, and kAtStop comes after them, when
        // the meter stops.
        for (const double position : {3.0, 35.0, FaultyHost::kAtStop}) {
            SCOPED_TRACE(position);
            faulty.fail = fault;
            faulty.failsAt = position;
            ExpectFailure(code, PathOf());
        }
    }
}

TEST_F(FailedCallTest, AFailureInTheLastSectionLeavesTheCallersOwnUndoAndPausedTracker)
{
    // Both are the caller's: the tracker must stay paused, and the open undo record must survive
    // what the writer does and takes back.
    drawing->GetChangeTracker()->SetEnabled(false);
    drawing->startUndoRecord();
    AddEntry<OdDbGroup>(drawing->getGroupDictionaryId(), std::wstring(256, L'g'));
    ExpectFailure(eStringTooLong, PathOf());

    // Takes back the group with the name of 256 characters, which kept the drawing from being
    // saved.
    drawing->undo();
    EXPECT_TRUE(TrySave(drawing, PathOf()));
    EXPECT_FALSE(drawing->GetChangeTracker()->IsEnabled());
}

TEST_F(FailedCallTest, AnExceptionOfAnyKindEndsARead)
{
    for (const auto& [fault, code] : kFaults) {
        for (const double position : {5.0, 92.0}) {
            faulty.fail = fault;
            faulty.failsAt = position;
            EXPECT_FALSE(TryLoad(oldFile));
            // The version is known before the first position, 5, so it is given even when the read
            // fails there.
            EXPECT_EQ(versionRead, 11);
            EXPECT_THAT(faulty.TakeMessages(), ElementsAre(CallError("opening", PathOf(), code)));
            EXPECT_FALSE(faulty.isMeterRunning);
        }
    }
}

TEST_F(FailedCallTest, TheErrorGoesToAMessageBoxWhenDialogsAreBothAllowedAndPossible)
{
    faulty.hasPreview = false;
    faulty.showsDialogs = true;
    EXPECT_FALSE(TrySave(drawing, PathOf()));
    EXPECT_THAT(std::exchange(faulty.boxes, {}),
                ElementsAre(testing::FieldsAre(CallError("writing", PathOf(), eMissingReference), "", 16)));

    faulty.hasGui = false;
    ExpectFailure(eMissingReference, PathOf());
    EXPECT_THAT(faulty.boxes, IsEmpty());
}

TEST_F(FailedCallTest, TheMeterStopsEvenWhenTheErrorCannotBeShown)
{
    // Printing the error throws too, while the first failure is being handled; the calls must
    // still return false.
    faulty.canPrint = faulty.hasPreview = false;
    EXPECT_FALSE(TrySave(drawing, PathOf()));
    EXPECT_FALSE(faulty.isMeterRunning);
    EXPECT_FALSE(TryLoad(oldFile.slice(0, 100)));
    EXPECT_FALSE(faulty.isMeterRunning);
}

// ydf-demo: the smallest host application. It loads the module at run time and shows its messages on stderr.
#include "Inventory.h"
#include "SampleDrawing.h"
#include "support/DrawingDescription.h"

#include <VdKernelHost.h>
#include <ydfio.h>

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// The first value has to stay 0, which the shell takes as success. The second also covers files
// that are not read or written and a sample that does not come back whole.
enum ExitCode { kSuccess, kModuleFailed, kWrongUsage };

constexpr const char* kUsage =
    "usage: ydf-demo                 write the sample drawing to build/demo and read it back\n"
    "       ydf-demo IN              read a file and say what it holds\n"
    "       ydf-demo IN OUT VERSION  read a file and write it in version 9, 11 or 14\n";

class ConsoleHost : public CVdKernelHost {
public:
    void PrintMessage(const CVdString& text, int /*flags*/) override
    {
        // A progress line ends without a line break, so it is erased first, or the message would
        // run on from it. The text is trimmed because the format adds its own break.
        std::fprintf(stderr, "%s%s\n", m_showsProgress ? kClearLine : "", qUtf8Printable(text.toQString().trimmed()));
    }
    void Start(const CVdString& text) override { m_task = text.toQString(); }
    void SetPosition(double position) override
    {
        // Rewrites the same line at each step; the position counts as percent, so 41.7 shows as
        // 42%.
        if (m_showsProgress) std::fprintf(stderr, "%s%s %.0f%%", kClearLine, qUtf8Printable(m_task), position);
    }
    void Stop() override
    {
        if (m_showsProgress) std::fputs(kClearLine, stderr);
    }

private:
    // Back to the first column, then erase to the end of the line.
    static constexpr const char* kClearLine = "\r\033[K";
    // Asked once. When stderr goes to a file or a pipe, no progress and no control codes are
    // written.
    const bool m_showsProgress = isatty(STDERR_FILENO) != 0;
    QString m_task;
};

// Holds the two entry points of the module. They are null until Load succeeds, and the other
// methods call them unchecked, so Load comes first.
class Module {
public:
    bool Load()
    {
        // Found from the folder of the program, not the current one. The library stays loaded when
        // this local object goes, since QLibrary does not unload in its destructor; the pointers
        // depend on that.
        QLibrary library(QCoreApplication::applicationDirPath() + "/../lib/libVDYDFIO");
        m_read = reinterpret_cast<decltype(m_read)>(library.resolve("YDFIO_READYDFFILE"));
        m_write = reinterpret_cast<decltype(m_write)>(library.resolve("YDFIO_WRITEYDFFILE"));
        if (!m_read || !m_write) std::fprintf(stderr, "%s\n", qUtf8Printable(library.errorString()));
        return m_read && m_write;
    }

    // Says what it found.
    OdDbDatabasePtr Read(const QString& path) const
    {
        CVdFileData::YdfVersion version{};
        OdDbDatabasePtr drawing = m_read(path.utf16(), version);
        if (drawing)
            std::printf("%s: version %d, %s\n", qUtf8Printable(path), version, CountsOf(*drawing).c_str());
        else
            std::fprintf(stderr, "%s: not read\n", qUtf8Printable(path));
        return drawing;
    }

    OdDbDatabasePtr ReadQuietly(const QString& path, CVdFileData::YdfVersion& version) const
    {
        return m_read(path.utf16(), version);
    }

    // The cast accepts any number, so callers have to pass 9, 11 or 14.
    bool Write(OdDbDatabasePtr drawing, const QString& path, int version) const
    {
        return m_write(drawing, path.utf16(), static_cast<CVdFileData::YdfVersion>(version));
    }

private:
    decltype(&YDFIO_READYDFFILE) m_read = nullptr;
    decltype(&YDFIO_WRITEYDFFILE) m_write = nullptr;
};

// True when there is none.
bool PrintDifference(const char* what, const std::multiset<std::string>& lines,
                     const std::multiset<std::string>& others)
{
    std::vector<std::string> difference;
    // Needs both sides sorted, which a multiset is. Duplicates count: a line held three times here
    // and twice there is printed once. It looks one way only, so RunSample calls it again with the
    // sides swapped.
    std::set_difference(lines.begin(), lines.end(), others.begin(), others.end(), std::back_inserter(difference));
    for (const std::string& line : difference) std::fprintf(stderr, "%s: %s\n", what, line.c_str());
    return difference.empty();
}

// True when the copy differs from the drawing only as the versions that it went through allow.
bool PrintLosses(const OdDbDatabase& drawing, const OdDbDatabase& copy, std::span<const int> versions)
{
    const std::vector<std::string> losses = UnexplainedDifferences(drawing, copy, versions);
    for (const std::string& loss : losses) std::fprintf(stderr, "lost: %s\n", loss.c_str());
    return losses.empty();
}

// Through files of each version in turn, without a word on the way.
OdDbDatabasePtr Chain(const Module& module, OdDbDatabasePtr drawing, std::span<const int> versions)
{
    const QString path = QStringLiteral("build/demo/chain.ydf");
    for (const int version : versions) {
        // A failed read leaves a null drawing, which ends the chain here in the next round; after
        // the last round it is returned as it is.
        if (!drawing || !module.Write(drawing, path, version)) return nullptr;
        CVdFileData::YdfVersion read{};
        drawing = module.ReadQuietly(path, read);
    }
    return drawing;
}

bool RunSample(ConsoleHost& host, const Module& module)
{
    const OdSmartPtr<CVdDatabase> sample = host.NewDrawing();
    sample->DeleteLayout(QStringLiteral("Sheet2")); // Before version 14 a file holds only one sheet.
    AddSample(*sample);
    // Taken before the first write, so each copy is measured against the drawing as it was built.
    const auto expected = InventoryOf(*sample);
    QDir().mkpath("build/demo");
    for (const int version : {9, 11, 14}) {
        const QString path = QStringLiteral("build/demo/sample-%1.ydf").arg(version);
        // Read only after a successful write; otherwise a file left by an earlier run could pass
        // for the copy.
        const OdDbDatabasePtr copy = module.Write(sample, path, version) ? module.Read(path) : nullptr;
        if (!copy) return false;
        const auto found = InventoryOf(*copy);
        // Kept instead of returning at once, so that missing and unexpected lines are both printed
        // before the run gives up.
        const bool isComplete = PrintDifference("missing", expected, found);
        const int versions[] = {version};
        if (!PrintDifference("unexpected", found, expected) || !isComplete || !PrintLosses(*sample, *copy, versions))
            return false;
    }
    for (const auto& chain : {std::vector{14, 9, 11, 14}, std::vector{9, 14, 11}}) {
        const OdDbDatabasePtr copy = Chain(module, sample, chain);
        if (!copy || !PrintLosses(*sample, *copy, chain)) return false;
    }
    std::printf("Each file gave back all %zu records, entities and objects, and lost only what its version cannot "
                "keep; so did the files of the versions 14, 9, 11 and 14, and 9, 14 and 11 in turn.\n",
                expected.size());
    return true;
}

} // namespace

// The try covers the whole body, so an exception ends in an exit code and not in an abort.
int main(int argc, char** argv)
try {
    // Has to exist before Load asks for the folder of the program.
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    bool hasVersion = false;
    // toInt clears the flag when the text is no number, and with any other count of arguments it
    // stays false.
    const int version = arguments.size() == 3 ? arguments[2].toInt(&hasVersion) : 0;
    // The module writes any other number as version 14: the caller shall not think that it asked for that.
    hasVersion = hasVersion && (version == 9 || version == 11 || version == 14);
    // Two arguments always fail, as an output needs a version. A leading dash, as in -h, also
    // leads to the usage text.
    if ((arguments.size() > 1 && !hasVersion) || (!arguments.empty() && arguments[0].startsWith('-'))) {
        std::fputs(kUsage, stderr);
        return kWrongUsage;
    }

    // A limit on the size of files shall fail the save, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    ConsoleHost host;
    Module module;
    if (!module.Load()) return kModuleFailed;
    if (arguments.empty()) return RunSample(host, module) ? kSuccess : kModuleFailed;
    const OdDbDatabasePtr drawing = module.Read(arguments[0]);
    // The file is written only if one was asked for and the input was read.
    if (!drawing || (hasVersion && !module.Write(drawing, arguments[1], version))) return kModuleFailed;
    if (hasVersion) std::printf("%s: written in version %d\n", qUtf8Printable(arguments[1]), version);
    return kSuccess;
} catch (...) {
    std::fputs("The drawing library raised an error.\n", stderr);
    return kModuleFailed;
}

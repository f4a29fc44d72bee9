// Times the save and the read of each workload at three sizes. The files stay in the current folder.
#include "Numberings.h"
#include "Workloads.h"

#include <VdKernelHost.h>
#include <ydfio.h>

#include <benchmark/benchmark.h>

namespace {

// Ignores the count, which it takes only to fit Workload::newDrawing; makers such as
// DrawingNumberedElsewhere need it to place their own objects above the entities.
OdDbDatabasePtr NewDrawing(CVdKernelHost& host, int /*count*/)
{
    return host.NewDrawing();
}

struct Workload {
    const char* name;
    void (*fill)(OdDbDatabase& drawing, int count);
    int size;
    // Runs before fill and with the same count. A fill that hands out its own handles relies on
    // its maker: MixedWithGaps numbers entities from 0x1000 on, and DrawingNumberedElsewhere keeps
    // the drawing's own objects above them.
    OdDbDatabasePtr (*newDrawing)(CVdKernelHost& host, int count) = NewDrawing;
};

constexpr Workload kWorkloads[] = {
    {"mixed", MixedOn100Layers, 1000000},
    {"mixed-with-gaps", MixedWithGaps, 1000000, DrawingNumberedElsewhere},
    {"mixed-out-of-order", MixedOutOfOrder, 1000000, DrawingNumberedElsewhere},
    {"mixed-on-taken-handles", MixedOnTakenHandles, 1000000, DrawingNumberedElsewhere},
    {"mixed-numbered-elsewhere", MixedNumberedElsewhere, 1000000, DrawingNumberedElsewhere},
    {"mixed-on-10000-layers", MixedOn10000Layers, 1000000},
    {"named-records", NamedRecords, 30000},
    {"blocks", BlocksWithInserts, 30000},
    {"dimensions", DimensionsWithBlocks, 30000},
    {"extension-dictionaries", ExtensionDictionaries, 100000},
    {"hatches", Hatches, 20000},
    {"hatches-sharing-a-boundary", AsRead, 20000, HatchesSharingABoundary},
    {"dictionary", OneDictionary, 100000},
    {"polyline", OnePolyline, 1000000},
    {"lightweight-polyline", OneLightweightPolyline, 1000000},
    // Numberings that a file may choose, beside the same count of lines numbered one after the other.
    {"lines", Lines, 200000},
    {"lines-flooding-the-map", LinesFloodingTheMap, 200000},
    {"lines-flooding-the-pages", LinesFloodingThePages, 200000},
    {"lines-below-a-far-line", LinesBelowAFarLine, 200000},
    {"lines-below-the-tables", LinesBelowTheTables, 200000, DrawingWithTablesFarAbove},
    {"lines-lengthening-the-list", LinesLengtheningTheList, 200000},
    {"lines-at-random-handles", LinesAtRandomHandles, 200000},
};

// One file for each workload and size, such as mixed-100000.ydf. The save and the read of a
// workload share it, and each iteration of the save writes it anew.
QString PathOf(const Workload& workload, const benchmark::State& state)
{
    return QStringLiteral("%1-%2.ydf").arg(workload.name).arg(state.range(0));
}

OdDbDatabasePtr DrawingOf(CVdKernelHost& host, const Workload& workload, const benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    OdDbDatabasePtr drawing = workload.newDrawing(host, count);
    workload.fill(*drawing, count);
    return drawing;
}

void Write(OdDbDatabasePtr drawing, const QString& path)
{
    if (!YDFIO_WRITEYDFFILE(drawing, path.utf16(), CVdFileData::kVersion14))
        throw std::runtime_error("The save failed");
}

void Save(benchmark::State& state, const Workload& workload)
{
    // Declared before the drawing, so that it outlives it.
    CVdKernelHost host;
    const OdDbDatabasePtr drawing = DrawingOf(host, workload, state);
    for ([[maybe_unused]] const auto iteration : state) Write(drawing, PathOf(workload, state));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// With the release of the drawing.
void Read(benchmark::State& state, const Workload& workload)
{
    CVdKernelHost host;
    const QString path = PathOf(workload, state);
    // Writes its own file first, so a read runs without the save of the same workload. The drawing
    // has no name here, so this function holds none while the reads are timed.
    Write(DrawingOf(host, workload, state), path);
    for ([[maybe_unused]] const auto iteration : state) {
        CVdFileData::YdfVersion version{};
        // The drawing read is a temporary that goes at the end of the condition, within the timed
        // iteration.
        if (!YDFIO_READYDFFILE(path.utf16(), version)) throw std::runtime_error("The read failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

// With --small before the options of Google Benchmark, everything is a hundredth of its size.
int main(int argc, char** argv)
{
    // Looked at before Initialize, which takes its own options out of argv and moves the rest up.
    const bool isSmall = argc > 1 && std::string_view(argv[1]) == "--small";
    benchmark::Initialize(&argc, argv);
    for (const Workload& workload : kWorkloads) {
        // A size of 1000000 becomes 10000, which then runs at 1000, 5000 and 10000.
        const int size = isSmall ? workload.size / 100 : workload.size;
        for (const auto& [verb, action] : {std::pair("save/", &Save), std::pair("read/", &Read)}) {
            // Real time counts the waits for the disk, which processor time leaves out.
            benchmark::RegisterBenchmark((verb + std::string(workload.name)).c_str(), action, workload)
                ->Arg(size / 10)
                ->Arg(size / 2)
                ->Arg(size)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    // The result counts the benchmarks that matched the filter, so a filter that matches none ends
    // in exit code 1.
    return benchmark::RunSpecifiedBenchmarks() > 0 ? 0 : 1;
}

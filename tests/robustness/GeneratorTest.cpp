#include "support/AllowedLosses.h"
#include "support/DrawingDescription.h"
#include "support/DrawingGenerator.h"
#include "support/DrawingTest.h"

#include <Seeds.h>

#include <dlfcn.h>

#include <map>
#include <set>

namespace {

// The drawings of the seeds with nothing withheld, each as it is, as it would be with values at the edges, and from
// its bytes in reverse.
std::vector<OdSmartPtr<CVdDatabase>> GeneratedDrawings(RecordingHost& host)
{
    std::vector<OdSmartPtr<CVdDatabase>> drawings;
    for (const auto& [name, seed] : GeneratorSeeds()) {
        std::string bytes = seed.str().substr(1);
        for (const bool isReversed : {false, true}) {
            if (isReversed) std::ranges::reverse(bytes);
            for (const char plan : {1, 3}) {
                bytes[0] = plan;
                drawings.push_back(host.NewDrawing());
                GenerateDrawing(*drawings.back(), bytes, 0);
            }
        }
    }
    return drawings;
}

// The file of the library that defines the object.
std::string LibraryOf(const void* object)
{
    Dl_info info{};
    return dladdr(object, &info) != 0 && info.dli_fname ? info.dli_fname : "";
}

// The classes of the drawing library that a drawing can hold: those that it gives a name in files. Those that the tests
// define for themselves are not among them.
std::vector<const OdRxClass*> ClassesOfDrawings()
{
    const std::string library = LibraryOf(OdDbObject::desc());
    std::vector<const OdRxClass*> classes;
    for (const OdRxClass* objectClass : *odrxClassDictionary()) {
        if (objectClass->isDerivedFrom(OdDbObject::desc()) && !objectClass->dxfName().isEmpty() &&
            LibraryOf(objectClass) == library)
            classes.push_back(objectClass);
    }
    return classes;
}

std::string NameOf(const OdRxClass* objectClass)
{
    return CVdString(objectClass->name()).toQString().toStdString();
}

using GeneratorTest = DrawingTest;

TEST_F(GeneratorTest, TheSeedsMakeEveryClassOfThePlatform)
{
    // Every block makes its own.
    std::set<std::string> made{NameOf(OdDbBlockBegin::desc())};
    for (const auto& generated : GeneratedDrawings(host)) {
        const DrawingDescription description(*generated);
        for (const auto& [place, object] : description.Objects()) made.insert(object.className);
    }
    std::vector<std::string> missing;
    for (const OdRxClass* objectClass : ClassesOfDrawings()) {
        if (!made.contains(NameOf(objectClass))) missing.push_back(NameOf(objectClass));
    }
    EXPECT_THAT(missing, IsEmpty());
}

// The checklist: each property that a class lists takes another value than a new object's in some drawing of the
// seeds, on an object of the class or of one derived from it.
TEST_F(GeneratorTest, TheSeedsSetEveryPropertyThatAClassLists)
{
    // What an object of each class has on entering a drawing, as the comparison describes it.
    const auto fresh = host.NewDrawing();
    const OdDbObjectId freshObjects = fresh->getNamedDictionaryId(L"FRESH", true);
    std::map<std::string, const OdRxClass*> classes;
    for (const OdRxClass* objectClass : ClassesOfDrawings()) {
        classes.emplace(NameOf(objectClass), objectClass);
        // The comparison does not describe the begin of a block, which the block makes for itself.
        if (objectClass == OdDbBlockBegin::desc()) continue;
        if (const OdDbObjectPtr object = objectClass->create(); object)
            AddEntry(freshObjects, objectClass->name(), object);
    }
    std::map<std::string, DescribedObject> defaults;
    const DrawingDescription described(*fresh);
    for (const auto& [place, object] : described.Objects())
        if (place.starts_with("Dictionary \"FRESH\" ")) defaults.emplace(object.className, object);

    std::map<std::string, std::set<std::string>> set; // By class, of objects of that class or a derived one.
    for (const auto& generated : GeneratedDrawings(host)) {
        const DrawingDescription description(*generated);
        for (const auto& [place, object] : description.Objects()) {
            const auto found = defaults.find(object.className);
            if (found == defaults.end()) continue;
            for (const auto& [property, values] : object.properties) {
                const auto initial = found->second.properties.find(property);
                if (initial != found->second.properties.end() && initial->second == values) continue;
                for (const auto& [baseName, base] : classes)
                    if (classes.at(object.className)->isDerivedFrom(base)) set[baseName].insert(property);
            }
        }
    }
    std::vector<std::string> unset;
    for (const auto& [className, object] : defaults) {
        for (const auto& [property, values] : object.properties) {
            // What the description adds to the listed properties: places, extended data and links.
            if (property == "order" || property.starts_with("xdata ") || property == "reactors" ||
                property == "owner" || property == "entries")
                continue;
            if (!set[className].contains(property)) unset.push_back(className + ' ' + property);
        }
    }
    EXPECT_THAT(unset, IsEmpty());
}

TEST_F(GeneratorTest, TheSameBytesGiveTheSameDrawing)
{
    const auto seeds = GeneratorSeeds();
    const std::string_view bytes = std::string_view(seeds.begin()->second.str()).substr(1);
    const auto other = host.NewDrawing();
    GenerateDrawing(*drawing, bytes);
    GenerateDrawing(*other, bytes);
    const int versions[] = {14};
    EXPECT_THAT(UnexplainedDifferences(DrawingDescription(*drawing), DrawingDescription(*other), versions, {}),
                IsEmpty());
    EXPECT_GT(DrawingDescription(*drawing).Objects().size(), 100U);
}

class GeneratedRoundTripTest : public DrawingTest, public testing::WithParamInterface<int> {};

// Each seed, saved in the version and read, loses only what the version cannot keep, and its copy is a fixed point.
TEST_P(GeneratedRoundTripTest, EachSeedPassesThePropertyOfTheFuzzer)
{
    FuzzHost fuzzHost;
    // The two lowest bits of the first byte choose the version.
    const std::map<int, char> kVersionBits = {{14, 0}, {11, 1}, {9, 2}};
    const auto seeds = GeneratorSeeds();
    for (auto [name, seed] : seeds) {
        std::string bytes = seed.str();
        bytes[0] = static_cast<char>((bytes[0] & ~3) | kVersionBits.at(GetParam()));
        EXPECT_EQ(fuzzHost.CheckGenerated(Bytes(bytes)), "") << name;
    }
    // Those whose save says nothing are compared with their copies: half of the seeds make no more than that.
    EXPECT_GE(fuzzHost.comparedCopies, seeds.size() / 2);
}

INSTANTIATE_TEST_SUITE_P(, GeneratedRoundTripTest, testing::ValuesIn(kWrittenVersions),
                         [](const auto& info) { return "in_" + std::to_string(info.param); });

} // namespace

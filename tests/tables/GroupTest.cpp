/*
 * Checks the group section, which ends the file: a tag of 15 bytes, a count, and for every group
 * its name, flags, description and the handles of its members. Saved files are compared with bytes
 * spelled out here, and files put together by hand are loaded to see which members are found.
 * Members are stored by handle, so a group comes back whole only if the reader knows which entity
 * each handle of the file became.
 */
#include "support/DrawingTest.h"

#include <SampleDrawing.h>
#include <database/OdDbObjects.h>

using GroupTest = DrawingTest;

TEST_F(GroupTest, GroupsEndTheFileWithTheirMembersInOrder)
{
    const auto first = Add<OdDbLine>(), erased = Add<OdDbLine>(), last = Add<OdDbLine>();
    const auto pair = AddEntry<OdDbGroup>(drawing->getGroupDictionaryId(), L"Pair");
    pair->setDescription(L"Two lines");
    for (const auto& line : {last, erased, first}) pair->append(line->objectId());
    erased->erase();
    const auto anonymous = AddEntry<OdDbGroup>(drawing->getGroupDictionaryId(), L"*A1");
    anonymous->setAnonymous();
    anonymous->setSelectable(false);

    // Flag 1 stands for an anonymous group and 2 for a selectable one. The groups follow in the
    // order of their names, "*A1" before "Pair", and the erased line is not counted.
    Bytes section = GroupTag().u32(2).text("*A1").u16(1).text("").u32(0);
    section.text("Pair").u16(2).text("Two lines").u32(2).u64(last->getDbHandle(), first->getDbHandle());
    for (const int version : kWrittenVersions) {
        const Bytes file = Save(version);
        EXPECT_EQ(file.slice(file.size() - section.size()), section);

        const auto copy = Load(file);
        const auto stateOf = [&](const wchar_t* name) {
            const auto group = Named<OdDbGroup>(copy->getGroupDictionaryId(), name);
            return std::tuple(group->description(), group->isAnonymous(), group->isSelectable(), group->memberIds());
        };
        // Model space has the lines in the order in which they were added, while the group has the
        // last one first.
        const OdDbObjectIdArray lines = EntitiesOf(copy->getModelSpaceId());
        EXPECT_EQ(stateOf(L"Pair"),
                  std::tuple(OdString(L"Two lines"), false, true, OdDbObjectIdArray{lines.at(1), lines.at(0)}));
        EXPECT_EQ(stateOf(L"*A1"), std::tuple(OdString(), true, false, OdDbObjectIdArray()));
    }
}

TEST_F(GroupTest, EntitiesThatTravelInAnotherFormStayMembers)
{
    AddSample(*drawing);
    const auto group = AddEntry<OdDbGroup>(drawing->getGroupDictionaryId(), L"All");
    for (const OdDbObjectId id : EntitiesOf(drawing->getModelSpaceId())) group->append(id);
    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        const auto copy = RoundTrip(version);
        EXPECT_EQ(Named<OdDbGroup>(copy->getGroupDictionaryId(), L"All")->memberIds(),
                  EntitiesOf(copy->getModelSpaceId()));
    }
}

TEST_F(GroupTest, AMemberIsFoundByTheHandleThatItHadInTheFile)
{
    for (const int version : {3, 8, 14}) {
        // The handles 1 and 2 belong to tables of the new drawing.
        FileImage file = FileWith({Line(1), Line(0x100)}, version);
        // Two of the five members remain. Nothing has handle 0 or 0x200, and 2 is no entity of the
        // file; the line with handle 1 gets another handle but is still found by its old one.
        file.groups = GroupTag().u32(1).text("G").u16(2).text("").u32(5).u64(1, 0, 2, 0x200, 0x100);
        const auto copy = Load(file);
        EXPECT_THAT(host.TakeMessages(), ElementsAre(HasSubstr("handle 1 had to be reset")));
        EXPECT_EQ(Named<OdDbGroup>(copy->getGroupDictionaryId(), L"G")->memberIds(),
                  EntitiesOf(copy->getModelSpaceId()));
    }
}

TEST_F(GroupTest, GroupsAreReadOnlyBehindTheirTagAndFromVersion3)
{
    const Bytes groups = Bytes().u32(1).text("G").u16(2).text("").u32(0);
    const auto namesIn = [&](int version, const Bytes& end) {
        FileImage file = EmptyFile(version);
        // A FileImage starts with a tag and a count of 0 here, which have to go so that the given
        // end takes their place.
        file.groups = {};
        return NamesIn(Load(file.Assemble().add(end))->getGroupDictionaryId());
    };
    // The first seven characters decide, and their case counts: "GroupDi?" passes and "GroupDIc"
    // does not.
    EXPECT_THAT(namesIn(14, Padded("GroupDi?", 15).add(groups)), ElementsAre(L"G"));
    EXPECT_THAT(namesIn(14, Padded("GroupDIc", 15).add(groups)), IsEmpty());
    EXPECT_THAT(namesIn(14, Bytes()), IsEmpty());
    EXPECT_THAT(namesIn(2, GroupTag().add(groups)), IsEmpty());
}

TEST_F(GroupTest, MoreMembersThanTheFileCanHoldFailTheRead)
{
    FileImage file = EmptyFile();
    file.groups = GroupTag().u32(1).text("G").u16(2).text("").u32(0xFFFFFFFF).u64(0x100);
    ExpectUnreadable(file);
}

TEST_F(GroupTest, WhatIsNoGroupInTheirDictionaryTravelsWithTheNamedObjects)
{
    AddEntry<OdDbGroup>(drawing->getGroupDictionaryId(), L"G");
    AddEntry<OdDbXrecord>(drawing->getGroupDictionaryId(), L"Notes");

    const Bytes groups = GroupTag().u32(1).text("G").u16(2).text("").u32(0);
    auto copy = drawing;
    // The second round saves what the first one loaded, so whatever is lost or doubled on the way
    // would show.
    for (int generation = 0; generation < 2; ++generation) {
        const Bytes file = Save(copy);
        EXPECT_EQ(file.slice(file.size() - groups.size()), groups);
        copy = Load(file);
        EXPECT_THAT(NamesIn(copy->getGroupDictionaryId()), ElementsAre(L"G", L"Notes"));
        EXPECT_TRUE(IdNamed(copy->getGroupDictionaryId(), L"Notes").openIf<OdDbXrecord>());
    }
}

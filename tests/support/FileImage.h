// A whole file as its sections: to take a written one apart, and to put one of any version together by hand.
#pragma once

#include "support/Bytes.h"

#include <initializer_list>

// A 32-bit count and the records.
Bytes Counted(std::initializer_list<Bytes> records);

struct FileImage {
    // Takes apart a file that the module wrote. What has no offset of its own stays with the section before it:
    // dimStyles runs up to the blocks, entities to the end of the file, and the five members in between are empty.
    static FileImage Of(const Bytes& file);

    // The section of text styles with nothing but "Standard".
    static Bytes StandardTextStyle(int version);

    // With the markers, offsets and sections that the version has.
    Bytes Assemble() const;

    int version = 14;
    Bytes information = Bytes().zeros(248);
    Bytes variables;
    Bytes viewports = Counted({}), linetypes = Counted({}), layers = Counted({}), textStyles = Counted({}),
          views = Counted({}), ucss = Counted({}), regApps = Counted({}), dimStyles = Counted({});
    Bytes mlineStyles = Counted({}), listsAfterMLineStyles = Bytes().zeros(8);
    Bytes layouts = Counted({}), listsAfterLayouts = Bytes().zeros(20);
    Bytes blocks = Counted({}), entities = Counted({});
    Bytes groups = Bytes("GroupDic").zeros(7).u32(0);
};

// Where the handle seed lies in a variables section that the module wrote.
std::size_t HandleSeedOffset(const Bytes& variables);
// Sets the offset of each section whose marker is found.
void PointOffsetsAtMarkers(Bytes& file);

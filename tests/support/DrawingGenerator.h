// Drawings made from a string of bytes through the calls that a host makes: every class of the platform with each
// property that it lists, values where faults live, and the structures that tie objects together. The same bytes give
// the same drawing, so a drawing that a file does not keep can be kept as its bytes and made again.
#pragma once

#include <database/OdDbDatabase.h>

#include <cstdint>
#include <string_view>

// Hands out the choices of the generator. Once its bytes have run out, every choice is the first one.
class ChoiceSource {
public:
    explicit ChoiceSource(std::string_view bytes) : m_bytes(bytes) {}

    bool IsDry() const { return m_next >= m_bytes.size(); }
    // From 0 to count - 1; count is at least 1.
    unsigned Below(unsigned count);
    bool Coin() { return Below(2) == 1; }
    template <class T, std::size_t N> const T& Among(const T (&values)[N])
    {
        return values[Below(static_cast<unsigned>(N))];
    }

private:
    std::string_view m_bytes;
    std::size_t m_next = 0;
};

// Choices that the generator can leave out. Each makes a drawing that a save and a read do not keep yet as the table
// of allowed losses says: until that is mended or tabled, the tests and the fuzz target leave it out, so that what
// they find is new. The checklist of classes and properties holds with nothing left out.
enum Withheld : std::uint64_t {
    // Leaves out a vertex's own layer, linetype, colour and the rest, which its polyline's replace.
    kVertexProperties = std::uint64_t{1} << 0,
    // Leaves out a viewport entity's number.
    kViewportNumber = std::uint64_t{1} << 1,
    // Leaves out a wipeout's display options.
    kWipeoutDisplay = std::uint64_t{1} << 2,
    // Leaves out a linetype scaled to fit.
    kScaledToFit = std::uint64_t{1} << 3,
    // Leaves out a viewport record's target, centre, corners, height and width.
    kViewportRecordView = std::uint64_t{1} << 4,
    // Leaves out the annotation offset of a leader without an annotation.
    kLonelyAnnotationOffset = std::uint64_t{1} << 5,
    // Leaves out the reactors by which an image definition knows its images.
    kImageReactors = std::uint64_t{1} << 6,
    // Leaves out the pixel size of a hatch without a derived loop.
    kHatchPixelSize = std::uint64_t{1} << 7,
    // Leaves out a text style without a name, or with a big font or a typeface.
    kTextStyleNames = std::uint64_t{1} << 8,
    // Leaves out a text style's last height that is not above 0.
    kPriorSize = std::uint64_t{1} << 9,
    // Leaves out angles of a full turn and more, and below 0, but those of block references.
    kRotations = std::uint64_t{1} << 10,
    // Leaves out extended data and extension dictionaries of layouts, groups and multiline styles.
    kOwnAttachments = std::uint64_t{1} << 11,
    // Leaves out records of other tables than layers, linetypes and text styles named "X|name".
    kOtherDependents = std::uint64_t{1} << 12,
    // Leaves out a model layout of another name than "Model".
    kModelLayoutName = std::uint64_t{1} << 13,
    // Leaves out surface meshes, and their vertices of other kinds than plain ones.
    kMeshKinds = std::uint64_t{1} << 14,
    // Leaves out a wipeout with an image definition.
    kWipeoutDefinition = std::uint64_t{1} << 15,
    // Leaves out an object or an entity listed in one more dictionary.
    kListedTwice = std::uint64_t{1} << 16,
    // Leaves out references to the entities of an external reference's block.
    kExternalEntities = std::uint64_t{1} << 17,
    // Leaves out references to what the extension dictionary of a table record holds.
    kRecordAttachments = std::uint64_t{1} << 18,
    // Leaves out references to what an extension dictionary holds, which the reader renumbers.
    kRenumberedTargets = std::uint64_t{1} << 19,
    // Leaves out normals other than the z axis.
    kTiltedNormals = std::uint64_t{1} << 20,
    // Leaves out binary chunks of extended data that hold no bytes.
    kEmptyChunks = std::uint64_t{1} << 21,
    // Leaves out heights of texts that are not above 0.
    kLowHeights = std::uint64_t{1} << 22,
    // Leaves out viewport records that share a name.
    kSharedViewportNames = std::uint64_t{1} << 23,
    // Leaves out dashes with text styles other than the standard one.
    kDashStyles = std::uint64_t{1} << 24,
    // Leaves out references to text styles and linetypes of an external reference.
    kDependentReferences = std::uint64_t{1} << 25,
    // Leaves out hatch loops associated with entities.
    kAssociations = std::uint64_t{1} << 26,
    // Leaves out records of an external reference that are not resolved.
    kDependentResolution = std::uint64_t{1} << 27,
    // Leaves out texts with columns but no heights of them.
    kColumnHeights = std::uint64_t{1} << 28,
    // Leaves out arrays of block references of one row and one column.
    kSingleArrays = std::uint64_t{1} << 29,
    // Leaves out doubles that are no number, infinite or below the normal ones, and erased objects.
    kEdgeValues = std::uint64_t{1} << 30,
    // Leaves out linetypes of more dashes than version 9 keeps.
    kManyDashes = std::uint64_t{1} << 31,
    // Leaves out references to multiline styles.
    kStyleReferences = std::uint64_t{1} << 32,
    // Leaves out anonymous blocks other than those of dimensions.
    kAnonymousBlocks = std::uint64_t{1} << 33,
    // Leaves out texts aligned, fitted or in the middle, and texts at their left but not at their baseline.
    kTextAlignment = std::uint64_t{1} << 34,
    // Leaves out images in model space, whose save makes a block of their frame.
    kFrameBlocks = std::uint64_t{1} << 35,
    // Leaves out polyline loops of hatches whose bulges are all 0.
    kZeroBulges = std::uint64_t{1} << 36,
};
constexpr std::uint64_t kAwaitingMends =
    ((std::uint64_t{1} << 37) - 1) &
    ~(kViewportRecordView | kViewportNumber | kWipeoutDisplay | kScaledToFit | kManyDashes | kLonelyAnnotationOffset |
      kOwnAttachments | kModelLayoutName | kOtherDependents | kListedTwice | kVertexProperties | kLowHeights |
      kPriorSize | kEmptyChunks | kZeroBulges | kTextAlignment | kSharedViewportNames | kSingleArrays |
      kHatchPixelSize | kColumnHeights | kImageReactors | kWipeoutDefinition | kFrameBlocks | kAssociations |
      kAnonymousBlocks | kRotations | kTiltedNormals | kMeshKinds | kRecordAttachments | kRenumberedTargets |
      kTextStyleNames | kDashStyles | kExternalEntities | kDependentReferences | kDependentResolution |
      kStyleReferences | kEdgeValues);
// Entities of sheets beyond that of paper space, which versions 9 and 11 report and leave out: a drawing without them
// saves in those versions without a word, and so is compared with its copy. The sheets are still made.
constexpr std::uint64_t kOtherSheets = std::uint64_t{1} << 37;

// The first choice says whether the drawing begins with one of each family of objects, and whether it may hold what a
// save reports; then each choice of a family adds some, for as long as the bytes last. A call that a host may see
// refused, such as one with a name that is taken, leaves what it has made, and the generator goes on.
void GenerateDrawing(OdDbDatabase& drawing, std::string_view bytes, std::uint64_t withheld = kAwaitingMends);

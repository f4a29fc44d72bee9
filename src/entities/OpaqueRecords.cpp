// 3D solids, bodies, regions and OLE frames: a short head, and bytes that only the drawing library looks at.
#include "entities/DbEntity.h"
#include "objects/MemoryBuf.h"

#include <entities/OdDbOpaqueEntities.h>

#include <bit>

namespace {

// Used for each modeler record that is written, whatever the version of the file.
constexpr int kModelerDataVersion = 700;
constexpr int kVersionWithLongerModelerHead = 12;
// Of an OLE block, before the data of its item.
constexpr OdUInt32 kOleBlockHeadSize = 106;

// Equal, or the same bits: a corner whose coordinate is no number is still the one that the head holds.
bool IsSameCorner(const OdGePoint3d& one, const OdGePoint3d& other)
{
    // The comparison by value lets 0.0 equal -0.0, whose bits differ; the comparison of bits lets
    // a NaN equal its own copy, which == would deny.
    const auto isSame = [](double a, double b) {
        return a == b || std::bit_cast<OdUInt64>(a) == std::bit_cast<OdUInt64>(b);
    };
    return isSame(one.x, other.x) && isSame(one.y, other.y) && isSame(one.z, other.z);
}

// Gives the number of data bytes that follow the head: dataSize when writing, the stored count
// when reading, where the argument has no effect.
template <class Io> OdUInt32 TransferModelerHead(Io io, std::size_t dataSize)
{
    // The size stands after 50 bytes in this one version and after 26 in others. Without the test
    // the reader would take the size from the wrong place.
    if (io.Version() == kVersionWithLongerModelerHead) io.Reserved(24);
    io.Reserved(26);
    const auto size = io.template Count<OdUInt32>(dataSize);
    io.Fixed(OdUInt32{1});
    return size;
}

// The fields from unknown1 to isInModelSpace are the head of the block: 1 + 1 bytes, 96 for four
// corners of three doubles, 2 + 2, and 4, which makes the 106 of kOleBlockHeadSize. A change to
// one of them has to change that constant too.
struct OleRecordData {
    std::string userType;
    OdGePoint3d lowerLeft, upperRight;
    OdUInt32 blockSize = 0;
    OdUInt8 unknown1 = 0, unknown2 = 0;
    OdRectangle3d corners;
    OdUInt16 himetricWidth = 0, himetricHeight = 0;
    OdUInt32 isInModelSpace = 0;
};

// Up to the data of the item.
template <class Io> void Transfer(Io io, OleRecordData& data)
{
    const bool hasUserType = io.Announce(data.userType);
    io(data.lowerLeft, data.lowerLeft, data.upperRight); // Stored twice; readers keep the second copy.
    io.Fixed(OdUInt16{2});
    io(data.blockSize);
    io.Fixed(OdUInt32{1});
    if (hasUserType) io.Text(data.userType);
    // The reader subtracts the head size from this unsigned number: a block size of 100 would wrap
    // round to 4294967290 bytes. Exactly 106 passes, and means an item without data.
    if (data.blockSize < kOleBlockHeadSize) throw CVdDamagedFile();
    io(data.unknown1, data.unknown2, data.corners, data.himetricWidth, data.himetricHeight, data.isInModelSpace);
}

} // namespace

bool CVdDbEntity::WriteModelerRecord(EntityRecordType type, const OdDbModelerEntity& entity)
{
    // The data goes to memory first, because the head that precedes it in the file states its
    // length.
    OdRxObjectImpl<CODAMemoryBuf> stream;
    entity.acisOut(&stream, kModelerDataVersion);
    WriteHead(type, kNoExtrusion);
    TransferModelerHead(Writer(), stream.length());
    Writer().Bytes(stream.Data());
    return true;
}

bool CVdDbEntity::ReadModelerRecord(OdDbModelerEntity& entity)
{
    OdRxObjectImpl<CODAMemoryBuf> stream;
    // The head is read while the argument is evaluated, so the file stands at the first data byte
    // when fromFile starts.
    stream.fromFile(TransferModelerHead(Reader(), 0), m_file);
    entity.acisIn(&stream);
    return true;
}

bool CVdDbEntity::Export3dSolid(const OdDb3dSolid& solid)
{
    return WriteModelerRecord(k3dSolidRecord, solid);
}

bool CVdDbEntity::ExportBody(const OdDbBody& body)
{
    return WriteModelerRecord(kBodyRecord, body);
}

bool CVdDbEntity::ExportRegion(const OdDbRegion& region)
{
    return WriteModelerRecord(kRegionRecord, region);
}

bool CVdDbEntity::Read3dSolid()
{
    return ReadModelerRecord(AttachNew<OdDb3dSolid>());
}

bool CVdDbEntity::ReadBody()
{
    return ReadModelerRecord(AttachNew<OdDbBody>());
}

bool CVdDbEntity::ReadRegion()
{
    return ReadModelerRecord(AttachNew<OdDbRegion>());
}

bool CVdDbEntity::ExportOle2Frame(const OdDbOle2Frame& frame)
{
    OdRxObjectImpl<CODAMemoryBuf> stream;
    frame.itemHandler().save(stream);
    // The block size counts the block's own head as well as the item: 1000 bytes of item data give
    // 1106.
    OleRecordData data{.userType = ToString(frame.getUserType()),
                       .lowerLeft = frame.position().lowLeft,
                       .upperRight = frame.position().upRight,
                       .blockSize = CVdRecordWriter::Narrow<OdUInt32>(kOleBlockHeadSize + stream.length()),
                       .unknown1 = frame.unhandled_unknown1(),
                       .unknown2 = frame.unhandled_unknown2(),
                       .corners = frame.position(),
                       .himetricWidth = frame.unhandled_himetricWidth(),
                       .himetricHeight = frame.unhandled_himetricHeight(),
                       .isInModelSpace = frame.ownerId() == Database().getModelSpaceId()};
    WriteHead(kOleFrameRecord, OdGeVector3d::kZAxis);
    Transfer(Writer(), data);
    Writer().Bytes(stream.Data());
    return true;
}

bool CVdDbEntity::ReadOle2Frame()
{
    // The head is read before the frame is created, so a block size that is too small throws
    // before an entity is attached.
    OleRecordData data;
    Transfer(Reader(), data);
    OdRxObjectImpl<CODAMemoryBuf> stream;
    stream.fromFile(data.blockSize - kOleBlockHeadSize, m_file);

    auto& frame = AttachNew<OdDbOle2Frame>();
    const OdGePoint3d& low = data.lowerLeft;
    const OdGePoint3d& high = data.upperRight;
    // The block holds all four corners, turned or not. Where they are not those of the head, the head's two count, as
    // the corners of an upright rectangle.
    const bool isSameFrame = IsSameCorner(data.corners.lowLeft, low) && IsSameCorner(data.corners.upRight, high);
    // A head with the corners (0, 0, 0) and (4, 2, 0) gives (0, 2, 0) as the upper left and (4, 0,
    // 0) as the lower right corner. The two corners made up here lie at z = 0, while those of the
    // head keep their own z.
    frame.setPosition(isSameFrame ? data.corners
                                  : OdRectangle3d{.upLeft = {low.x, high.y, 0},
                                                  .upRight = high,
                                                  .lowRight = {high.x, low.y, 0},
                                                  .lowLeft = low});
    frame.setUserType(ToWide(data.userType));
    frame.getItemHandler().load(stream);
    frame.unhandled_setUnknown(0, data.unknown1, data.unknown2);
    frame.unhandled_setHimetricSize(data.himetricWidth, data.himetricHeight);
    return true;
}

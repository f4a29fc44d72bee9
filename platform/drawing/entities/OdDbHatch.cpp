/*
 * Stores hatches and translates them to and from an older form for saving. decomposeForSave writes
 * the properties as a flat list of extended data items and turns the loops into curves in a block;
 * composeFrom reads the items back and does not look at the curves. Both walk the same property
 * list in the same order, and the items carry no property names, so that order is the format. The
 * writer and the reader must therefore change together.
 */
#include "entities/OdDbHatch.h"

#include "database/OdDbBlockTable.h"
#include "database/OdDbDatabase.h"
#include "database/OdDbFiling.h"
#include "entities/OdDbBlockReference.h"
#include "entities/OdDbPolyline.h"

OD_DB_DEFINE(OdDbHatch, "HATCH");

namespace {

const wchar_t* const kApplication = L"ACAD";
constexpr int kFirstVersionWithHatches = 21;

// The items that open the definition. The third tells it from what other programs put behind "HATCH".
OdTypedValues definitionHead()
{
    // Both directions build the head here, so what is written is also what is later looked for.
    // decomposeForSave closes the brace after the last property.
    return {{OdResBuf::kDxfRegAppName, kApplication},
            {OdResBuf::kDxfXdAsciiString, L"HATCH"},
            {OdResBuf::kDxfXdControlString, L"{"},
            {OdResBuf::kDxfXdAsciiString, OdDbHatch::desc()->name()}};
}

// Files a hatch's properties as items of extended data.
struct ItemWriter {
    // Narrower integers and bools go through here too, so each takes a whole 32-bit item; the
    // reader narrows them again.
    void wrInt32(OdInt32 value) { items.push_back({OdResBuf::kDxfXdInteger32, OdInt64{value}}); }
    void wrInt16(OdInt16 value) { wrInt32(value); }
    void wrInt8(OdInt8 value) { wrInt32(value); }
    void wrBool(bool value) { wrInt32(value ? 1 : 0); }
    void wrDouble(double value) { items.push_back({OdResBuf::kDxfXdReal, value}); }
    void wrString(const OdString& value) { items.push_back({OdResBuf::kDxfXdAsciiString, value}); }
    // Stored as a handle, which the reader resolves against its own database.
    void wrHardPointerId(OdDbObjectId id) { items.push_back({OdResBuf::kDxfXdHandle, id.getHandle()}); }
    void wrVector3d(const OdGeVector3d& value)
    {
        items.push_back({OdResBuf::kDxfXdXCoord, OdGePoint3d{value.x, value.y, value.z}});
    }
    // A 2D value is padded with z = 0 to fill a point item, and rdPoint2d drops the z again.
    void wrVector2d(const OdGeVector2d& value) { wrVector3d({value.x, value.y, 0}); }
    void wrPoint2d(const OdGePoint2d& value) { wrVector3d({value.x, value.y, 0}); }

    OdTypedValues items;
};

// Raises eInvalidResBuf for an item that is missing or of another kind.
struct ItemReader {
    OdInt32 rdInt32() { return take()->getInt32(); }
    OdInt16 rdInt16() { return take()->getInt16(); }
    OdInt8 rdInt8() { return take()->getInt8(); }
    bool rdBool() { return take()->getBool(); }
    double rdDouble() { return take()->getDouble(); }
    OdString rdString() { return take()->getString(); }
    OdDbObjectId rdHardPointerId() { return take()->getObjectId(database); }
    OdGeVector3d rdVector3d() { return take()->getPoint3d().asVector(); }
    OdGeVector2d rdVector2d() { return rdPoint2d() - OdGePoint2d(); }
    OdGePoint2d rdPoint2d()
    {
        const OdGeVector3d value = rdVector3d();
        return {value.x, value.y};
    }

    // Moves next forward and hands out the old item, which the returned pointer holds while its
    // value is read. After the last read next stands at whatever follows, and composeFrom relies
    // on that.
    OdResBufPtr take()
    {
        if (!next) throw OdError(eInvalidResBuf);
        return std::exchange(next, OdResBufPtr(next->next()));
    }

    OdResBufPtr next;
    const OdDbDatabase* database;
};

OdGePoint3d inPlane(const OdGePoint2d& point)
{
    // The block is drawn flat at z = 0; the normal and position of the reference put it into the
    // plane of the hatch.
    return {point.x, point.y, 0};
}

OdDbEntityPtr curveOf(const OdGeLineSeg2d& edge)
{
    const auto line = OdDbLine::createObject();
    line->setStartPoint(inPlane(edge.startPoint));
    line->setEndPoint(inPlane(edge.endPoint));
    return line;
}

OdDbEntityPtr curveOf(const OdGeCircArc2d& edge)
{
    const auto arc = OdDbArc::createObject();
    arc->setCenter(inPlane(edge.center));
    arc->setRadius(edge.radius);
    // The angles of a clockwise edge are measured the other way round. They are negated, and
    // swapped to keep the sweep counter-clockwise: 0 to 90 degrees clockwise becomes -90 to 0.
    arc->setStartAngle(edge.isClockWise ? -edge.endAngle : edge.startAngle);
    arc->setEndAngle(edge.isClockWise ? -edge.startAngle : edge.endAngle);
    return arc;
}

OdDbEntityPtr curveOf(const OdGeEllipArc2d& edge)
{
    const auto ellipse = OdDbEllipse::createObject();
    ellipse->setCenter(inPlane(edge.center));
    ellipse->setMajorAxis({edge.majorAxis.x, edge.majorAxis.y, 0});
    ellipse->setRadiusRatio(edge.radiusRatio);
    // Parameters are turned round like the angles of an arc. The normal stays at its default,
    // which fits the flat block.
    ellipse->setStartParam(edge.isClockWise ? -edge.endAngle : edge.startAngle);
    ellipse->setEndParam(edge.isClockWise ? -edge.startAngle : edge.endAngle);
    return ellipse;
}

OdDbEntityPtr curveOf(const OdGeSplineEnt2d& edge)
{
    // The control points are left empty here and filled in below in the same order, so that knots
    // and weights still match them.
    OdGeNurbCurve3d curve{{edge.degree, edge.knots, {}, edge.weights}};
    for (const OdGePoint2d& point : edge.controlPoints) curve.controlPoints.push_back(inPlane(point));
    const auto spline = OdDbSpline::createObject();
    spline->setNurbsData(std::move(curve));
    return spline;
}

void appendCurves(OdDbBlockTableRecord& block, const OdDbHatchLoop& loop)
{
    // The flag decides which half of the loop is used: without it the vertices are not looked at,
    // with it the edges are not.
    if ((loop.type & OdDbHatchLoop::kPolyline) == 0) {
        for (const OdGeEntity2d& edge : loop.edges)
            block.appendOdDbEntity(std::visit([](const auto& curve) { return curveOf(curve); }, edge).get());
        return;
    }
    const auto polyline = OdDbPolyline::createObject();
    // Both numVerts() calls run before the insertion, so vertex and bulge share an index. A loop
    // without bulges gives 0, a straight segment.
    for (const OdGePoint2d& vertex : loop.vertices)
        polyline->addVertexAt(polyline->numVerts(), vertex, loop.bulgeAt(polyline->numVerts()));
    polyline->setClosed((loop.type & OdDbHatchLoop::kNotClosed) == 0);
    block.appendOdDbEntity(polyline.get());
}

} // namespace

void OdDbHatch::setPattern(OdInt16 type, const OdString& name)
{
    assertWriteEnabled();
    m_patternType = type;
    m_patternName = name;
}

void OdDbHatch::appendLoop(OdDbHatchLoop loop)
{
    assertWriteEnabled();
    m_loops.push_back(std::move(loop));
}

void OdDbHatch::setAssocObjIdsAt(std::size_t loop, OdDbObjectIdArray ids)
{
    assertWriteEnabled();
    if (loop >= numLoops()) throw OdError(eInvalidIndex);
    m_loops[loop].assocObjIds = std::move(ids);
}

void OdDbHatch::appendSeedPoint(const OdGePoint2d& point)
{
    assertWriteEnabled();
    m_seedPoints.push_back(point);
}

OdDbObjectPtr OdDbHatch::decomposeForSave(int version, OdDbObjectId& replacementId, bool& exchangeXData)
{
    // Set before the first exit, so the caller finds defined values on every path, even when this
    // throws.
    replacementId = {};
    exchangeXData = false;
    if (!isDBRO()) throw OdError(eNoDatabase);
    if (version >= kFirstVersionWithHatches || m_loops.empty() || !database()->appServices()->decomposesHatches())
        return nullptr;

    // What the hatch itself has under the same application follows the definition.
    ItemWriter definition{definitionHead()};
    eachProperty([&](auto member, const char*) { OdDbFiling::out(definition, this->*member); });
    definition.items.push_back({OdResBuf::kDxfXdControlString, L"}"});
    if (const OdResBufPtr own = xData(kApplication)) {
        // own->next() steps over the application name, which the definition already has at its
        // head.
        for (OdTypedValue& item : OdResBuf::valuesOf(own->next())) definition.items.push_back(std::move(item));
    }

    const auto reference = OdDbBlockReference::createObject();
    // Comes before setXData, so that the definition, with the hatch's own items behind it, is what
    // ends up under kApplication.
    shareAttachmentsWith(*reference);
    try {
        // Tried before the block is made, so a definition that is too large leaves no unused block
        // in the database.
        reference->setXData(OdResBuf::newChain(definition.items));
    } catch (const OdError_XdataSizeExceeded&) {
        return nullptr;
    }
    const auto block = OdDbBlockTableRecord::createObject();
    block->setName(L"*X");
    for (const OdDbHatchLoop& loop : m_loops) appendCurves(*block, loop);
    reference->setBlockTableRecord(
        database()->getBlockTableId().safeOpenObject<OdDbBlockTable>(OdDb::kForWrite)->add(block.get()));
    reference->setPropertiesFrom(*this);
    reference->setNormal(m_normal);
    // Only the elevation is needed, as the curves keep their plane coordinates: with normal (0, 0,
    // 1) and elevation 5 the position is (0, 0, 5).
    reference->setPosition(OdGeMatrix3d::planeToWorld(m_normal) * OdGePoint3d{0, 0, m_elevation});
    return reference;
}

OdSmartPtr<OdDbHatch> OdDbHatch::composeFrom(const OdDbBlockReference& reference)
{
    const OdResBufPtr chain = reference.xData(kApplication);
    if (!chain) return nullptr;
    const OdTypedValues head = definitionHead();
    const OdTypedValues items = OdResBuf::valuesOf(chain);
    // The size check keeps std::equal inside items. The first item is left out, since the chain
    // was looked up by that application name.
    if (items.size() < head.size() || !std::equal(head.begin() + 1, head.end(), items.begin() + 1)) return nullptr;

    auto hatch = createObject();
    ItemReader definition{chain, reference.database()};
    try {
        for (std::size_t skipped = 0; skipped < head.size(); ++skipped) definition.take();
        eachProperty([&](auto member, const char*) { OdDbFiling::into(definition, hatch.get()->*member); });
        // A closing brace right after the last property shows that the reading kept in step with
        // the items.
        if (definition.rdString() != L"}") return nullptr;
    } catch (const OdError&) {
        return nullptr;
    }
    // Ids that read back as null are dropped, so a loop lists no missing boundary objects.
    for (OdDbHatchLoop& loop : hatch->m_loops) std::erase(loop.assocObjIds, OdDbObjectId::kNull);

    OdTypedValues own = OdResBuf::valuesOf(definition.next);
    // The head went with the definition, so the application name has to be put in front of what
    // remains.
    own.insert(own.begin(), head.front());
    // Copies the data of all applications, still with the definition; the next call then puts the
    // hatch's own items under kApplication. The other order would bring the definition back.
    hatch->setXData(reference.xData());
    hatch->setXData(OdResBuf::newChain(own));
    hatch->setPropertiesFrom(reference);
    return hatch;
}

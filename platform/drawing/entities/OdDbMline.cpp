/*
 * Keeps the vertices of a multiline and works out directions from neighbouring ones, wrapping
 * round the ends only when it is closed.
 */
#include "entities/OdDbMline.h"

#include "database/OdDbDatabase.h"
#include "database/OdDbFiling.h"

OD_DB_DEFINE(OdDbMline, "MLINE");

void OdDbMline::appendSeg(const OdGePoint3d& vertex)
{
    assertWriteEnabled();
    if (!m_vertices.empty()) m_vertices.back().parameters.clear();
    m_vertices.push_back({vertex, {}});
}

void OdDbMline::setParametersAt(std::size_t index, OdMLSegmentArray parameters)
{
    assertWriteEnabled();
    m_vertices.at(index).parameters = std::move(parameters);
}

OdGeVector3d OdDbMline::axisAt(std::size_t index) const
{
    if (index > 0 && index + 1 == numVertices() && !m_closedMline) --index;
    // On a closed path the last vertex leads to the first: with 4 vertices, index 3 gives vertex 0
    // minus vertex 3.
    return (vertexAt((index + 1) % numVertices()) - vertexAt(index)).normal();
}

OdGeVector3d OdDbMline::miterAt(std::size_t index) const
{
    const std::size_t before = index > 0 || m_closedMline ? (index + numVertices() - 1) % numVertices() : index;
    // Two unit axes add up to their bisector: (1, 0, 0) and (0, 1, 0) under normal (0, 0, 1) give
    // (-1, 1, 0), scaled to length one. At an open start both axes are the same.
    return m_normal.crossProduct(axisAt(before) + axisAt(index)).normal();
}

void OdDbMline::settleIn()
{
    Base::settleIn();
    if (m_style.isNull()) m_style = database()->get<OdDbObjectId>("CMLSTYLE");
}

// Draws a curve through the drawing library, and catches the polyline that comes of it.
#pragma once

#include <graphics/OdGiVectorizer.h>

class CODAWorldVectorizer : public OdStaticRxObject<OdGiBaseVectorizer> {
public:
    // The array holds the points of the last polyline drawn.
    explicit CODAWorldVectorizer(OdGePoint3dArray* points) : m_loops(points)
    {
        m_loops.setDrawContext(drawContext());
        output().setDestGeometry(m_loops);
    }

private:
    class Loops : public OdGiGeometrySimplifier {
    public:
        explicit Loops(OdGePoint3dArray* points) : m_points(points) {}

        void polylineProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* /*normal*/) override
        {
            polylineOut(count, points);
        }
        void polylineOut(OdInt32 count, const OdGePoint3d* points) override
        {
            m_points->assign(points, points + count);
        }

    private:
        OdGePoint3dArray* m_points;
    };

    Loops m_loops;
};

// Turns curves into polylines: a vectorizer lets a drawable describe itself to a geometry simplifier.
#pragma once

#include "geometry/OdGeCurves.h"
#include "runtime/OdRxObject.h"

// How finely curves are drawn.
struct OdGiDrawContext {
    int segmentsPerTurn = 64;
    int segmentsPerKnotSpan = 16;
    int maxSegments = 4096;
};

class OdGiGeometrySimplifier {
public:
    virtual ~OdGiGeometrySimplifier() = default;

    void setDrawContext(const OdGiDrawContext* context) { m_context = *context; }

    // Each hands points that lie on the curve to polylineProc.
    void ellipArcProc(const OdGeEllipArc3d& arc);
    void nurbsProc(const OdGeNurbCurve3d& curve);

    virtual void polylineProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal) = 0;
    virtual void polylineOut(OdInt32 count, const OdGePoint3d* points) = 0;

private:
    OdGiDrawContext m_context;
};

class OdGiDrawable : public OdRxObject {
public:
    virtual void worldDraw(OdGiGeometrySimplifier& /*geometry*/) const {}
};

class OdGiBaseVectorizer : public OdRxObject {
public:
    struct Output {
        void setDestGeometry(OdGiGeometrySimplifier& geometry) { destination = &geometry; }
        OdGiGeometrySimplifier* destination = nullptr;
    };

    Output& output() { return m_output; }
    const OdGiDrawContext* drawContext() const { return &m_context; }
    void draw(const OdGiDrawable* drawable) const
    {
        if (m_output.destination) drawable->worldDraw(*m_output.destination);
    }

private:
    Output m_output;
    OdGiDrawContext m_context;
};

// The host's extension of the drawing library.
#pragma once

#include <graphics/OdGiRasterImage.h>

class OdDbBlockReference;
class OdDbDatabase;
class OdDbHatch;
class OdDbPlotSettings;
class OdDbPlotSettingsValidator;

class CVdDbExtension {
public:
    virtual ~CVdDbExtension() = default;

    // Null when no image can be made.
    virtual OdSmartPtr<OdGiRasterImage> CreatePreviewImage(OdDbDatabase* database, int width, int height) = 0;
    virtual void SetPaperSize(OdDbPlotSettingsValidator* validator, OdDbPlotSettings* settings, double width,
                              double height) = 0;
    virtual void SetPaperMargins(OdDbPlotSettingsValidator* validator, OdDbPlotSettings* settings, double left,
                                 double top, double right, double bottom) = 0;
    // Null for a reference that does not stand for a hatch.
    virtual OdSmartPtr<OdDbHatch> CreateHatchFromBlkRef(const OdDbBlockReference* reference) = 0;
};

// Never null.
CVdDbExtension* GetVdDbExtension();

// A host with nothing but defaults: it shows nothing. An application derives from it and overrides what it can do.
#pragma once

#include <VdDatabase.h>
#include <VdDbExtension.h>
#include <VdSystemServices.h>

// While it lives, it is what GetVdSystemServices and GetVdDbExtension give. It must outlive its databases.
class CVdKernelHost : public CVdSystemServices,
                      public CVdUserInterface,
                      public CVdProgressMeter,
                      public CVdHostAppServices,
                      public CVdDbExtension {
public:
    CVdKernelHost();
    CVdKernelHost(const CVdKernelHost&) = delete;
    CVdKernelHost& operator=(const CVdKernelHost&) = delete;
    ~CVdKernelHost() override;

    // A new drawing with its default contents.
    OdSmartPtr<CVdDatabase> NewDrawing() { return createDatabase(true, OdDb::kEnglish); }

    void PrintMessage(const CVdString& /*text*/, int /*flags*/) override {}
    int ShowMessageBox(const CVdString& text, const CVdString& caption, unsigned flags) override;
    CVdUserInterface* GetUserInterface() override { return this; }
    CVdHostAppServices* GetHostAppServices() override { return this; }

    CVdProgressMeter* GetProgressMeter() override { return this; }
    void Start(const CVdString& /*text*/) override {}
    void SetPosition(double /*position*/) override {}
    void Stop() override {}

    OdDbDatabasePtr createDatabase(bool defaultContents, OdDb::MeasurementValue measurement) override;
    bool DialogsEnabled() const override { return false; }
    bool GuiAvailable() const override { return false; }
    OdInt16 PolylineConversionSetting() const override { return 0; }
    OdDbVariable GetSetting(std::string_view name) const override { return settings.get(name); }

    // A blank white page: nothing is rendered.
    OdSmartPtr<OdGiRasterImage> CreatePreviewImage(OdDbDatabase* database, int width, int height) override;
    void SetPaperSize(OdDbPlotSettingsValidator* validator, OdDbPlotSettings* plot, double width,
                      double height) override;
    void SetPaperMargins(OdDbPlotSettingsValidator* validator, OdDbPlotSettings* plot, double left, double top,
                         double right, double bottom) override;
    OdSmartPtr<OdDbHatch> CreateHatchFromBlkRef(const OdDbBlockReference* reference) override;

    OdDbVariables settings;

private:
    CVdKernelHost* m_previous;
};

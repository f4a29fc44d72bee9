/*
 * Keeps track of the current host and gives it plain default behaviour. Making a host puts it in
 * front of the one before, and destroying it brings that one back; GetVdSystemServices and
 * GetVdDbExtension hand out whichever is in front. New databases get a pointer to the host that
 * makes them, while audit messages go to the current host's PrintMessage.
 */
#include "VdKernelHost.h"

#include <database/OdDbLayout.h>
#include <database/OdDbSymbolTable.h>
#include <entities/OdDbHatch.h>

namespace {

CVdKernelHost* g_currentHost = nullptr;

CVdKernelHost& CurrentHost()
{
    if (!g_currentHost) {
        // Its constructor makes it the current host, so later calls find it through g_currentHost,
        // and a host made afterwards falls back to it.
        static CVdKernelHost silent;
        return silent;
    }
    return *g_currentHost;
}

const OdDbVariables::Definitions& SettingDefinitions()
{
    static const OdDbVariables::Definitions all({
        {"HOSTSET002", 0},
        {"HOSTSET005", false},
        {"HOSTSET007", false},
        {"HOSTSET012", false},
        {"HOSTSET019", 0},
        {"HOSTSET072", 0},
        {"HOSTSET111", 0},
        {"HOSTSET134", OdString()},
        {"HOSTSET135", OdString()},
        {"HOSTSET165", 0},
        {"HOSTSET198", 0},
        {"HOSTSET200", 0},
        {"HOSTSET219", 0},
        {"HOSTSET226", 0},
        {"HOSTSET250", 0},
    });
    return all;
}

} // namespace

CVdSystemServices* GetVdSystemServices()
{
    return &CurrentHost();
}

CVdDbExtension* GetVdDbExtension()
{
    return &CurrentHost();
}

CVdKernelHost::CVdKernelHost() : settings(SettingDefinitions()), m_previous(std::exchange(g_currentHost, this)) {}

CVdKernelHost::~CVdKernelHost()
{
    // Hosts must be destroyed in the reverse order of their making, because each puts back its own
    // predecessor, whatever is current by then.
    g_currentHost = m_previous;
}

int CVdKernelHost::ShowMessageBox(const CVdString& text, const CVdString& /*caption*/, unsigned /*flags*/)
{
    // An application that overrides PrintMessage alone still receives the text of message boxes.
    PrintMessage(text, 0);
    return 0;
}

OdDbDatabasePtr CVdKernelHost::createDatabase(bool defaultContents, OdDb::MeasurementValue measurement)
{
    OdDbDatabasePtr database = new CVdDatabase(this);
    if (defaultContents) database->initialize(measurement, true);
    return database;
}

OdSmartPtr<OdGiRasterImage> CVdKernelHost::CreatePreviewImage(OdDbDatabase* /*database*/, int width, int height)
{
    constexpr double kPixelsPerMeter = 3780;
    constexpr OdUInt8 kWhite = 0xFF;
    const auto image =
        OdGiRasterImageDesc::createObject(width, height, OdGiRasterImage::kMeter, kPixelsPerMeter, kPixelsPerMeter);
    image->fill(kWhite);
    return image;
}

void CVdKernelHost::SetPaperSize(OdDbPlotSettingsValidator* validator, OdDbPlotSettings* plot, double width,
                                 double height)
{
    validator->setPaperSize(plot, width, height);
}

void CVdKernelHost::SetPaperMargins(OdDbPlotSettingsValidator* validator, OdDbPlotSettings* plot, double left,
                                    double top, double right, double bottom)
{
    // The corners pair left with bottom and right with top, unlike the parameter order; all are
    // doubles, so a mix-up would still compile.
    validator->setPaperMargins(plot, {left, bottom}, {right, top});
}

OdSmartPtr<OdDbHatch> CVdKernelHost::CreateHatchFromBlkRef(const OdDbBlockReference* reference)
{
    return OdDbHatch::composeFrom(*reference);
}

void CVdAuditInfo::printError(const OdDbObject* object, const OdString& value, const OdString& validation,
                              const OdString& defaultValue) const
{
    const auto* record = dynamic_cast<const OdDbSymbolTableRecord*>(object);
    const OdString subject =
        object->isA()->dxfName() + L" " + (record ? record->getName() : object->getDbHandle().ascii());
    GetVdSystemServices()->PrintMessage(subject + L": " + value + L". " + validation + L". " + defaultValue + L".\n",
                                        0);
}

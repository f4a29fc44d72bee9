/*
 * Builds the short texts for three message ids, raising eKeyNotFound for any other, and gives all
 * callers the same validator of plot settings.
 */
#include "database/OdDbHostAppServices.h"

#include "database/OdDbLayout.h"

OdString OdDbHostAppServices::formatMessage(unsigned id, int value) const
{
    switch (id) {
    case kSetToDefault: return L"Set to " + std::to_wstring(value);
    case kColorIndex: return L"Color index " + std::to_wstring(value);
    case kValidColorRange: return L"Must be from 1 to 255";
    default: throw OdError(eKeyNotFound);
    }
}

OdDbPlotSettingsValidator* OdDbHostAppServices::plotSettingsValidator() const
{
    // Made at the first call and kept from then on; callers must not delete it.
    static OdDbPlotSettingsValidator validator;
    return &validator;
}

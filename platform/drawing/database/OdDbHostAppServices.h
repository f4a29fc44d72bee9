// What the drawing library asks of the application that it runs in.
#pragma once

#include "runtime/OdRxObject.h"

class OdDbDatabase;
class OdDbPlotSettingsValidator;
using OdDbDatabasePtr = OdSmartPtr<OdDbDatabase>;

namespace OdDb {
enum MeasurementValue { kEnglish = 0, kMetric = 1 };
}

class OdDbHostAppServices {
public:
    enum MessageId : unsigned { kSetToDefault = 507, kColorIndex = 522, kValidColorRange = 525 };

    virtual ~OdDbHostAppServices() = default;

    // Without default contents the database still needs OdDbDatabase::initialize.
    virtual OdDbDatabasePtr createDatabase(bool defaultContents, OdDb::MeasurementValue measurement) = 0;
    // Whether hatches have an older form to be saved in; see OdDbHatch::decomposeForSave.
    virtual bool decomposesHatches() const { return true; }

    OdString getErrorDescription(OdResult code) const { return odResultDescription(code); }
    OdString formatMessage(unsigned id, int value = 0) const;
    OdDbPlotSettingsValidator* plotSettingsValidator() const;
};

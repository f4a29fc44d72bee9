// The services of the host application: messages, progress and settings.
#pragma once

#include "VdString.h"

#include <database/OdDbHostAppServices.h>
#include <database/OdDbVariables.h>

class CVdProgressMeter {
public:
    virtual ~CVdProgressMeter() = default;
    virtual void Start(const CVdString& text) = 0;
    // From 0 to 100.
    virtual void SetPosition(double position) = 0;
    virtual void Stop() = 0;
};

class CVdUserInterface {
public:
    virtual ~CVdUserInterface() = default;
    // Never null.
    virtual CVdProgressMeter* GetProgressMeter() = 0;
};

class CVdHostAppServices : public OdDbHostAppServices {
public:
    // Errors go to a message box when both are true, and to the message line otherwise.
    virtual bool DialogsEnabled() const = 0;
    virtual bool GuiAvailable() const = 0;
    // 2 asks for 2D polylines to be converted to lightweight ones after reading.
    virtual OdInt16 PolylineConversionSetting() const = 0;
    // A setting that is copied into files, by its name: HOSTSET002 and so on.
    virtual OdDbVariable GetSetting(std::string_view name) const = 0;
};

class CVdSystemServices {
public:
    virtual ~CVdSystemServices() = default;
    virtual void PrintMessage(const CVdString& text, int flags) = 0;
    virtual int ShowMessageBox(const CVdString& text, const CVdString& caption, unsigned flags) = 0;
    virtual CVdUserInterface* GetUserInterface() = 0;
    virtual CVdHostAppServices* GetHostAppServices() = 0;
};

// Never null.
CVdSystemServices* GetVdSystemServices();

// Reports to the user what was wrong with an object, and what was done about it.
class CVdAuditInfo {
public:
    void printError(const OdDbObject* object, const OdString& value, const OdString& validation,
                    const OdString& defaultValue) const;
};

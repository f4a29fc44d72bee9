// The host's class of drawing database. Its variables are read and set by name, as the drawing library has them.
#pragma once

#include "VdString.h"

#include <database/OdDbDatabase.h>

// Tells the host whether a drawing has changes to save.
class CVdChangeTracker {
public:
    bool IsEnabled() const { return m_isEnabled; }
    void SetEnabled(bool enabled) { m_isEnabled = enabled; }
    OdUInt64 ChangeCount() const { return m_changeCount; }

private:
    friend class CVdDatabase;
    bool m_isEnabled = true;
    OdUInt64 m_changeCount = 0;
};

class CVdDatabase : public OdDbDatabase {
    OD_RX_CLASS(CVdDatabase, OdDbDatabase)

    using OdDbDatabase::OdDbDatabase;

    // Null when there is no such layout.
    OdDbObjectId FindLayoutNamed(const CVdString& name);
    // Erases the layout with its block.
    void DeleteLayout(const CVdString& name);
    CVdChangeTracker* GetChangeTracker() { return &m_changeTracker; }

protected:
    void contentsChanged() override;

private:
    CVdChangeTracker m_changeTracker;
};

// The driver of one call: it runs the read or the write, and tells the user when that ends in an error.
#pragma once

#include <VdSystemServices.h>
#include <ydfio.h>

class COdVdDatabase;

class CVdYDFImpl {
public:
    explicit CVdYDFImpl(CVdSystemServices* services) : m_services(services) {}
    virtual ~CVdYDFImpl() = default;

    OdDbDatabasePtr ReadFile(const CVdString& path, COdVdDatabase& context) const;
    bool WriteFile(const CVdString& path, COdVdDatabase& context, const OdDbDatabasePtr& database,
                   CVdFileData::YdfVersion version) const;

private:
    // Reports the exception that is being handled.
    void ReportFailure(const char* pattern, const CVdString& path) const;

    CVdSystemServices* m_services;
};

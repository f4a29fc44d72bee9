/*
 * Drives one read or one write through a file context and turns an exception from either into a
 * message and a null or false result. Both paths call ReportFailure from inside their catch block,
 * because it learns what went wrong from CurrentError, which rethrows the exception being handled.
 */
#include "entry/YdfImpl.h"

#include "file/FileContext.h"

namespace {

// Call it only while an exception is being handled: a bare throw with none in flight ends the
// program.
OdError CurrentError()
{
    try {
        throw;
    } catch (const OdError& error) {
        return error;
    } catch (const CVdSaveError& error) {
        return OdError(error.code);
    } catch (const std::bad_alloc&) {
        return OdError(eOutOfMemory);
    } catch (...) {
        return OdError(eUnexpectedError);
    }
}

} // namespace

OdDbDatabasePtr CVdYDFImpl::ReadFile(const CVdString& path, COdVdDatabase& context) const
{
    OdDbDatabasePtr result;
    try {
        const OdDbDatabasePtr database = m_services->GetHostAppServices()->createDatabase(false, OdDb::kEnglish);
        if (!database) throw OdError(eNoDatabase);
        database->initialize(OdDb::kEnglish, false);
        context.AttachDatabase(database);
        // When Import returns false without raising, the caller gets null and nothing is reported
        // here.
        if (context.Import()) result = database;
    } catch (...) {
        ReportFailure("Error opening file:%ls!\n Error code is %d: %ls\n", path);
    }
    context.StopProgress();
    return result;
}

bool CVdYDFImpl::WriteFile(const CVdString& path, COdVdDatabase& context, const OdDbDatabasePtr& database,
                           CVdFileData::YdfVersion version) const
{
    try {
        context.AttachDatabase(database);
        context.ExportWithUndo(version);
        return true;
    } catch (...) {
        ReportFailure("Error writing file:%ls!\n Error code is %d: %ls\n", path);
    }
    context.StopProgress();
    return false;
}

void CVdYDFImpl::ReportFailure(const char* pattern, const CVdString& path) const
try {
    const OdError error = CurrentError();
    CVdString text;
    // A pattern must take the path, the number and the description in exactly this order, as wide
    // text, int and wide text.
    text.format(pattern, path.toOdString().c_str(), static_cast<int>(error.code()), error.description().c_str());
    const CVdHostAppServices* application = m_services->GetHostAppServices();
    if (application->DialogsEnabled() && application->GuiAvailable())
        m_services->ShowMessageBox(text, CVdString(), kErrorBox);
    else
        m_services->PrintMessage(text, 0);
} catch (...) {
    // There is no other way to tell the user, and the progress meter must still be stopped.
}

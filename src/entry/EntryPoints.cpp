// The driver reports what goes wrong. What is caught here was raised before or after its work, and has no one to go to.
#include "entry/YdfImpl.h"
#include "file/FileContext.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Only an ordinary file is opened. Reading a pipe or a device would wait on it for ever, and the new file, which is
// written beside the old one and then renamed, must not take the place of one.
bool IsOrdinaryFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

} // namespace

OdSmartPtr<OdDbDatabase> YDFIO_READYDFFILE(const unsigned short* path, CVdFileData::YdfVersion& version)
try {
    version = {};
    const CVdString name(path);
    CVdSystemServices* services = GetVdSystemServices();
    QFile file(name.toQString());
    if (IsOrdinaryFile(name.toQString())) file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);

    COdVdDatabase context(services, &file);
    OdDbDatabasePtr database = CVdYDFImpl(services).ReadFile(name, context);
    version = static_cast<CVdFileData::YdfVersion>(context.Version());
    return database;
} catch (...) {
    return nullptr;
}

bool YDFIO_WRITEYDFFILE(OdSmartPtr<OdDbDatabase>& database, const unsigned short* path, CVdFileData::YdfVersion version)
try {
    const CVdString name(path);
    CVdSystemServices* services = GetVdSystemServices();
    const QString& target = name.toQString();
    QSaveFile file(target);
    if (!target.isEmpty() && (IsOrdinaryFile(target) || !QFileInfo::exists(target)))
        file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);

    COdVdDatabase context(services, &file);
    return CVdYDFImpl(services).WriteFile(name, context, database, version);
} catch (...) {
    return false;
}

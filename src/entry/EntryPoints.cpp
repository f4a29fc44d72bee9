// The driver reports what goes wrong. What is caught here was raised before or after its work, and has no one to go to.
#include "entry/YdfImpl.h"
#include "file/FileContext.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

OdSmartPtr<OdDbDatabase> YDFIO_READYDFFILE(const unsigned short* path, CVdFileData::YdfVersion& version)
try {
    version = {};
    const CVdString name(path);
    CVdSystemServices* services = GetVdSystemServices();
    QFile file(name.toQString());
    if (!name.toQString().isEmpty()) file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);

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
    // The new file is written beside the old one and then renamed, which must not happen to a device or a pipe.
    QSaveFile file(name.toQString());
    const QFileInfo target(name.toQString());
    if (!name.toQString().isEmpty() && (target.isFile() || !target.exists()))
        file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);

    COdVdDatabase context(services, &file);
    return CVdYDFImpl(services).WriteFile(name, context, database, version);
} catch (...) {
    return false;
}

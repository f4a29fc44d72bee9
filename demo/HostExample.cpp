// How a host calls the module. The README shows this file; the tests compile and run it.
#include <ydfio.h>

// Saves a drawing of any readable version as version 14. The host's services are told what goes wrong.
bool Upgrade(const unsigned short* from, const unsigned short* to)
{
    CVdFileData::YdfVersion version{};
    OdSmartPtr<OdDbDatabase> drawing = YDFIO_READYDFFILE(from, version);
    return drawing && YDFIO_WRITEYDFFILE(drawing, to, CVdFileData::kVersion14);
}

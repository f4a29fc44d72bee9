/*
 * Spells out the messages that tests expect of a load or a save, word for word, so the spaces and
 * line breaks here are part of what is compared. Those that end in an error code share their last
 * line, which CodeLine makes, and handles go through Hex.
 */
#include "support/Messages.h"

namespace {

// Lowercase digits without a prefix: handle 256 becomes "100".
std::string Hex(OdDbHandle handle)
{
    return QString::number(qulonglong{handle}, 16).toStdString();
}

std::string CodeLine(OdResult code)
{
    // Starts with a space because the text before it has just ended its own line.
    return " Error code is " + std::to_string(code) + ": " + odResultDescription(code).toAnsi() + "\n";
}

} // namespace

std::string CallError(const char* verb, const QString& path, OdResult code)
{
    return std::string("Error ") + verb + " file:" + path.toStdString() + "!\n" + CodeLine(code);
}

std::string ObjectError(OdDbHandle handle, OdResult code)
{
    return "Error importing object " + Hex(handle) + ".\n" + CodeLine(code);
}

std::string UnnamedObjectError(OdResult code)
{
    return "Error importing object.\n" + CodeLine(code);
}

std::string SteppedOver()
{
    return UnnamedObjectError(eInvalidInput);
}

std::string Renumbered(OdDbHandle from, OdDbHandle to)
{
    return "Info: The entity with handle " + Hex(from) + " had to be reset to " + Hex(to) + ".\n";
}

std::string LayersBeyondIndexes(int count)
{
    return "Warning: " + std::to_string(count) +
           " layers are beyond what this version can tell apart; their entities are saved on layer \"0\".\n";
}

std::string LinetypesBeyondIndexes(int count)
{
    return "Warning: " + std::to_string(count) +
           " linetypes are beyond what the format can tell apart; the entities and layers that have them are saved as "
           "ByLayer.\n";
}

// A drawing described without its handles, so that a drawing and its copy through a file can be compared: every
// object that the drawing holds, by the place where it stands, with its class, each property that the platform lists
// for it, its extended data by application, its reactors, its owner and the entries that name it. A reference is
// described by the place of what it points at, since handles may be renumbered.
#pragma once

#include <database/OdDbDatabase.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <variant>
#include <vector>

struct DescribedObject {
    // One value of a property as the platform files it: an integer, a double, or a text (strings, bytes, places).
    using Value = std::variant<OdInt64, double, std::string>;
    using Values = std::vector<Value>;

    std::string className;
    // Also "xdata APPLICATION", "reactors", "order", "savedWhole", "owner" and "entries" (each dictionary's place and
    // the name under which it lists the object).
    std::map<std::string, Values> properties;
};

class DrawingDescription {
public:
    explicit DrawingDescription(const OdDbDatabase& drawing);
    explicit DrawingDescription(std::map<std::string, DescribedObject> objects) : m_objects(std::move(objects)) {}

    // By place: "Layer \"Wall\"", "Block \"*Model_Space\" #3", "Block \"A\" #0 attribute #1",
    // "Block \"Site\" external #0", "Dictionary \"ACAD_GROUP\" \"G\"", "Layer \"0\" extension dictionary \"K\"",
    // "Header".
    const std::map<std::string, DescribedObject>& Objects() const { return m_objects; }

private:
    class Describer;

    std::map<std::string, DescribedObject> m_objects;
};

struct AllowedLoss;

// The differences between a drawing and its copy that no allowed loss explains, one line each; none when they are the
// same. A copy that went through several versions may lose what any of them loses.
std::vector<std::string> UnexplainedDifferences(const DrawingDescription& original, const DrawingDescription& copy,
                                                std::span<const int> versions);
// The same with only these losses allowed.
std::vector<std::string> UnexplainedDifferences(const DrawingDescription& original, const DrawingDescription& copy,
                                                std::span<const int> versions, std::span<const AllowedLoss> allowed);
// The same for the drawings themselves.
std::vector<std::string> UnexplainedDifferences(const OdDbDatabase& original, const OdDbDatabase& copy,
                                                std::span<const int> versions);

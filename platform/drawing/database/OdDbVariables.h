// Named variables of a fixed type each: those of a drawing's header, and the dimension variables.
#pragma once

#include "database/OdDbObjectId.h"
#include "geometry/OdGe.h"

#include <map>
#include <variant>

using OdDbVariable = std::
    variant<bool, OdInt32, double, OdString, OdGePoint2d, OdGePoint3d, OdGeVector3d, OdCmColor, OdDbDate, OdDbObjectId>;

class OdDbVariables {
public:
    using InitialValues = std::map<std::string, OdDbVariable>;

    // A set of names, each with its place among the values.
    struct Definitions {
        explicit Definitions(const InitialValues& variables);

        std::map<std::string, std::size_t, std::less<>> places;
        OdArray<OdDbVariable> initialValues;
    };
    static const Definitions& header();
    static const Definitions& dimension();

    explicit OdDbVariables(const Definitions& definitions = dimension()) : m_definitions(&definitions) {}

    bool has(std::string_view name) const { return m_definitions->places.contains(name); }
    // An unknown name raises eKeyNotFound, a value of another type eInvalidSysvarValue.
    const OdDbVariable& get(std::string_view name) const;
    void set(std::string_view name, OdDbVariable value);

    static auto fields(auto& self) { return std::tie(self.m_values); }

private:
    std::size_t placeOf(std::string_view name) const;

    const Definitions* m_definitions;
    OdArray<OdDbVariable> m_values; // Empty until one is set.
};

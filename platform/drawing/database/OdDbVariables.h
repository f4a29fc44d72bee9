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
    // Each with its initial value.
    using Definitions = std::map<std::string, OdDbVariable, std::less<>>;
    static const Definitions& header();
    static const Definitions& dimension();

    explicit OdDbVariables(const Definitions& definitions = dimension());

    bool has(std::string_view name) const { return m_definitions->contains(name); }
    // An unknown name raises eKeyNotFound, a value of another type eInvalidSysvarValue.
    const OdDbVariable& get(std::string_view name) const;
    void set(std::string_view name, OdDbVariable value);

    static auto fields(auto& self) { return std::tie(self.m_changed); }

private:
    struct Change {
        OdString name;
        OdDbVariable value;

        static auto fields(auto& self) { return std::tie(self.name, self.value); }
    };

    const OdDbVariable& initialValue(std::string_view name) const;

    const Definitions* m_definitions;
    OdArray<Change> m_changed;
};

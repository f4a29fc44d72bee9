// What the tests of all tables need.
#pragma once

#include "support/DrawingTest.h"

constexpr int kReadVersions[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14};

// Of a symbol table in the order of its records, of a dictionary in sorted order.
inline std::vector<std::wstring> NamesIn(OdDbObjectId owner)
{
    std::vector<std::wstring> names;
    if (const auto table = owner.openIf<OdDbSymbolTable>()) {
        for (const OdDbObjectId id : table->newIterator())
            names.push_back(id.safeOpenObject<OdDbSymbolTableRecord>()->getName().str());
    } else {
        for (const auto& entry : owner.safeOpenObject<OdDbDictionary>()->newIterator())
            names.push_back(entry.name.str());
    }
    return names;
}

// The message for a record that the reader steps over.
inline std::string SteppedOver()
{
    return ObjectError({}, eInvalidInput);
}

// A text in a field of fixed size.
inline Bytes Padded(std::string_view text, std::size_t size)
{
    return Bytes(text).zeros(size - text.size());
}

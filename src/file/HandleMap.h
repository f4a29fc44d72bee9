// From the handles of a file to those of the database. Nearly all objects keep theirs, so it stores whole runs.
#pragma once

#include <runtime/OdTypes.h>

#include <map>
#include <optional>

class CVdHandleMap {
public:
    // A file handle that is known keeps its first database handle.
    void Add(OdUInt64 fileHandle, OdUInt64 dbHandle)
    {
        const bool isHighest = !m_highest || fileHandle > m_highest->first + (m_highest->second.size - 1);
        if (isHighest && m_highest && Extend(*m_highest, fileHandle, dbHandle)) return;
        if (!isHighest && Find(fileHandle)) return;
        const auto run = m_runs.emplace_hint(m_runs.end(), fileHandle, Run{dbHandle, 1});
        if (isHighest) m_highest = &*run;
    }

    std::optional<OdUInt64> Find(OdUInt64 fileHandle) const
    {
        auto run = m_runs.upper_bound(fileHandle);
        if (run == m_runs.begin()) return std::nullopt;
        const OdUInt64 offset = fileHandle - (--run)->first;
        return offset < run->second.size ? std::optional(run->second.firstDbHandle + offset) : std::nullopt;
    }

    // The other way, for the few messages that name an object by its handle in the file.
    std::optional<OdUInt64> FindFileHandle(OdUInt64 dbHandle) const
    {
        for (const auto& [firstFileHandle, run] : m_runs) {
            if (dbHandle >= run.firstDbHandle && dbHandle - run.firstDbHandle < run.size)
                return firstFileHandle + (dbHandle - run.firstDbHandle);
        }
        return std::nullopt;
    }

private:
    struct Run {
        OdUInt64 firstDbHandle;
        OdUInt64 size;
    };
    using Runs = std::map<OdUInt64, Run>; // By their first file handle.

    static bool Extend(Runs::value_type& entry, OdUInt64 fileHandle, OdUInt64 dbHandle)
    {
        Run& run = entry.second;
        if (fileHandle != entry.first + run.size || dbHandle != run.firstDbHandle + run.size) return false;
        ++run.size;
        return true;
    }

    Runs m_runs;
    Runs::value_type* m_highest = nullptr;
};

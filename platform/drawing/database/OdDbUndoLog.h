// The undo records of a database: for every change, the action that takes it back.
#pragma once

#include "runtime/OdTypes.h"

#include <functional>

class OdDbUndoLog {
public:
    bool hasRecord() const { return !m_starts.empty(); }
    bool isRecording() const { return hasRecord() && !m_isDisabled; }
    void disable(bool disabled) { m_isDisabled = disabled; }
    // Never the same for two stretches of recording.
    OdUInt32 recordNumber() const { return m_recordNumber; }

    void startRecord()
    {
        m_starts.push_back(m_actions.size());
        ++m_recordNumber;
    }

    void add(std::function<void()> action) { m_actions.push_back(std::move(action)); }

    void takeBackRecord()
    {
        for (; m_actions.size() > m_starts.back(); m_actions.pop_back()) m_actions.back()();
        m_starts.pop_back();
        ++m_recordNumber;
    }

private:
    OdArray<std::function<void()>> m_actions;
    OdArray<std::size_t> m_starts;
    OdUInt32 m_recordNumber = 0;
    bool m_isDisabled = false;
};

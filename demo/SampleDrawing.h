// A small drawing with every table, every type of record, and objects that travel as proxy records.
#pragma once

#include <VdDatabase.h>

#include <span>

// Each topic stands on its own, and can be added to a new drawing alone.
struct SampleTopic {
    const char* name;
    void (*addTo)(OdDbDatabase& drawing);
};

std::span<const SampleTopic> SampleTopics();
// All of the topics.
void AddSample(OdDbDatabase& drawing);

/*
 * Builds the four traces and serves two threads around them: the audio thread applies clear
 * requests inside a sequence-lock write, while the message thread copies every trace under a lock
 * read and reports zero columns until a pending clear is done.
 */
#include "ScopeTraceSet.h"

ScopeTraceSet::ScopeTraceSet (AudioNode& parentNode, const ParameterRecord* zoomRecord, float clearValue)
{
    for (auto& trace : traces)
        trace = std::make_unique<ScopeTrace> (parentNode, zoomRecord, clearValue);
}

void ScopeTraceSet::clearAll() noexcept
{
    for (auto& trace : traces)
        trace->clear();
}

void ScopeTraceSet::applyRequestedClear() noexcept
{
    const auto requested = clearRequests.load (std::memory_order_acquire);

    // Only equality with the latest count decides, so several requests since the last clear are
    // served by one clear.
    if (clearsDone.load (std::memory_order_relaxed) == requested)
        return;

    beginWrite();
    clearAll();
    // Records the count read on entry, so a request arriving during this clear stays pending for
    // the next call.
    clearsDone.store (requested, std::memory_order_relaxed);
    endWrite();
}

bool ScopeTraceSet::copySnapshot (Snapshot& snapshot) const noexcept
{
    return lock.read ([&]
    {
        if (clearsDone.load (std::memory_order_relaxed) != clearRequests.load (std::memory_order_acquire))
        {
            snapshot.columns = 0;   // what is there is from before the request
            return;
        }

        // The input-left trace's column count stands for all four.
        snapshot.columns = traces[0]->getColumns();

        for (size_t t = 0; t < (size_t) numTraces; ++t)
        {
            for (int column = 0; column < ScopeTrace::capacity; ++column)
            {
                snapshot.traces[t].minimum[(size_t) column] = traces[t]->minimum (column);
                snapshot.traces[t].maximum[(size_t) column] = traces[t]->maximum (column);
            }
        }
    });
}

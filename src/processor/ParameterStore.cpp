/*
 * Keeps each parameter's latest value in atomics that any thread may write, and carries each
 * change to the drain through a lock-free queue. Host writes queue only an index and are applied
 * from currentValues. Editor writes queue their value with a write serial and start a hold that
 * defers host changes until it passes. Changes that find the queue full are kept as bits in
 * overflowed, and the drain applies them after the queue. A program load skips the queue entries
 * older than itself by moving discardBefore.
 */
#include "ParameterStore.h"

#include <cmath>

ParameterStore::ParameterStore (Listener& storeListener)
    : listener (storeListener)
{
}

int ParameterStore::add (ParameterRecord& record, const juce::String& name, int kind)
{
    jassert (count < numParameters);
    // Indices follow the order of the add calls, so the first record added is index 0.
    const int index = count++;
    record.name = name;
    record.kind = kind;
    record.index = index;
    records[(size_t) index] = &record;
    return index;
}

ParameterRecord& ParameterStore::createPlaceholder()
{
    placeholders.push_back (std::make_unique<ParameterRecord>());
    return *placeholders.back();
}

const ParameterRecord* ParameterStore::recordAt (int index) const noexcept
{
    return isValidIndex (index) ? records[(size_t) index] : nullptr;
}

float ParameterStore::valueOf (int index) const noexcept
{
    return isValidIndex (index) ? currentValues[(size_t) index].load (std::memory_order_relaxed) : 0.0f;
}

float ParameterStore::normalized (float value) noexcept
{
    // NaN becomes 0; for example, 1.7 becomes 1 and -0.2 becomes 0.
    return std::isnan (value) ? 0.0f : juce::jlimit (0.0f, 1.0f, value);
}

//==============================================================================
void ParameterStore::writeFromHost (int index, float value)
{
    if (! isValidIndex (index))
        return;

    value = normalized (value);
    auto& current = currentValues[(size_t) index];

    // Before markReady every write is queued, even an unchanged one, so construction applies them
    // all.
    if (ready && value == current.load (std::memory_order_relaxed))
        return;

    current.store (value, std::memory_order_relaxed);
    countWrite (index);

    // A host entry carries no value: the drain reads currentValues, so several writes before a
    // drain apply only the latest.
    if (! changeQueue.push ({ index, ParameterChange::fromHost, 0.0f, 0 }))
        keepOverflowedValue (index);
}

void ParameterStore::writeFromGui (int index, float value)
{
    if (! isValidIndex (index))
        return;

    value = normalized (value);
    holds[(size_t) index].store (juce::Time::getApproximateMillisecondCounter() + guiHoldMs);
    currentValues[(size_t) index].store (value, std::memory_order_relaxed);
    // The serial is the write count after this write, so applyEditorChange can tell whether any
    // later write came.
    const auto serial = countWrite (index);

    if (! changeQueue.push ({ index, ParameterChange::fromGui, value, serial }))
        keepOverflowedValue (index);
}

bool ParameterStore::isHeld (int index, juce::uint32 now) const noexcept
{
    // Time since the hold started, in unsigned arithmetic so the counter's wrap does not matter.
    const auto holdStart = holds[(size_t) index].load() - guiHoldMs;
    // Example: a hold written at counter 1000 stores 2200, so holdStart is 1000; at now 2100, 1100
    // <= 1200 and the value is held; at 2300, 1300 > 1200 and it is not.
    return now - holdStart <= guiHoldMs;
}

//==============================================================================
void ParameterStore::drain (juce::uint32 now, bool honourHolds)
{
    if (changeQueue.isEmpty() && ! hasOverflowed.load())
        return;

    // deferred only lives through one drain; its bits are pushed back onto the queue at the end.
    deferred.reset();
    ParameterChange change;

    // At most one queue's worth, so writers that keep pushing cannot hold the drain forever.
    for (int taken = 0; taken < changeQueueCapacity; ++taken)
    {
        // Taken before the pop, this is the entry's queue position, which is compared with
        // discardBefore.
        const auto position = changeQueue.popCount();

        if (! changeQueue.pop (change))
            break;

        if (position < discardBefore.load())
            continue;

        const auto index = (size_t) change.index;

        if (change.kind == ParameterChange::fromGui)
        {
            applyEditorChange (change);
        }
        else if (honourHolds && isHeld (change.index, now))
        {
            // Not applied now; requeueDeferred pushes it again, so it is retried on each drain
            // until the hold has passed.
            deferred.set (index);
        }
        else
        {
            apply (change.index, currentValues[index].load (std::memory_order_relaxed));
        }
    }

    // Written when the queue was full, so newer than anything queued for their index.
    applyOverflowedValues();
    requeueDeferred();
}

void ParameterStore::applyEditorChange (const ParameterChange& change)
{
    // The record takes the editor's value either way. When nothing was written since, it is the
    // parameter's latest value and ends a host retry still waiting; when a host value came later,
    // that one stays the current value and applies after the hold.
    if (writeCounts[(size_t) change.index].load() == change.serial)
        deferred.reset ((size_t) change.index);

    // A stepped parameter takes a new step only when the value lands on a different step.
    apply (change.index, change.value);
}

void ParameterStore::keepOverflowedValue (int index) noexcept
{
    // Example: index 130 sets bit 2 of word 2.
    overflowed[(size_t) index / 64].fetch_or (juce::uint64 (1) << (index % 64));
    hasOverflowed.store (true);
}

void ParameterStore::applyOverflowedValues()
{
    if (! hasOverflowed.exchange (false))
        return;

    for (size_t word = 0; word < overflowed.size(); ++word)
    {
        auto bits = overflowed[word].exchange (0);

        for (int bit = 0; bits != 0; ++bit, bits >>= 1)
        {
            if ((bits & 1) == 0)
                continue;

            // Each set bit gives an index; its deferred bit is cleared because the value below is
            // being applied now.
            const auto index = (int) word * 64 + bit;
            deferred.reset ((size_t) index);
            apply (index, currentValues[(size_t) index].load (std::memory_order_relaxed));
        }
    }
}

void ParameterStore::requeueDeferred()
{
    if (deferred.none())
        return;

    for (int index = 0; index < count; ++index)
        if (deferred.test ((size_t) index))
            if (! changeQueue.push ({ index, ParameterChange::fromHost, 0.0f, 0 }))
                keepOverflowedValue (index);
}

void ParameterStore::discardPending() noexcept
{
    // Entries pushed before this point are skipped by the drain; later writes still apply.
    discardBefore = changeQueue.pushCount();

    for (auto& word : overflowed)
        word = 0;
}

//==============================================================================
void ParameterStore::apply (int index, float value)
{
    auto* record = records[(size_t) index];

    // Placeholders hold a value for programs but are never applied, so neither the listener nor
    // the receiver hears of them.
    if (record == nullptr || record->kind == ParameterRecord::placeholder)
        return;

    if (record->isStepped())
    {
        const int step = ParameterRecord::stepOf (value, record->steps);

        if (ready && step == record->currentStep())
            return;

        record->writeStep (step);
        listener.parameterStepApplied (index, *record, step);
        changeReceiver.with ([=] (ParameterChangeReceiver& receiver) { receiver.queueParameterStep (index, step); });
    }
    else
    {
        if (ready && value == record->value)
            return;

        record->writeValue (value);
        // The listener and the receiver get what writeValue left in the record, not necessarily
        // the value passed in.
        const float written = record->value;
        listener.parameterValueApplied (index, *record, written);
        changeReceiver.with ([=] (ParameterChangeReceiver& receiver) { receiver.queueParameterValue (index, written); });
    }
}

void ParameterStore::handCurrentValuesToReceiver()
{
    changeReceiver.with ([this] (ParameterChangeReceiver& receiver)
    {
        for (int i = 0; i < size(); ++i)
        {
            const auto* record = recordAt (i);
            // Read from currentValues, not the record, which the drain may be writing at the same
            // time.
            const float value = valueOf (i);

            if (record->kind == ParameterRecord::placeholder)
                continue;

            if (record->isStepped())
                receiver.seedParameterStep (i, ParameterRecord::stepOf (value, record->steps));
            else
                receiver.seedParameterValue (i, value);
        }
    });
}

void ParameterStore::setChangeReceiver (ParameterChangeReceiver* receiver)
{
    if (receiver == nullptr)
        changeReceiver.clearAndWait();
    else
        changeReceiver.set (receiver);
}

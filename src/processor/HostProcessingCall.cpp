#include "HostProcessingCall.h"

namespace
{
    // Initial-exec: reading it never allocates, not even on a thread's first use.
    __attribute__ ((tls_model ("initial-exec"))) thread_local bool insideProcessingCall = false;
}

HostProcessingCall::Scope::Scope() noexcept : wasInside (insideProcessingCall)
{
    insideProcessingCall = true;
}

HostProcessingCall::Scope::~Scope()
{
    insideProcessingCall = wasInside;
}

bool HostProcessingCall::isInside() noexcept
{
    return insideProcessingCall;
}

/*
 * Gives each fuzzer input to FuzzHost::Check and ends the run on a violation.
 */
#include "Property.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzHost host;
    return EndOnViolation(host.Check(Bytes({reinterpret_cast<const char*>(data), size})));
}

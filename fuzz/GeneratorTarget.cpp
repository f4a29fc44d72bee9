/*
 * Has FuzzHost build a drawing from each fuzzer input, and prints a violation and aborts if its
 * save and reading break the property.
 */
#include "Property.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzHost host;
    const std::string violation = host.CheckGenerated(Bytes({reinterpret_cast<const char*>(data), size}));
    if (violation.empty()) return 0;
    std::fprintf(stderr, "%s\n", violation.c_str());
    std::abort();
}

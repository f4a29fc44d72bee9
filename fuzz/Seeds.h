// The inputs that the fuzzer starts from: a small file for each topic of the sample drawing and each version.
#pragma once

#include "Property.h"

#include <map>

// By a name that can be a file's.
std::map<std::string, Bytes> MakeSeeds(FuzzHost& host);

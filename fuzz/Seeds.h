// The inputs that the fuzzer starts from: a small file for each topic of the sample drawing and each version,
// and for each class that a proxy record can name.
#pragma once

#include "Property.h"

#include <map>

// By a name that can be a file's.
using Seeds = std::map<std::string, Bytes>;

Seeds MakeSeeds(FuzzHost& host);

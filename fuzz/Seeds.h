// The inputs that the fuzzer starts from: a small file for each topic of the sample drawing and each version,
// and for each class that a proxy record can name.
#pragma once

#include "Property.h"

#include <map>

// By a name that can be a file's.
using Seeds = std::map<std::string, Bytes>;

Seeds MakeSeeds(FuzzHost& host);
// The inputs of the generator: each makes one of every kind of object first, then as many more as its bytes choose.
// The first byte chooses as that of a file does, and the tests set its version.
Seeds GeneratorSeeds();

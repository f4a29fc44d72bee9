// Writes the seeds into the folder that its argument names; with --generator first, those of the generator.
#include "Seeds.h"

#include <fstream>
#include <string_view>

int main(int argc, char** argv)
{
    const bool isGenerator = argc == 3 && std::string_view(argv[1]) == "--generator";
    if (argc != 2 && !isGenerator) return 2;
    FuzzHost host;
    const char* const folder = argv[argc - 1];
    for (const auto& [name, bytes] : isGenerator ? GeneratorSeeds() : MakeSeeds(host)) {
        if (!(std::ofstream(folder + ('/' + name), std::ios::binary) << bytes.str())) return 1;
    }
    return 0;
}

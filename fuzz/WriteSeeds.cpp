// Writes the seeds into the folder that its argument names.
#include "Seeds.h"

#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    FuzzHost host;
    for (const auto& [name, bytes] : MakeSeeds(host)) {
        if (!(std::ofstream(argv[1] + ('/' + name), std::ios::binary) << bytes.str())) return 1;
    }
    return 0;
}

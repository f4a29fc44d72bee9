// The least that reading a drawing must cost, to set the module's reads beside: the file read whole in one call, then
// one heap object for each entity with its share of the bytes copied in. No parsing, no checks, no drawing.
//
//   ydf-floor FILE ENTITIES
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: ydf-floor FILE ENTITIES\n", stderr);
        return 2;
    }
    const std::size_t entities = std::stoul(argv[2]);
    const auto start = std::chrono::steady_clock::now();
    std::ifstream file(argv[1], std::ios::binary | std::ios::ate);
    if (!file || entities == 0) return 1;
    std::vector<char> bytes(static_cast<std::size_t>(file.tellg()));
    file.seekg(0);
    if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return 1;

    const std::size_t share = bytes.size() / entities;
    std::vector<std::unique_ptr<char[]>> objects;
    objects.reserve(entities);
    for (std::size_t entity = 0; entity < entities; ++entity) {
        objects.emplace_back(new char[share]);
        std::copy_n(bytes.data() + entity * share, share, objects.back().get());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%zu entities of %zu bytes in %.3f s\n", objects.size(), share, elapsed.count());
}

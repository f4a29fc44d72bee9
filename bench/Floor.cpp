// The least that a loader of a drawing must do, to set the module's reads beside: the file read whole in one call,
// then for each entity one heap object with a virtual table, the part that every entity carries (its layer, colour,
// handle and the like) and its own bytes by kind, each copied in from the file, and one slot in a table. The objects
// are freed at the end, as a process that ends with its drawing frees them. No parsing, no checks, no drawing.
//
//   ydf-floor FILE ENTITIES
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// What every entity carries, whatever its kind.
constexpr std::size_t kCommonBytes = 128;

class Entity {
public:
    virtual ~Entity() = default;
    // Takes its bytes from the file; gives how many it took.
    virtual std::size_t fill(const char* bytes) = 0;

protected:
    std::size_t fillCommon(const char* bytes)
    {
        std::memcpy(m_common, bytes, kCommonBytes);
        return kCommonBytes;
    }

private:
    unsigned char m_common[kCommonBytes];
};

template <std::size_t OwnBytes> class EntityOfKind final : public Entity {
public:
    std::size_t fill(const char* bytes) override
    {
        const std::size_t common = fillCommon(bytes);
        std::memcpy(m_own, bytes + common, OwnBytes);
        return common + OwnBytes;
    }

private:
    unsigned char m_own[OwnBytes];
};

// Of every ten entities, as the benchmark's mixed drawing has them: six lines, a circle, an arc, a text and a
// polyline of eight vertices.
std::unique_ptr<Entity> EntityNumbered(std::size_t number)
{
    switch (number % 10) {
    case 6: return std::make_unique<EntityOfKind<48>>();
    case 7: return std::make_unique<EntityOfKind<64>>();
    case 8: return std::make_unique<EntityOfKind<136>>();
    case 9: return std::make_unique<EntityOfKind<358>>();
    default: return std::make_unique<EntityOfKind<64>>();
    }
}

// The most bytes that one entity takes.
constexpr std::size_t kLargestEntity = kCommonBytes + 358;

} // namespace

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
    if (bytes.size() < kLargestEntity) return 1;

    // The entities take more bytes than the file has: they take them in turn, from the start again at its end.
    std::vector<std::unique_ptr<Entity>> drawing;
    drawing.reserve(entities);
    std::size_t place = 0;
    for (std::size_t number = 0; number < entities; ++number) {
        if (place + kLargestEntity > bytes.size()) place = 0;
        drawing.push_back(EntityNumbered(number));
        place += drawing.back()->fill(bytes.data() + place);
    }
    const std::chrono::duration<double> read = std::chrono::steady_clock::now() - start;
    bytes.clear();
    bytes.shrink_to_fit();
    drawing.clear();
    const std::chrono::duration<double> whole = std::chrono::steady_clock::now() - start;
    std::printf("%zu entities read in %.3f s, freed by %.3f s\n", entities, read.count(), whole.count());
}

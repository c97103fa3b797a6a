// Block files of any bytes, read by the block load into a program that has one block loaded
// already, once with an empty drawing and once with a drawing that leaves room for few lines.
// A refused file changes nothing; a loaded one holds the lines the text gives, keeps the
// block region's rules, places at an angle until the store is full without the store growing,
// writes a text that reads back to the very same values, and survives the unloading of the
// block before it.
#include <cstdint>
#include <cstring>
#include <memory>

#include "blocks/blocks.h"
#include "fuzz_support.h"
#include "store/store.h"

namespace {

// Every wait for a key gets Enter at once; the clock moves on, so timed waits end too.
class AnsweringHost : public Host {
public:
    void Poll(Platform&, InputRead kind) override
    {
        if (kind == InputRead::Keyboard && input.keys.empty()) {
            input.keys.push_back("\r");
        }
        nowMs += 10;
        if (++polls > 1000000) {
            throw RunEnded{1};
        }
    }
    std::int64_t NowMs() override { return nowMs; }
    long polls = 0;
    std::int64_t nowMs = 0;
};

enum class Room { Plenty, Few };
constexpr int FewLines = 40;
constexpr int MostPlacements = 50;  // enough to fill the few lines left

const std::vector<BlockLine> First = {{15, 0, 0, 10, 0}, {12.204f, 10, 0, 10, -10}, {7, -1.5f, 2, 3, 4}};

// The block region's rules and the drawing's limit on kept values (the whole dump is checked
// once at the end: it is long with a full store).
void Check(Program& p, const char* when)
{
    if (const std::string fault = BlockStoreFault(p); !fault.empty()) {
        fuzzing::Fail(std::string(when) + ": " + fault);
    }
    if (const std::string unfit = FirstUnfitValue(p); !unfit.empty()) {
        fuzzing::Fail(std::string(when) + ": a kept value does not fit the drawing: " + unfit);
    }
}

std::vector<BlockLine> LinesOf(const Program& p, int k)
{
    const Block& b = p.blocks.blocks[static_cast<std::size_t>(k - 1)];
    const LineStore& ls = p.lines;
    std::vector<BlockLine> lines;
    for (int i = b.bottom; i <= b.top; ++i) {
        lines.push_back({ls.Pen[i], ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i]});
    }
    return lines;
}

// The same 32-bit values, bit for bit (a -0 stays -0).
bool SameBits(const std::vector<BlockLine>& a, const std::vector<BlockLine>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(BlockLine)) == 0);
}

// What a refused load must leave as it was: the counts, the directory, every slot.
struct StoreState {
    int lineCount, lineCapacity, blockSlots, blocksLoaded, textCount;
    std::vector<std::string> names;
    std::vector<int> slots;
    std::vector<float> x1, y1, x2, y2, pen, layer;
    bool operator==(const StoreState&) const = default;
};

StoreState StateOf(const Program& p)
{
    const LineStore& ls = p.lines;
    StoreState s{ls.LineCount, ls.LineCapacity, ls.BlockSlots, ls.BlocksLoaded, p.text.TextCount, {}, {},
                 ls.X1, ls.Y1, ls.X2, ls.Y2, ls.Pen, ls.Layer};
    for (const Block& b : p.blocks.blocks) {
        s.names.push_back(b.name);
        s.slots.push_back(b.top);
        s.slots.push_back(b.bottom);
    }
    return s;
}

void LoadInto(Room room, std::string_view bytes)
{
    AnsweringHost host;
    auto sys = std::make_unique<Platform>(host);
    sys->workDir = fuzzing::Scratch().path;
    auto p = std::make_unique<Program>(*sys);
    if (!LoadBlockLines(*p, "FIRST", First)) {
        fuzzing::Fail("the first block does not load");
    }
    const int lines = room == Room::Plenty ? 0 : NextBlockSlot(*p) - FewLines;
    for (int i = 0; i < lines; ++i) {
        AddLine(*p, 1, 2, 3, 4, 15, 1);
    }
    const StoreState before = StateOf(*p);
    const std::optional<std::vector<BlockLine>> parsed = ParseBlockText(bytes);
    try {
        LoadBlockFile(*p, "PART.BLK", false);
        Check(*p, "after the load");
        const bool fits = parsed && static_cast<int>(parsed->size()) < NextBlockSlot(*p) - p->lines.LineCount + 1;
        if (p->lines.BlocksLoaded == 1) {
            if (fits) {
                fuzzing::Fail("a sound block file with room for it was refused");
            }
            if (!(StateOf(*p) == before)) {
                fuzzing::Fail("a refused block file changed the store");
            }
            return;
        }
        if (!parsed) {
            fuzzing::Fail("a damaged block file was loaded");
        }
        if (FindBlock(*p, "PART") != 2 || !SameBits(LinesOf(*p, 2), *parsed)) {
            fuzzing::Fail("the loaded block is not the file's lines");
        }
        const std::optional<std::vector<BlockLine>> back = ParseBlockText(EncodeBlock(*p, 2));
        if (!back || !SameBits(*back, *parsed)) {
            fuzzing::Fail("the saved block does not read back to the same values");
        }
        const StoreState loaded = StateOf(*p);
        LoadBlockFile(*p, "PART.BLK", false);
        if (!(StateOf(*p) == loaded)) {
            fuzzing::Fail("a block loaded twice");
        }
        const int capacity = p->lines.LineCapacity;
        for (int k = 0; k < MostPlacements && PlaceBlockLines(*p, 2, {100, 100}, 33.0f) > 0; ++k) {
        }
        if (p->lines.LineCapacity != capacity) {
            fuzzing::Fail("the line store grew while blocks were loaded");
        }
        Check(*p, "after placing");
        RemoveBlock(*p, 1);
        Check(*p, "after the unload");
        if (FindBlock(*p, "PART") != 1 || !SameBits(LinesOf(*p, 1), *parsed)) {
            fuzzing::Fail("the unload of the block before it changed the block");
        }
        if (room == Room::Plenty) {
            fuzzing::CheckDump(*p);
        }
    } catch (const RunEnded&) {
        fuzzing::Fail("the load waited for input that never came");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzzing::Scratch().Empty();
    fuzzing::Scratch().Write("PART.BLK", bytes);
    LoadInto(Room::Plenty, bytes);
    LoadInto(Room::Few, bytes);
    return 0;
}

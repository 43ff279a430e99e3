// One level line, as the game reads it and as the level tool reads it.
#include "core/grid/LevelLine.h"
#include "fuzz/FuzzInput.h"
#include "levels/Level.h"

#include <algorithm>
#include <cassert>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hex::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line = hex::fuzz::AsText(data, size);
    if (auto columns = hex::grid::ParseLevelLine(line)) {
        // What the parser accepts, it writes back to a line it reads the same way.
        auto again = hex::grid::ParseLevelLine(hex::grid::FormatLevelLine(*columns));
        assert(again && *again == *columns);
    }
    if (auto level = hex::levels::Level::FromLine(line)) {
        auto again = hex::levels::Level::FromLine(level->ToLine());
        assert(again && again->values == level->values);
        (void)hex::levels::ShapeOf(level->PlayableMask(), true);
        // The line may name ids far beyond the pieces a level can have.
        for (int id = 1; id <= std::min(level->PieceCount(), hex::levels::kMaxPieces); ++id)
            (void)hex::levels::ShapeOf(level->PieceMask(id), true);
        (void)level->LockCount();
        (void)hex::levels::IsConnected(level->BoardMask());
    }
    return 0;
}

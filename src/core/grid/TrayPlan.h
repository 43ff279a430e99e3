#pragma once

#include "core/grid/PieceSize.h"

#include <span>
#include <vector>

namespace hex::grid {

inline constexpr int kTrayWidth = 700;
inline constexpr int kTrayHeight = 300;
// A pair shorter than this is spread out to fill it.
inline constexpr int kPairSpreadHeight = 280;

struct TrayPair {
    int upper = 0;
    int lower = 0;
};

struct TraySpot {
    int piece = 0; // index into the sizes given to PlanTray
    float x = 0;
    float y = 0;
};

// Where the pieces stand in the tray: one row when their widths add up to at most the tray's
// width, otherwise a wider piece over a narrower one in pairs and the rest alone.
struct TrayPlan {
    bool oneRow = true;
    int usedWidth = 0; // one row: all widths; pairs: upper widths plus single widths
    int gap = 0;
    int lastSlack = 0; // vertical spread of the last pair laid out, 0 without pairs
    std::vector<TrayPair> pairs;
    std::vector<int> singles;
    std::vector<TraySpot> spots; // in tray order: one row by index, else uppers, lowers, singles
};

// Needs at least two pieces.
TrayPlan PlanTray(std::span<const PieceSize> pieces);

// The pieces stand in the tray without overlap: at least two of them, used width within the
// tray and no piece taller than the tray.
bool TrayFits(std::span<const PieceSize> pieces);

} // namespace hex::grid

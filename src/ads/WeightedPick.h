#pragma once

#include <optional>
#include <span>

namespace hex::ads {

// Draws one of the entries, each with the probability of its weight in the total: cumulative
// totals, a uniform number below the total, and a walk from the last record down to the
// first record whose total is not above the number. A weight below 0 counts as 0 and the
// total is summed in 64 bits, so no weight can break the draw. None when the total is 0.
std::optional<std::size_t> WeightedPick(std::span<const int> weights);

} // namespace hex::ads

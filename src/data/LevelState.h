#pragma once

#include <cstdint>

namespace hex::data {

// A level's state as the save stores it (the integer values are the stored ones).
enum class LevelState : std::int32_t { isLock = 0, unLock = 1, isFinish = 2 };

} // namespace hex::data

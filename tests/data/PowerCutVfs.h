#pragma once

#include <cstdint>
#include <random>

namespace hex::testing {

// An SQLite VFS over the default one that simulates losing power, the way SQLite's own
// crash tests do: writes and truncations reach the real file only at the file's next sync;
// until then reads see them from memory. At the chosen moment (the n-th write or sync after
// Arm) everything not yet synced is dropped, the write in flight is optionally torn (a random
// prefix of it reaches the file), and every later call fails, as for a machine that is off.
//
// While it lives it is SQLite's default VFS; the one before comes back when it ends, so a
// run uses one and the check after it opens the file with the normal VFS.
class PowerCutVfs {
public:
    explicit PowerCutVfs(std::uint32_t seed);
    ~PowerCutVfs();
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    // Power goes after `count` more writes and syncs; `tear` lets the write in flight
    // reach the file in part.
    void Arm(int count, bool tear);
    // Power goes now (if it has not yet).
    void CutNow();
    bool IsOff() const { return off; }
    // Writes and syncs seen so far.
    int Events() const { return events; }

    // Called by the file methods.
    bool Event(); // true when this event is the cut
    std::mt19937& Random() { return random; }
    bool TearsOnCut() const { return tear; }
    void DropEverythingUnsynced();

private:
    std::mt19937 random;
    int eventsLeft = -1;
    int events = 0;
    bool tear = false;
    bool off = false;
};

} // namespace hex::testing

#pragma once

namespace hex::ads {

// One ad network's adapter; the controller's frame check reads a rewarded video's outcome.
class AdBase {
public:
    virtual ~AdBase() = default;
    bool videoFinish = false;
    bool videoFail = false;
};

} // namespace hex::ads

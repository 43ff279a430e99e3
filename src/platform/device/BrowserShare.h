#pragma once

#include "platform/device/SocialShare.h"

#include <map>

namespace hex::device {

// The web page's share: the browser's share sheet where it has one, else the link goes to the
// clipboard. The answer arrives when the browser's promise settles, through the main thread.
class BrowserShare : public QueuedShare {
public:
    explicit BrowserShare(CallbackQueue& mainThread);
    ~BrowserShare() override;
    void ShareLink(const std::string& address, const std::string& title,
                   const std::string& description, ShareCallback callback) override;

    // From the page: how the share numbered `token` ended (0 done, 1 cancelled, 2 failed).
    static void Settled(int token, int outcome);

private:
    std::map<int, ShareCallback> pending;
    int nextToken = 1;
};

} // namespace hex::device

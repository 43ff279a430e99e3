#pragma once

#include "platform/device/CallbackQueue.h"

#include <functional>
#include <string>
#include <vector>

namespace hex::device {

// What the social network reports for a share: an error text, or whether it was cancelled.
struct ShareResult {
    std::string error;
    bool cancelled = false;

    static ShareResult Success() { return {}; }
    static ShareResult Cancel() { return {"", true}; }
    static ShareResult Error(std::string text) { return {std::move(text), false}; }
    bool operator==(const ShareResult&) const = default;
};

using ShareCallback = std::function<void(const ShareResult&)>;

// The social network SDK's link share. The result arrives later, on the main thread.
class SocialShare {
public:
    virtual ~SocialShare() = default;
    virtual void Init() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ShareLink(const std::string& address, const std::string& title,
                           const std::string& description, ShareCallback callback) = 0;
};

// Base of the simulated shares: init state, and delivery of the result through the queue.
class QueuedShare : public SocialShare {
public:
    explicit QueuedShare(CallbackQueue& mainThread) : queue(mainThread) {}
    void Init() override { initialized = true; }
    bool IsInitialized() const override { return initialized; }

protected:
    void Deliver(ShareCallback callback, ShareResult result);

private:
    CallbackQueue& queue;
    bool initialized = false;
};

// Answers each share with the next scripted result; the last one repeats.
class ScriptedShare : public QueuedShare {
public:
    ScriptedShare(CallbackQueue& mainThread, std::vector<ShareResult> scriptedResults);
    void ShareLink(const std::string& address, const std::string& title,
                   const std::string& description, ShareCallback callback) override;

private:
    std::vector<ShareResult> results;
    std::size_t next = 0;
};

// Shows the player a confirm/cancel sheet for the link; the sheet calls `answer` once.
using PresentShareSheet =
    std::function<void(const std::string& address, std::function<void(bool confirmed)> answer)>;

class SheetShare : public QueuedShare {
public:
    SheetShare(CallbackQueue& mainThread, PresentShareSheet presentSheet);
    void ShareLink(const std::string& address, const std::string& title,
                   const std::string& description, ShareCallback callback) override;

private:
    PresentShareSheet present;
};

// Puts the link on the clipboard and tells the player; whether it is there now.
using CopyLink = std::function<bool(const std::string& address)>;

// The desktop's share: it has no social network, so the link goes to the clipboard for the
// player to paste where they like. A link on the clipboard is a share done.
class ClipboardShare : public QueuedShare {
public:
    ClipboardShare(CallbackQueue& mainThread, CopyLink copyLink);
    void ShareLink(const std::string& address, const std::string& title,
                   const std::string& description, ShareCallback callback) override;

private:
    CopyLink copy;
};

} // namespace hex::device

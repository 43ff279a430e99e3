/*
 * Builds the small notices of the game in code, each as a popup under the canvas. BuildNotice
 * makes the common part, with title, picture and optional text, and hands back the panel so that
 * the builder can add buttons to it. BottomButton then either registers its plate as a close
 * button or connects it to a handler made by Call. The video offer adds two switchable nodes to
 * this pattern, and the question about leaving a level uses its own layout.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "rewards/TipLayouts.h"
#include "rewards/UIGuides.h"
#include "rewards/UINotices.h"
#include "rewards/UITipVideoAddHints.h"
#include "ui/dialog/LayoutKit.h"

#include <functional>

namespace hex::rewards {

using engine::GameObject;
using engine::Vector2;
using namespace ui::layout;

namespace {

// Shared by the popups and by the two nodes of the video offer, which must have the panel's size
// for the common offsets to fit them.
constexpr Vector2 kPanel{560, 520};

// A notice: a picture, a title, a text and one plate button below them.
struct Notice {
    // The strings are held as bare pointers. The builders pass literals, which live as long as the
    // program, so nothing has to be copied or freed here.
    const char* title;
    const char* text; // none: the notice writes its own
    const char* picture;
    Vector2 pictureSize;
};

// Kept apart from BuildNotice so that the video offer can put its two texts at the same place and
// in the same style as the other notices.
void NoticeText(engine::Engine& e, engine::Transform& parent, const char* text) {
    Label(e, parent, "Text", text, {0, -60}, {500, 110}, 28, false, kPaleBlue);
}

template <class T>
T& BuildNotice(engine::Engine& e, engine::Transform& canvas, const char* name, const Notice& n,
               GameObject*& panelOut) {
    GameObject& panel = PopupObject(e, canvas, name, kPanel);
    // The dialog component goes on the panel's parent, not on the panel itself. PopupObject
    // therefore has to return a panel that has a parent, since the result is used without a check.
    T& tip = panel.GetTransform().Parent()->GetGameObject().template AddComponent<T>();
    ui::layout::PopupEntries(tip, panel);
    engine::Transform& p = panel.GetTransform();
    Label(e, p, "Title", n.title, {0, 190}, {480, 64}, 42);
    Picture(e, p, "Picture", n.picture, {0, 70}, n.pictureSize);
    // A null text writes no label at all, which leaves the place free for a builder that adds its
    // own.
    if (n.text)
        NoticeText(e, p, n.text);
    // Set on the one path through the function, so a caller may dereference its pointer as soon as
    // the call returns.
    panelOut = &panel;
    return tip;
}

// The plate at the bottom of a notice; `action` empty: it closes the notice.
engine::Button& BottomButton(engine::Engine& e, ui::UIDialog& tip, GameObject& panel,
                             const char* name, const char* sprite, const char* caption,
                             std::function<void()> action) {
    engine::Button& button =
        PlateButton(e, panel.GetTransform(), name, sprite, caption, {0, -180}, {280, 104}, 40);
    // An empty function is the signal for a plain close button: it goes into the dialog's
    // mCloseBtn list and gets no listener here. With an action only the listener is added, and
    // closing is left to that handler.
    if (action)
        button.onClick.AddListener(std::move(action));
    else
        tip.mCloseBtn.push_back(&button);
    return button;
}

// Binds a member function to its tip through a handle, so a click after the tip is gone does
// nothing. T is deduced from both arguments, so the handler must be declared in the tip's own
// class and not in a base.
template <class T> std::function<void()> Call(T& tip, void (T::*handler)()) {
    engine::Handle<T> self(&tip);
    return [self, handler] {
        if (T* t = self.Get())
            (t->*handler)();
    };
}

} // namespace

UITipLock& BuildUITipLock(engine::Engine& e, engine::Transform& canvas) {
    GameObject* panel = nullptr;
    auto& tip = BuildNotice<UITipLock>(e, canvas, "UITipLock",
                                       {"Rotate Modes",
                                        "Collect 30 stars in the modes\nto open the rotate modes.",
                                        "g_lock",
                                        {80, 96}},
                                       panel);
    // The null action makes this the closing button; the notice needs no handler of its own.
    BottomButton(e, tip, *panel, "OK", "g_btn_green", "OK", nullptr);
    return tip;
}

UITipGetBrainMode& BuildUITipGetBrainMode(engine::Engine& e, engine::Transform& canvas) {
    GameObject* panel = nullptr;
    auto& tip =
        BuildNotice<UITipGetBrainMode>(e, canvas, "UITipGetBrainMode",
                                       {"Brain Mode!",
                                        "The rotate modes are open.\nTap a piece to turn it.",
                                        "g_hex_logo",
                                        {150, 150}},
                                       panel);
    BottomButton(e, tip, *panel, "OK", "g_btn_green", "Great", nullptr);
    return tip;
}

UITipVideoAddHints& BuildUITipVideoAddHints(engine::Engine& e, engine::Transform& canvas) {
    GameObject* panel = nullptr;
    // The text is null because this tip has two, one for each panel, and only one of them may be
    // seen at a time.
    auto& tip = BuildNotice<UITipVideoAddHints>(
        e, canvas, "UITipVideoAddHints", {"No Hints Left", nullptr, "g_btn_hint", {120, 120}},
        panel);
    // The node has the panel's size and sits at its origin, so the text and the plate keep the
    // offsets they have on a normal notice.
    GameObject& offer = Node(e, panel->GetTransform(), "VideoOffer", {0, 0}, kPanel);
    NoticeText(e, offer.GetTransform(), "Watch a short video\nfor a free hint?");
    // Stored for CreatItem, which connects the click to WatchAds; no listener is added here.
    tip.mBtnWatch = &PlateButton(e, offer.GetTransform(), "mBtnWatch", "g_btn_orange", "Watch",
                                 {0, -180}, {280, 104}, 40);
    tip.mVideoOffer = &offer;
    GameObject& noVideo = Node(e, panel->GetTransform(), "NoVideo", {0, 0}, kPanel);
    NoticeText(e, noVideo.GetTransform(),
               "Play the daily levels and share\nthe game each day for more hints.");
    // The button hangs under the node without videos, not under the panel, so it is hidden along
    // with it. Otherwise it would lie over the watch button, which has the same position and size.
    BottomButton(e, tip, noVideo, "OK", "g_btn_green", "OK", nullptr);
    // Hidden until BeforeShow chooses between the two nodes, so both are never built visible on
    // top of each other.
    noVideo.SetActive(false);
    tip.mNoVideo = &noVideo;
    // Placed on the panel itself, outside both nodes, so switching between them leaves it alone
    // and the offer can be declined.
    CloseButton(e, tip, *panel);
    return tip;
}

UITipVideoOpen& BuildUITipVideoOpen(engine::Engine& e, engine::Transform& canvas) {
    GameObject* panel = nullptr;
    auto& tip =
        BuildNotice<UITipVideoOpen>(e, canvas, "UITipVideoOpen",
                                    {"Video",
                                     "Your video is starting.\nWatch it to the end for a hint.",
                                     "g_video",
                                     {110, 110}},
                                    panel);
    BottomButton(e, tip, *panel, "OK", "g_btn_green", "OK", nullptr);
    return tip;
}

UITipVideoUnavailable& BuildUITipVideoUnavailable(engine::Engine& e, engine::Transform& canvas) {
    GameObject* panel = nullptr;
    auto& tip =
        BuildNotice<UITipVideoUnavailable>(e, canvas, "UITipVideoUnavailable",
                                           {"No Video",
                                            "There is no video right now.\nPlease try again later.",
                                            "g_video",
                                            {110, 110}},
                                           panel);
    BottomButton(e, tip, *panel, "OK", "g_btn_green", "OK", nullptr);
    return tip;
}

UITipRotateGuide& BuildUITipRotateGuide(engine::Engine& e, engine::Transform& canvas) {
    GameObject* panel = nullptr;
    auto& tip = BuildNotice<UITipRotateGuide>(
        e, canvas, "UITipRotateGuide",
        {"Turn", "Tap a piece to turn it\nby 60 degrees.", "g_btn_restart", {120, 120}}, panel);
    // Next has to reach the guide's own method, so the plate is given an action and stays out of
    // the closing list.
    BottomButton(e, tip, *panel, "Next", "g_btn_green", "Next", Call(tip, &UITipRotateGuide::Next));
    return tip;
}

UITipDragGuide& BuildUITipDragGuide(engine::Engine& e, engine::Transform& canvas) {
    GameObject* panel = nullptr;
    auto& tip =
        BuildNotice<UITipDragGuide>(e, canvas, "UITipDragGuide",
                                    {"Drag",
                                     "Drag each piece onto the board\nuntil every cell is covered.",
                                     "g_block_cyan_medium",
                                     {106, 96}},
                                    panel);
    BottomButton(e, tip, *panel, "Next", "g_btn_green", "Got it", Call(tip, &UITipDragGuide::Next));
    return tip;
}

UITipQuit& BuildUITipQuit(engine::Engine& e, engine::Transform& canvas) {
    // This popup has a question in place of a picture and one plate, so it repeats the first steps
    // of BuildNotice and leaves the rest to LeaveQuestion. The listener is added to the button
    // which that call returns.
    GameObject& panel = PopupObject(e, canvas, "UITipQuit", kPanel);
    auto& tip = panel.GetTransform().Parent()->GetGameObject().AddComponent<UITipQuit>();
    PopupEntries(tip, panel);
    LeaveQuestion(e, tip, panel, "Leave Level?", "The pieces you placed\nin this level are not kept.",
                  "ClickToQuit")
        .onClick.AddListener(Call(tip, &UITipQuit::ClickToQuit));
    return tip;
}

} // namespace hex::rewards

#pragma once

#include "platform/engine/Callback.h"
#include "platform/engine/Engine.h"
#include "platform/engine/motion/Routine.h"
#include "platform/engine/motion/TweenAnimation.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/FocusTarget.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace hex::ui {

// The game's delegates: Callback takes nothing; CallbackOf<T1> .. CallbackOf<T1, .., T4> take
// one to four arguments.
using Callback = engine::Callback<>;
template <class... Args> using CallbackOf = engine::Callback<Args...>;

// Base of every screen and pop-up: shown by activating its object and playing its entry
// animations one after the other, closed by playing them backwards, and chained to the
// dialog it was opened from.
class UIDialog : public engine::Component, public engine::FocusScope {
public:
    // The entry animations; none (not an empty list) shows and closes at once.
    std::optional<std::vector<engine::Handle<engine::TweenAnimation>>> aniDialog;
    std::vector<engine::Handle<engine::Button>> mCloseBtn;
    engine::Handle<UIDialog> uiLastDialog;
    bool ShowLast = false;
    Callback cbDialogShow;
    Callback cbDialogClose;
    std::vector<engine::Handle<engine::TweenAnimation>> aniOneByOne;
    std::vector<float> aniDelay;

    void Show(bool playAni, UIDialog* last, Callback callback);
    void Close(bool playAni, bool showlast, Callback callback);
    bool IsShow() const { return GetGameObject().ActiveSelf(); }
    // Closes without animation and without bringing anything back.
    void HideSilently();
    // The last active dialog below "Canvas" (drawn on top of the others).
    bool IsTopmostDialog() const;
    // The concrete dialog's class name, without namespaces: "UIHome".
    std::string ClassName() const { return TypeName(typeid(*this)); }

    static void SetBtnOnClick(engine::Button* btn, std::function<void()> onclik);
    // Waits `time` seconds of game time, then runs `cb` when it is set.
    engine::Routine DoWaitFor(float time, Callback cb);

    // Copies the template "Prefabs/" + name (the type's own name when `name` is empty) under
    // `parent`; nullptr when there is no such template or it holds no T.
    template <class T> static T* Create(engine::Transform& parent, std::string_view name);

    virtual void SetAsLast() {}
    virtual void BeforeShow() {}
    virtual void AfterShow();
    virtual void AfterClose();
    virtual void Ending();
    virtual void DoClose();
    virtual void CreatItem() {}

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    UIDialog() = default;
    UIDialog(const UIDialog& other);

    void Awake() override;
    // The back key; dialogs with their own frame step repeat this check there.
    void Update() override;
    // The back key went down in this frame and this dialog takes it: the topmost dialog
    // takes a press, and a press is taken once, so a pop-up that closes at once does not
    // hand the same press on to the screen below it.
    bool TakeBackKey();
    // Full-screen dialogs act on the back key only when no pop-up is open: exactly one
    // active dialog below "Canvas".
    bool IsOnlyActiveDialog() const;
    // Copies the template "Prefabs/" + name under `parent` at local position zero and scale
    // one, keeping its size (list items); nullptr when there is no such template.
    static engine::GameObject* InstantiateItem(engine::Transform& parent, std::string_view name);

private:
    // A show or close stops the sequence still running, so one call finishes once.
    void StopSequence();
    void StartSequenceStep(engine::Routine routine);

    static std::string TypeName(const std::type_info& type);
    static engine::GameObject* Instantiate(engine::Transform& parent, std::string_view name);
    engine::Routine BeforeShowRoutine();
    engine::Routine ShowSequence();
    engine::Routine CloseSequence();

    std::vector<engine::RoutineId> sequenceRoutines;
};

template <class T> T* UIDialog::Create(engine::Transform& parent, std::string_view name) {
    const std::string typeName = TypeName(typeid(T));
    engine::GameObject* object = Instantiate(parent, name.empty() ? typeName : name);
    return object ? object->GetComponent<T>() : nullptr;
}

} // namespace hex::ui

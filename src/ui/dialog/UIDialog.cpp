/*
 * Runs a dialog through showing and closing. Show and Close first cancel what is still running,
 * then either start a sequence or finish at once through AfterShow or AfterClose. ShowSequence
 * notes the animations it has played in aniOneByOne and their delays in aniDelay, and
 * CloseSequence works from those two lists, so a close winds back what a show really started.
 * AfterClose brings back the dialog in uiLastDialog when ShowLast is set, deactivates this one and
 * then runs the close callback.
 */
#include "ui/dialog/UIDialog.h"

#include "platform/engine/input/Input.h"
#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Templates.h"

#include <algorithm>
#include <cxxabi.h>
#include <memory>

namespace hex::ui {

namespace {

// Endless or very long loops are decoration that runs by itself, not part of a sequence.
bool IsDecoration(const engine::TweenAnimation& animation) {
    return animation.Loops() >= 99 || animation.Loops() < 0;
}

} // namespace

// Takes over only the animation and close button handles; callbacks, the previous dialog, the
// played lists and the running routines start empty in the copy, since they belong to one showing
// of the source.
UIDialog::UIDialog(const UIDialog& other)
    : engine::Component(other), aniDialog(other.aniDialog), mCloseBtn(other.mCloseBtn) {}

void UIDialog::RemapReferences(const engine::CloneMap& map) {
    if (aniDialog)
        for (auto& animation : *aniDialog)
            map.Remap(animation);
    for (auto& button : mCloseBtn)
        map.Remap(button);
    map.Remap(uiLastDialog);
}

void UIDialog::Awake() {
    CreatItem();
    engine::Handle<UIDialog> self(this);
    // This comes after CreatItem, so buttons a subclass adds to mCloseBtn there get the listener
    // too. The listener holds a handle instead of `this`, because a button can outlive the dialog.
    for (auto& button : mCloseBtn)
        SetBtnOnClick(button.Get(), [self] {
            if (UIDialog* dialog = self.Get())
                dialog->DoClose();
        });
    aniOneByOne.clear();
    aniDelay.clear();
}

void UIDialog::Update() {
    if (TakeBackKey())
        DoClose();
}

bool UIDialog::TakeBackKey() {
    engine::Input& input = GetEngine().GetInput();
    // The order of the tests matters: the press is taken last, so a dialog that is not on top
    // leaves it for the one that is.
    return input.BackKeyDown() && IsTopmostDialog() && input.TakeBackKey();
}

void UIDialog::Show(bool playAni, UIDialog* last, Callback callback) {
    StopSequence();
    GetGameObject().SetActive(true);
    SetAsLast();
    // This routine is not entered in sequenceRoutines, so a Close right after Show does not cancel
    // BeforeShow.
    StartRoutine(BeforeShowRoutine());
    uiLastDialog = last;
    cbDialogShow = std::move(callback);
    // An empty list still takes the sequence and ends through a wait of zero seconds; only a
    // missing list finishes inside this call.
    if (playAni && aniDialog)
        StartSequenceStep(ShowSequence());
    else
        AfterShow();
}

void UIDialog::Close(bool playAni, bool showlast, Callback callback) {
    StopSequence();
    ShowLast = showlast;
    cbDialogClose = std::move(callback);
    if (playAni && aniDialog)
        StartSequenceStep(CloseSequence());
    else
        AfterClose();
}

void UIDialog::HideSilently() {
    StopSequence();
    ShowLast = false;
    cbDialogClose = nullptr;
    AfterClose();
}

void UIDialog::StopSequence() {
    for (engine::RoutineId id : sequenceRoutines)
        StopRoutine(id);
    sequenceRoutines.clear();
}

void UIDialog::StartSequenceStep(engine::Routine routine) {
    sequenceRoutines.push_back(StartRoutine(std::move(routine)));
}

engine::Routine UIDialog::BeforeShowRoutine() {
    BeforeShow();
    co_await engine::WaitForEndOfFrame();
}

engine::Routine UIDialog::ShowSequence() {
    float total = 0;
    for (const auto& handle : *aniDialog) {
        engine::TweenAnimation* animation = handle.Get();
        if (!animation || IsDecoration(*animation))
            continue;
        // The sequence lasts until the latest end, not the sum: 0.3 s after a delay of 0.2 s and
        // 0.4 s without delay give 0.5 s.
        total = std::max(total, animation->FullDuration() + animation->Delay());
        const float delay = animation->Delay();
        StartSequenceStep(DoWaitFor(delay, [this, handle, delay] {
            if (engine::TweenAnimation* played = handle.Get())
                played->PlayForward();
            // The size test keeps repeated shows from growing the two lists beyond the number of
            // entries in aniDialog.
            if (aniOneByOne.size() < aniDialog->size()) {
                aniOneByOne.push_back(handle);
                aniDelay.push_back(delay);
            }
        }));
    }
    co_await engine::WaitForSeconds(total);
    // Done: what AfterShow starts is no longer part of this sequence.
    sequenceRoutines.clear();
    AfterShow();
}

engine::Routine UIDialog::CloseSequence() {
    float total = 0;
    const std::size_t n = aniOneByOne.size();
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Handle<engine::TweenAnimation> handle = aniOneByOne[n - 1 - i];
        if (engine::TweenAnimation* animation = handle.Get())
            total = std::max(total, animation->FullDuration() + animation->Delay());
        // Animations run from last to first while delays run from first to last. With delays 0,
        // 0.2 and 0.5, the third animation turns back at 0, the second at 0.2 and the first at
        // 0.5.
        StartSequenceStep(DoWaitFor(aniDelay[i], [handle] {
            if (engine::TweenAnimation* played = handle.Get())
                played->PlayBackwards();
        }));
    }
    co_await engine::WaitForSeconds(total);
    // Cleared before AfterClose, whose callback may call Show; StopSequence would otherwise stop
    // the routine that is executing this line.
    sequenceRoutines.clear();
    AfterClose();
}

void UIDialog::AfterShow() {
    engine::Invoke(cbDialogShow);
}

void UIDialog::AfterClose() {
    // Show overwrites uiLastDialog, so the earlier dialog's own predecessor is handed back to it;
    // a null here would cut the chain further down.
    if (UIDialog* last = uiLastDialog.Get(); last && ShowLast)
        last->Show(true, last->uiLastDialog.Get(), nullptr);
    Ending();
    // The callback may show this dialog again; run a copy.
    Callback callback = cbDialogClose;
    engine::Invoke(callback);
}

void UIDialog::Ending() {
    GetGameObject().SetActive(false);
}

void UIDialog::DoClose() {
    Close(true, true, nullptr);
}

void UIDialog::SetBtnOnClick(engine::Button* btn, std::function<void()> onclik) {
    if (btn)
        btn->onClick.AddListener(std::move(onclik));
}

engine::Routine UIDialog::DoWaitFor(float time, Callback cb) {
    co_await engine::WaitForSeconds(time);
    engine::Invoke(cb);
}

bool UIDialog::IsTopmostDialog() const {
    engine::GameObject* canvas = GetScene().Find("Canvas");
    if (!canvas)
        return true;
    std::vector<UIDialog*> dialogs;
    canvas->GetComponentsInChildren(dialogs);
    return !dialogs.empty() && dialogs.back() == this;
}

bool UIDialog::IsOnlyActiveDialog() const {
    engine::GameObject* canvas = GetScene().Find("Canvas");
    if (!canvas)
        return false;
    std::vector<UIDialog*> dialogs;
    canvas->GetComponentsInChildren(dialogs);
    return dialogs.size() == 1;
}

std::string UIDialog::TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter. "hex::ui::UIHome" ends
    // as "UIHome"; if demangling fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (auto colon = name.rfind("::"); colon != std::string::npos)
        name = name.substr(colon + 2);
    return name;
}

engine::GameObject* UIDialog::InstantiateItem(engine::Transform& parent, std::string_view name) {
    engine::Engine& engine = parent.GetGameObject().GetScene().GetEngine();
    engine::GameObject* object =
        engine.GetTemplates().Instantiate("Prefabs/" + std::string(name), &parent);
    if (!object)
        return nullptr;
    engine::Transform& t = object->GetTransform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalScale(engine::Vector3::One());
    return object;
}

engine::GameObject* UIDialog::Instantiate(engine::Transform& parent, std::string_view name) {
    engine::GameObject* object = InstantiateItem(parent, name);
    if (object)
        if (engine::RectTransform* rect = object->GetTransform().AsRect())
            rect->sizeDelta = {0, 0};
    return object;
}

} // namespace hex::ui

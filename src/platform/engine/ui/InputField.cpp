/*
 * Edits one line of UTF-8 text by keyboard and pointer, and shows through a label only the slice
 * that fits its width. The full string is kept here, with caret and anchor as byte offsets at code
 * point starts. RefreshView picks the slice from drawStart to drawEnd and writes it to the label,
 * so code that changes the text, caret or focus has to call it afterwards. Being selected or
 * deselected in the event system starts and ends the edit, and keys are handled only in between.
 * Pointer hits and drawing measure the same slice.
 */
#include "platform/engine/ui/InputField.h"

#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/input/Clipboard.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/backend/sdl/Fonts.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Utf8.h"

#include <cmath>
#include <limits>

namespace hex::engine {

namespace {

// Continuation bytes have the form 10xxxxxx, so any other byte starts a code point. Both ends of
// the text count as boundaries.
bool IsBoundary(std::string_view text, std::size_t index) {
    return index == 0 || index >= text.size() ||
           (static_cast<unsigned char>(text[index]) & 0xC0) != 0x80;
}

// The last code point boundary in [low, high] where `fits` holds; it holds at `low` and, once
// false, stays false. Measuring is the costly part of a long line, so this bisects.
template <class Fits>
std::size_t LastFitting(std::string_view text, std::size_t low, std::size_t high, Fits fits) {
    // The middle rounds up so that it is above low in every round; with low 4 and high 5, rounding
    // down would test 4 again and never finish. Moving forward to a boundary cannot pass high,
    // which is one itself.
    while (low < high) {
        std::size_t middle = low + (high - low + 1) / 2;
        while (middle < high && !IsBoundary(text, middle))
            ++middle;
        if (fits(middle))
            low = middle;
        else
            high = Utf8Previous(text, middle);
    }
    return low;
}

// The first code point boundary in [low, high] where `fits` holds; it holds at `high` and,
// once true, stays true.
template <class Fits>
std::size_t FirstFitting(std::string_view text, std::size_t low, std::size_t high, Fits fits) {
    // Here the middle rounds down, so it stays below high and each round shrinks the range from
    // one side or the other.
    while (low < high) {
        std::size_t middle = low + (high - low) / 2;
        while (middle > low && !IsBoundary(text, middle))
            --middle;
        if (fits(middle))
            high = middle;
        else
            low = Utf8Next(text, middle);
    }
    return low;
}

} // namespace

float InputField::MonospaceEstimate(std::string_view value, std::size_t byteIndex,
                                    const TextStyle& style) {
    // Takes 0.6 of the font size for each code point: three of them at size 20 come to 36.
    return 0.6f * static_cast<float>(style.fontSize) *
           static_cast<float>(Utf8Length(value.substr(0, std::min(byteIndex, value.size()))));
}

float InputField::GlyphAdvance(std::string_view value, std::size_t byteIndex,
                               const TextStyle& style) {
    // In the label's own units: Text::Draw leaves its scale on the canvas in its style.
    TextStyle local = style;
    local.scale = 1;
    float advance = Fonts::Shared().AdvanceTo(value, byteIndex, local);
    // Without a font file every advance is 0.
    if (advance <= 0 && byteIndex > 0)
        return MonospaceEstimate(value, byteIndex, style);
    return advance;
}

InputField::InputField() : measure(&InputField::GlyphAdvance) {}

// Members are copied by name, so a new setting needs an entry here. Focus, blink time and the
// drawn slice are not carried over, and the caret starts at the end of the text. The label and
// placeholder are the source's until RemapReferences runs.
InputField::InputField(const InputField& other)
    : Cloneable<InputField, Graphic>(other), textComponent(other.textComponent),
      placeholder(other.placeholder), characterLimit(other.characterLimit),
      readOnly(other.readOnly), interactable(other.interactable), caretColor(other.caretColor),
      selectionColor(other.selectionColor), caretWidth(other.caretWidth),
      caretBlinkRate(other.caretBlinkRate), onValueChanged(other.onValueChanged),
      onEndEdit(other.onEndEdit), measure(other.measure), text(other.text),
      caret(other.text.size()), anchor(other.text.size()) {}

void InputField::RemapReferences(const CloneMap& map) {
    map.Remap(textComponent);
    map.Remap(placeholder);
    onValueChanged.Remap(map);
    onEndEdit.Remap(map);
}

// An empty measure brings back the font's own advances. The slice depends on widths, so it is
// worked out again.
void InputField::SetTextMeasure(TextMeasure value) {
    measure = value ? std::move(value) : TextMeasure(&InputField::GlyphAdvance);
    RefreshView();
}

// The text is made a single line before it is cut, so the limit counts the characters that are
// really kept. The old drawStart may fall inside a code point of the new text, hence the reset to
// 0.
void InputField::SetTextWithoutNotify(std::string_view value) {
    text = Utf8SingleLine(value);
    if (characterLimit > 0)
        text.resize(Utf8PrefixBytes(text, static_cast<std::size_t>(characterLimit)));
    caret = anchor = text.size();
    drawStart = 0;
    RefreshView();
}

void InputField::SetText(std::string_view value) {
    // Compared after cleaning and cutting, so listeners run only when the stored text differs.
    std::string before = text;
    SetTextWithoutNotify(value);
    if (text != before)
        onValueChanged.Invoke(text);
}

std::string_view InputField::SelectedText() const {
    return std::string_view(text).substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void InputField::SetSelection(std::size_t anchorIndex, std::size_t caretIndex) {
    // Snap to the code point that holds the index.
    auto snap = [&](std::size_t i) {
        // Going one code point on and one back lands on the start of the one that holds the index:
        // in a character at bytes 1 and 2, index 2 goes to 3 and back to 1.
        return i >= text.size() ? text.size() : Utf8Previous(text, Utf8Next(text, i));
    };
    anchor = snap(anchorIndex);
    caret = snap(caretIndex);
    RefreshView();
}

void InputField::ActivateInputField() {
    if (!interactable || !IsActiveAndEnabled())
        return;
    // This only selects the object; the edit itself begins in OnSelect.
    GetEngine().GetEventSystem().SetSelectedGameObject(&GetGameObject());
}

void InputField::DeactivateInputField() {
    EventSystem& events = GetEngine().GetEventSystem();
    if (events.GetSelectedGameObject() == &GetGameObject())
        events.SetSelectedGameObject(nullptr);
    EndEditing();
}

void InputField::OnSelect() {
    if (!interactable || focused)
        return;
    focused = true;
    blinkTime = 0;
    RefreshView();
}

void InputField::OnDeselect() {
    EndEditing();
}

// Both OnDeselect and DeactivateInputField end up here, and the focus check makes the later call
// do nothing, so onEndEdit runs once for an edit. Focus is cleared before the listeners run, so
// they see a finished edit.
void InputField::EndEditing() {
    if (!focused)
        return;
    focused = false;
    anchor = caret;
    drawStart = 0;
    RefreshView();
    onEndEdit.Invoke(text);
}

void InputField::OnDisable() {
    // Ends without onEndEdit: the field may be going away, and its listeners' objects with it.
    if (!focused)
        return;
    // Focus has to go before the selection is cleared: an OnDeselect that follows then finds no
    // edit to end and onEndEdit stays silent.
    focused = false;
    anchor = caret;
    drawStart = 0;
    EventSystem& events = GetEngine().GetEventSystem();
    if (events.GetSelectedGameObject() == &GetGameObject())
        events.SetSelectedGameObject(nullptr);
    RefreshView();
}

void InputField::OnPointerDown(PointerEventData& data) {
    if (!focused)
        return;
    // With Shift held the anchor stays put and the selection stretches to the press. Otherwise the
    // press sets the anchor from which OnDrag extends.
    MoveCaret(IndexAt(data.position), GetEngine().GetInput().ShiftHeld());
}

void InputField::OnDrag(PointerEventData& data) {
    if (focused)
        MoveCaret(IndexAt(data.position), true);
}

void InputField::Update() {
    if (!focused)
        return;
    // Unscaled time keeps the caret blinking at its own rate whatever the game's time scale.
    blinkTime += GetEngine().GetTime().UnscaledDeltaTime();
    HandleKeys(GetEngine().GetInput());
}

void InputField::HandleKeys(const Input& input) {
    // A listener may end the edit, or free this field outright.
    std::shared_ptr<Lifetime> life = LifetimeToken();
    // The token outlives the field, and alive is read first so that focused is not touched on a
    // freed field. Ask this again after any step that may invoke a listener, before using a
    // member.
    auto editing = [&] { return life->alive && focused; };
    bool shift = input.ShiftHeld();
    if (input.ControlHeld()) {
        if (input.GetKeyDown(Key::A))
            SetSelection(0, text.size());
        if (input.GetKeyDown(Key::C))
            Copy();
        if (input.GetKeyDown(Key::X) && !readOnly && anchor != caret) {
            Copy();
            Replace(SelectionStart(), SelectionEnd(), {});
        }
        if (editing() && input.GetKeyDownOrRepeat(Key::V))
            Insert(GetEngine().GetClipboard().GetText());
    }
    if (!editing())
        return;
    if (input.GetKeyDownOrRepeat(Key::Left))
        Step(false, shift);
    if (input.GetKeyDownOrRepeat(Key::Right))
        Step(true, shift);
    if (input.GetKeyDown(Key::Home))
        MoveCaret(0, shift);
    if (input.GetKeyDown(Key::End))
        MoveCaret(text.size(), shift);
    // No new check is needed here, since the caret moves above invoke none of the field's events.
    // Erase does, so the steps after it ask again.
    if (input.GetKeyDownOrRepeat(Key::Backspace))
        Erase(false);
    if (editing() && input.GetKeyDownOrRepeat(Key::Delete))
        Erase(true);
    // Text that arrives while Control is held belongs to a shortcut and is not inserted.
    if (editing() && !input.ControlHeld() && !input.TypedText().empty())
        Insert(input.TypedText());
    // Enter comes last, so characters typed in the same frame are still part of the edit.
    if (editing() && input.GetKeyDown(Key::Enter))
        DeactivateInputField();
}

void InputField::Copy() {
    // With nothing selected the clipboard keeps what it had.
    if (anchor != caret)
        GetEngine().GetClipboard().SetText(SelectedText());
}

void InputField::Insert(std::string_view typed) {
    if (readOnly)
        return;
    std::string clean = Utf8SingleLine(typed);
    if (characterLimit > 0) {
        std::size_t limit = static_cast<std::size_t>(characterLimit);
        // The selection is about to be replaced, so its characters count as free: with a limit of
        // 10 and 9 characters, 3 of them selected, 6 are kept and 4 may come in.
        std::size_t kept = Utf8Length(text) - Utf8Length(SelectedText());
        std::size_t room = kept < limit ? limit - kept : 0;
        clean.resize(Utf8PrefixBytes(clean, room));
    }
    // When nothing is left to insert, the selection stays as it is instead of being deleted.
    if (clean.empty())
        return;
    Replace(SelectionStart(), SelectionEnd(), clean);
}

void InputField::Erase(bool forward) {
    if (readOnly)
        return;
    if (anchor != caret)
        Replace(SelectionStart(), SelectionEnd(), {});
    else if (forward && caret < text.size())
        Replace(caret, Utf8Next(text, caret), {});
    else if (!forward && caret > 0)
        Replace(Utf8Previous(text, caret), caret, {});
}

// Every edit by key goes through here. Both offsets must be code point boundaries with from not
// after to. The listeners are called last, when text, caret and view agree, and because one of
// them may free the field no member is used after that.
void InputField::Replace(std::size_t from, std::size_t to, std::string_view with) {
    text.replace(from, to - from, with);
    caret = anchor = from + with.size();
    blinkTime = 0;
    RefreshView();
    onValueChanged.Invoke(text);
}

void InputField::Step(bool forward, bool extend) {
    // With bytes 2 to 5 selected, Left goes to 2 and Right to 5, wherever the caret was.
    if (anchor != caret && !extend)
        MoveCaret(forward ? SelectionEnd() : SelectionStart(),
                  false); // an arrow collapses the selection
    else
        MoveCaret(forward ? Utf8Next(text, caret) : Utf8Previous(text, caret), extend);
}

void InputField::MoveCaret(std::size_t to, bool extend) {
    caret = to;
    if (!extend)
        anchor = caret;
    // Restarting the blink shows the caret at once in its new place.
    blinkTime = 0;
    RefreshView();
}

// Measures the piece on its own, as the label draws it, in the label's units.
float InputField::Width(std::size_t from, std::size_t to) const {
    const Text* label = textComponent.Get();
    if (!label || to <= from)
        return 0;
    std::string_view part = std::string_view(text).substr(from, to - from);
    return measure(part, part.size(), label->style);
}

void InputField::RefreshView() {
    if (Graphic* hint = placeholder.Get())
        hint->SetEnabled(text.empty());
    Text* label = textComponent.Get();
    if (!label)
        return;
    RectTransform* rect = label->GetGameObject().GetRectTransform();
    // A label without a rectangle has no width to respect, so all the text fits.
    float room = rect ? rect->LocalRect().width : std::numeric_limits<float>::max();
    std::size_t size = text.size();
    // Unfocused, the field shows the start of its text.
    std::size_t keep = focused ? caret : 0;
    // Moves the slice back when the caret has passed its left end; the search below also needs
    // drawStart to be no greater than keep.
    if (keep < drawStart)
        drawStart = keep;
    if (Width(0, size) <= room) {
        drawStart = 0;
        drawEnd = size;
    } else {
        // Keep the caret in view, then fill the room after it, then before it.
        drawStart = FirstFitting(text, drawStart, keep,
                                 [&](std::size_t start) { return Width(start, keep) <= room; });
        drawEnd = LastFitting(text, keep, size,
                              [&](std::size_t end) { return Width(drawStart, end) <= room; });
        // At the end of the text, space left over is filled from the front. If deleting leaves 10
        // such characters with the slice starting at 7, the start goes back to 5.
        if (drawEnd == size)
            drawStart = FirstFitting(text, 0, drawStart,
                                     [&](std::size_t start) { return Width(start, size) <= room; });
    }
    std::string_view visible = std::string_view(text).substr(drawStart, drawEnd - drawStart);
    if (label->text != visible)
        label->text.assign(visible);
}

// Gives the x at which the slice begins in the label's rectangle. A slice of 60 in a box of 100
// leaves 40 free, so it starts 20 in when centred and 40 in when aligned right.
float InputField::SliceLeft() const {
    const Text* label = textComponent.Get();
    RectTransform* rect = label ? label->GetGameObject().GetRectTransform() : nullptr;
    if (!rect)
        return 0;
    Rect box = rect->LocalRect();
    float free = box.width - Width(drawStart, drawEnd);
    switch (label->style.align) {
    case TextStyle::Align::Left:
        return box.x;
    case TextStyle::Align::Center:
        return box.x + free / 2;
    case TextStyle::Align::Right:
        return box.x + free;
    }
    return box.x;
}

std::size_t InputField::IndexAt(Vector2 screen) const {
    const Text* label = textComponent.Get();
    RectTransform* rect = label ? label->GetGameObject().GetRectTransform() : nullptr;
    if (!rect)
        return caret;
    // The point goes from screen to canvas to world and then into the label's own space, where the
    // widths are measured.
    Vector2 world = Camera::CanvasToWorld(GetEngine().GetCamera().ScreenToCanvas(screen));
    float x = rect->InverseTransformPoint(world).x - SliceLeft();
    // Past either end of the slice: one step beyond, so a drag scrolls the text.
    if (x < 0)
        return Utf8Previous(text, drawStart);
    if (x > Width(drawStart, drawEnd))
        return Utf8Next(text, drawEnd);
    std::size_t best = drawStart;
    float bestDistance = std::numeric_limits<float>::max();
    // Tries every boundary of the slice including drawEnd, so a click can land behind the last
    // character. On a tie the earlier one wins.
    for (std::size_t i = drawStart;; i = Utf8Next(text, i)) {
        float distance = std::abs(Width(drawStart, i) - x);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
        if (i >= drawEnd)
            break;
    }
    return best;
}

// Draws only the selection or the caret, and only during an edit.
void InputField::Draw(Renderer& renderer, const Quad&, float alpha) {
    const Text* label = textComponent.Get();
    RectTransform* rect = label ? label->GetGameObject().GetRectTransform() : nullptr;
    if (!focused || !rect)
        return;
    Rect box = rect->LocalRect();
    Affine2 toWorld = rect->LocalToWorld();
    // The strip is 1.2 times the font size high, 24 for size 20, but no higher than the box, and
    // is centred in it.
    float height = std::min(box.height, static_cast<float>(label->style.fontSize) * 1.2f);
    float bottom = box.y + (box.height - height) / 2;
    auto strip = [&](float x0, float x1, Color fill) {
        Quad q;
        Vector2 local[4] = {
            {x0, bottom}, {x1, bottom}, {x1, bottom + height}, {x0, bottom + height}};
        // Each corner is transformed separately, so the strip follows a rotated or scaled label.
        for (int i = 0; i < 4; ++i)
            q.p[i] = Camera::WorldToCanvas(toWorld.Apply(local[i]));
        renderer.DrawRect(q, {fill.r, fill.g, fill.b, fill.a * alpha});
    };
    float left = SliceLeft();
    if (anchor != caret) {
        // Only the part inside the slice is drawn: bytes 2 to 9 selected with 4 to 8 visible give
        // a strip from 4 to 8.
        std::size_t from = std::max(SelectionStart(), drawStart),
                    to = std::min(SelectionEnd(), drawEnd);
        if (from < to)
            strip(left + Width(drawStart, from), left + Width(drawStart, to), selectionColor);
        return;
    }
    // The rate is in blinks per second: at 2 the period is 0.5, with the caret shown for the first
    // 0.25. A rate of 0 or less keeps it steady.
    float period = caretBlinkRate > 0 ? 1 / caretBlinkRate : 0;
    if (period > 0 && std::fmod(blinkTime, period) >= period / 2)
        return;
    float x = left + Width(drawStart, caret);
    strip(x - caretWidth / 2, x + caretWidth / 2, caretColor);
}

} // namespace hex::engine

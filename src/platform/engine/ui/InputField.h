#pragma once

#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Listeners.h"
#include "platform/engine/input/PointerEvents.h"
#include "platform/engine/render/Renderer.h"

#include <functional>
#include <string>
#include <string_view>

namespace hex::engine {

class Input;
class Text;

// A single-line text field. A press focuses it and places the caret; typing inserts at the
// caret; Shift with the arrows, Home and End, or a drag, selects; Ctrl+A, C, X, V select all,
// copy, cut and paste through the engine's clipboard. Enter or a press elsewhere ends the
// edit (onEndEdit); disabling it does too, silently. Its text component shows the part of the text
// around the caret; the field itself draws the selection and the blinking caret. Indexes are UTF-8
// byte offsets, always at code point boundaries.
class InputField : public Cloneable<InputField, Graphic>,
                   public PointerDownHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public SelectHandler,
                   public DeselectHandler {
public:
    // The caret's x after the first byteIndex bytes of text, in the text rectangle's units.
    using TextMeasure =
        std::function<float(std::string_view text, std::size_t byteIndex, const TextStyle& style)>;
    // The default: the glyphs of the shared fonts, or the estimate when no font file is found.
    static float GlyphAdvance(std::string_view text, std::size_t byteIndex, const TextStyle& style);
    // 0.6 of the font size per code point.
    static float MonospaceEstimate(std::string_view text, std::size_t byteIndex,
                                   const TextStyle& style);

    InputField();
    InputField(const InputField& other); // settings and text; not the focus

    Handle<Text> textComponent;
    Handle<Graphic> placeholder; // shown while the text is empty
    int characterLimit = 0;      // in code points; 0 is none
    bool readOnly = false;       // selecting and copying still work
    bool interactable = true;
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    Color selectionColor{0.66f, 0.81f, 1, 0.75f};
    float caretWidth = 2;
    float caretBlinkRate = 0.85f; // blinks per second
    Listeners<const std::string&> onValueChanged;
    Listeners<const std::string&> onEndEdit;

    const std::string& GetText() const { return text; }
    // Keeps what a single line may hold, up to the character limit; the caret goes to the end.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);
    void SetTextMeasure(TextMeasure value);

    bool IsFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();
    std::size_t CaretPosition() const { return caret; }
    std::size_t SelectionAnchor() const { return anchor; }
    std::string_view SelectedText() const;
    void SetSelection(std::size_t anchorIndex, std::size_t caretIndex);

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData&) override {}
    void OnSelect() override;
    void OnDeselect() override;
    void Draw(Renderer& renderer, const Quad& quad, float alpha) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void Start() override { RefreshView(); }
    void OnDisable() override;
    void Update() override;

private:
    void HandleKeys(const Input& input);
    void Insert(std::string_view typed);
    void Replace(std::size_t from, std::size_t to, std::string_view with);
    void Erase(bool forward);
    void Step(bool forward, bool extend);
    void MoveCaret(std::size_t to, bool extend);
    void Copy();
    void EndEditing();
    // Picks the slice of text shown around the caret and hands it to the text component.
    void RefreshView();
    float Width(std::size_t from, std::size_t to) const;
    float SliceLeft() const;
    std::size_t IndexAt(Vector2 screen) const;
    std::size_t SelectionStart() const { return std::min(anchor, caret); }
    std::size_t SelectionEnd() const { return std::max(anchor, caret); }

    TextMeasure measure;
    std::string text;
    std::size_t caret = 0;
    std::size_t anchor = 0;
    std::size_t drawStart = 0;
    std::size_t drawEnd = 0;
    float blinkTime = 0;
    bool focused = false;
};

} // namespace hex::engine

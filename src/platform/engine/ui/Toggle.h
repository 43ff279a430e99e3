#pragma once

#include "platform/engine/ui/Listeners.h"
#include "platform/engine/ui/Selectable.h"

namespace hex::engine {

// An on/off switch: a click flips it; its checkmark graphic is drawn only while on.
class Toggle : public Cloneable<Toggle, Selectable>, public PointerClickHandler {
public:
    Handle<Graphic> graphic; // the checkmark
    Listeners<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    // Tells the listeners when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& data) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void Start() override;

private:
    void ShowCheckmark();

    bool isOn = false;
};

} // namespace hex::engine

#pragma once

#include "platform/engine/ui/Listeners.h"
#include "platform/engine/ui/Selectable.h"

namespace hex::engine {

// Clicked when a press begins and ends on it without turning into a drag.
class Button : public Cloneable<Button, Selectable>, public PointerClickHandler {
public:
    Listeners<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    void RemapReferences(const CloneMap& map) override;
};

} // namespace hex::engine

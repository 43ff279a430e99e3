#pragma once

#include "platform/engine/scene/Component.h"

namespace hex::engine {

// What a child tells the layout group above it. Numbers below 0 are not set. After changing
// them at run time, call SetDirty on the group.
class LayoutElement : public Cloneable<LayoutElement> {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;

protected:
    void OnEnable() override { MarkGroupDirty(); }
    void OnDisable() override { MarkGroupDirty(); }

private:
    void MarkGroupDirty();
};

} // namespace hex::engine

#pragma once

#include "platform/engine/scene/Component.h"

namespace hex::engine {

// Sizes its object to the preferred size of the layout group on the same object, so a
// scroll view's content grows with its children. Anchor the content at the edge it should
// grow away from (pivot at the top for a list that grows downwards).
class ContentSizeFitter : public Cloneable<ContentSizeFitter> {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

protected:
    void OnEnable() override { MarkGroupDirty(); }
    void OnDisable() override { MarkGroupDirty(); }

private:
    void MarkGroupDirty();
};

} // namespace hex::engine

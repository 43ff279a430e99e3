#pragma once

#include "ui/dialog/UIDialog.h"

namespace hex::ui {

// A dialog drawn above every other: showing it moves it to the end of its parent's children.
class UIPopup : public UIDialog {
public:
    void SetAsLast() override { GetTransform().SetAsLastSibling(); }

protected:
    UIPopup() = default;
    UIPopup(const UIPopup&) = default;
};

} // namespace hex::ui

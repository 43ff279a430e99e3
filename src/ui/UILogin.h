#pragma once

#include "ui/dialog/UIDialog.h"

namespace hex::ui {

// A login screen that nothing opens; hidden at start-up.
class UILogin : public engine::Cloneable<UILogin, UIDialog> {
public:
    void BeforeShow() override;
};

} // namespace hex::ui

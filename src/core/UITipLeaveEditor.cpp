/*
 * Turns the dialog's Leave action into an application quit request.
 */
#include "core/UITipLeaveEditor.h"

#include "platform/engine/services/Application.h"

namespace hex::core {

void UITipLeaveEditor::Leave() {
    GetEngine().GetApplication().RequestQuit();
}

} // namespace hex::core

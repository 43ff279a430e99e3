#pragma once

#include "platform/engine/scene/Scene.h"
#include "rewards/UITipDailyLogin.h"
#include "support/TestHost.h"

namespace hex::flows {

// The first start of a day greets the player with the login tip over home; flows that are
// about something else begin once it has been closed (and has paid its row).
inline void CloseLoginTip(testing::TestHost& host) {
    host.StepSeconds(1);
    if (host.GetScene().FindObjectOfType<rewards::UITipDailyLogin>()) {
        host.PressBack();
        host.StepSeconds(2);
    }
}

} // namespace hex::flows

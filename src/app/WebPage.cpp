#include "app/WebPage.h"

#include "platform/engine/Engine.h"
#include "platform/engine/services/Application.h"

#include <SDL.h>
#include <emscripten.h>
#include <string>

namespace hex::app {

namespace {

// "noopener": the store or promoted page gets no handle on the game's tab.
EM_JS(int, OpenInNewTab, (const char* address),
      { return window.open(UTF8ToString(address), '_blank', 'noopener') ? 1 : 0; });

} // namespace

void UseWebPage(engine::Engine& engine) {
    engine.GetApplication().SetUrlHandler([](std::string_view address) {
        // Opening returns null with noopener even when the tab opened, so it always counts.
        OpenInNewTab(std::string(address).c_str());
        return true;
    });
}

} // namespace hex::app

// The page's back, as the key a phone's back button sends.
extern "C" EMSCRIPTEN_KEEPALIVE void HexWebBack() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = SDLK_AC_BACK;
        event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        SDL_PushEvent(&event);
    }
}

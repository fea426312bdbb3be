// The browser's form: SDL keeps a copied text inside the page, so the page's own clipboard takes
// it (navigator.clipboard.writeText), which answers later, or refuses without the permission or
// outside a secure page.
#include "platform/sdl/clipboard_writer.h"

#include <emscripten.h>

#include <map>
#include <utility>

#include "engine/core/main_thread_queue.h"

namespace platform {
namespace {

std::map<int, engine::Application::ClipboardDone>& Waiting() {
    static std::map<int, engine::Application::ClipboardDone> waiting;
    return waiting;
}

// Hands `text` to the page's clipboard; the page calls twofold_clipboard_done(request, ok).
// (Plain functions: the macro's text spaces an arrow's two characters apart.)
EM_JS(void, WritePageClipboard, (const char* text, int request), {
    function done(ok) {
        Module._twofold_clipboard_done(request, ok ? 1 : 0);
    }
    const value = UTF8ToString(text);
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
        setTimeout(
            function() { done(false); }, 0);
        return;
    }
    navigator.clipboard.writeText(value).then(
        function() { done(true); }, function() { done(false); });
});

}  // namespace

engine::Application::ClipboardWriter WindowClipboardWriter() {
    return [](const std::string& text, engine::Application::ClipboardDone done) {
        static int next = 0;
        const int request = ++next;
        Waiting()[request] = std::move(done);
        WritePageClipboard(text.c_str(), request);
    };
}

}  // namespace platform

// The page's answer, outside any frame: the game hears it on its main thread's queue.
extern "C" EMSCRIPTEN_KEEPALIVE void twofold_clipboard_done(int request, int ok) {
    auto& waiting = platform::Waiting();
    const auto it = waiting.find(request);
    if (it == waiting.end()) return;
    engine::Application::ClipboardDone done = std::move(it->second);
    waiting.erase(it);
    if (done) engine::MainThreadQueue::Enqueue([done = std::move(done), ok] { done(ok != 0); });
}

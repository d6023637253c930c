// JsPage: each call goes to the page object the module was made with (Module.page); texts
// cross as UTF-8, the local time and the storage are the browser's own.
#include "web/page_js.h"

#include <cstdlib>
#include <string>

#include <emscripten.h>

#include "web/latin1_text.h"

// clang-format off
EM_JS(void, js_cell, (int index, int tile), {
    Module.page.cell(index, tile);
});
EM_JS(void, js_score_boxes, (const char* score, const char* level, const char* lives), {
    Module.page.scoreBoxes(UTF8ToString(score), UTF8ToString(level), UTF8ToString(lives));
});
EM_JS(void, js_message, (const char* text), {
    Module.page.message(UTF8ToString(text));
});
EM_JS(void, js_marquee, (const char* text), {
    Module.page.marquee(UTF8ToString(text));
});
EM_JS(void, js_sound, (int id), {
    Module.page.sound(id);
});
EM_JS(void, js_controls, (const char* caption, const char* states), {
    Module.page.controls(UTF8ToString(caption), UTF8ToString(states));
});
EM_JS(void, js_ask_name, (), {
    Module.page.askName();
});
// A missing or odd answer reads as nothing held.
EM_JS(int, js_keys, (), {
    return (Module.page.keys() | 0) & 31;
});
EM_JS(int, js_pad, (), {
    return (Module.page.pad() | 0) & 31;
});
// 1 with the axes and the buttons filled in, 0 when no gamepad is connected.
EM_JS(int, js_gamepad, (double* axes, int* buttons), {
    var g = Module.page.gamepad();
    if (!g || !g.connected) return 0;
    HEAPF64[axes >> 3] = Number(g.x) || 0;
    HEAPF64[(axes >> 3) + 1] = Number(g.y) || 0;
    HEAP32[buttons >> 2] = g.buttons | 0;
    return 1;
});
EM_JS(void, js_local_time, (int* fields), {
    var d = new Date();
    var values = [d.getFullYear(), d.getMonth() + 1, d.getDay(), d.getDate(), d.getHours(),
                  d.getMinutes(), d.getSeconds(), d.getMilliseconds()];
    for (var i = 0; i < values.length; ++i) HEAP32[(fields >> 2) + i] = values[i];
});
// One item of the browser's local storage as a malloc'd UTF-8 string, with answer[0] = 1 and
// answer[1] its length in bytes (it may hold NULs). Else 0, with answer[0] = 0 when nothing is
// stored and 2 when the browser does not let the page read its storage (or no memory is left
// for the text).
EM_JS(char*, js_load_stored, (const char* key, int* answer), {
    var text = null;
    try { text = localStorage.getItem(UTF8ToString(key)); }
    catch (e) { HEAP32[answer >> 2] = 2; return 0; }
    if (typeof text !== "string") { HEAP32[answer >> 2] = 0; return 0; }
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    if (!buffer) { HEAP32[answer >> 2] = 2; return 0; }
    HEAP32[answer >> 2] = 1;
    HEAP32[(answer >> 2) + 1] = stringToUTF8(text, buffer, size);
    return buffer;
});
// 1 when stored, 0 when the browser refused (storage full, switched off or blocked).
EM_JS(int, js_store, (const char* key, const char* text), {
    try { localStorage.setItem(UTF8ToString(key), UTF8ToString(text)); return 1; }
    catch (e) { return 0; }
});
// clang-format on

namespace {

// The storage keys: the leaderboard file's bytes, and the recordings beside it.
constexpr char LeaderboardKey[] = "vorbin.Classifica.txt";
constexpr char ReplaysKey[] = "vorbin.Replay";

StoredFile loadStored(const char* key, std::string& text) {
    int answer[2] = {0, 0};
    char* stored = js_load_stored(key, answer);
    if (stored == nullptr)
        return answer[0] == 0 ? StoredFile::None : StoredFile::Unreadable;
    text.assign(stored, static_cast<std::size_t>(answer[1]));
    std::free(stored);
    return StoredFile::Loaded;
}

} // namespace

void JsPage::cell(int index, int tile) {
    js_cell(index, tile);
}

void JsPage::scoreBoxes(const std::string& score, const std::string& level,
                        const std::string& lives) {
    js_score_boxes(utf8FromLatin1(score).c_str(), utf8FromLatin1(level).c_str(),
                   utf8FromLatin1(lives).c_str());
}

void JsPage::message(const std::string& text) {
    js_message(utf8FromLatin1(text).c_str());
}

void JsPage::marquee(const std::string& text) {
    js_marquee(utf8FromLatin1(text).c_str());
}

void JsPage::sound(int id) {
    js_sound(id);
}

void JsPage::controls(const std::string& caption, const std::string& states) {
    js_controls(utf8FromLatin1(caption).c_str(), states.c_str());
}

void JsPage::askName() {
    js_ask_name();
}

unsigned JsPage::keys() {
    return static_cast<unsigned>(js_keys());
}

unsigned JsPage::pad() {
    return static_cast<unsigned>(js_pad());
}

GamepadReading JsPage::gamepad() {
    GamepadReading reading;
    double axes[2] = {0, 0};
    int buttons = 0;
    if (js_gamepad(axes, &buttons) != 0) {
        reading.connected = true;
        reading.x = axes[0];
        reading.y = axes[1];
        reading.buttons = static_cast<unsigned>(buttons);
    }
    return reading;
}

LocalTime JsPage::localTime() {
    int f[8] = {};
    js_local_time(f);
    LocalTime t;
    t.year = f[0];
    t.month = f[1];
    t.dayOfWeek = f[2];
    t.day = f[3];
    t.hour = f[4];
    t.minute = f[5];
    t.second = f[6];
    t.millisecond = f[7];
    return t;
}

StoredFile JsPage::loadLeaderboard(std::string& bytes) {
    std::string text;
    const StoredFile found = loadStored(LeaderboardKey, text);
    if (found == StoredFile::Loaded)
        bytes = latin1FromUtf8(text);
    return found;
}

bool JsPage::storeLeaderboard(const std::string& bytes) {
    return js_store(LeaderboardKey, utf8FromLatin1(bytes).c_str()) != 0;
}

StoredFile JsPage::loadReplays(std::string& text) {
    return loadStored(ReplaysKey, text);
}

bool JsPage::storeReplays(const std::string& text) {
    return js_store(ReplaysKey, text.c_str()) != 0;
}

// The screen description written out as JSON for the page.
#include "web/screen_json.h"

#include <cstdio>
#include <utility>

#include "game/board.h"
#include "game/commands.h"
#include "game/screen.h"
#include "vorbin_identity.h"
#include "web/latin1_text.h"

namespace {

using namespace Screen;

// Every record's JSON; Object::add finds them all.
std::string toJson(int value);
// Declared before Object so that add, a template, finds every overload by ordinary lookup at its
// definition; argument-dependent lookup would not reach them here in the unnamed namespace.
std::string toJson(unsigned value);
std::string toJson(bool value);
std::string toJson(const char* text);
std::string toJson(const Colour& c);
std::string toJson(const FontSpec& font);
std::string toJson(const Box& box);
std::string toJson(const TextCell& cell);
std::string toJson(const ButtonSpec& button);
std::string toJson(const MenuEntry& entry);
std::string toJson(const DialogTexts& dialog);
std::string toJson(const FrameRing& ring);
std::string toJson(const ControlBits& bits);
std::string toJson(const ControlText& control);

// Numbers are written in decimal by std::to_string.
std::string toJson(int value) {
    return std::to_string(value);
}
std::string toJson(unsigned value) {
    return std::to_string(value);
}
std::string toJson(bool value) {
    return value ? "true" : "false";
}
// The text is taken as Latin-1 and comes out quoted as UTF-8 by jsonString.
std::string toJson(const char* text) {
    return jsonString(text);
}
// Each channel's low byte becomes two lowercase hex digits: red 255, green 128, blue 0 gives
// "#ff8000"; the seven characters and the NUL fill hex exactly.
std::string toJson(const Colour& c) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c.red & 0xFF, c.green & 0xFF, c.blue & 0xFF);
    return jsonString(hex);
}

// A JSON object built member by member.
class Object {
  public:
    // The first member opens the brace and each later one adds a comma; json goes in unchanged, so
    // it must already be valid JSON.
    Object& raw(const char* key, const std::string& json) {
        text += (text.empty() ? "{" : ",") + jsonString(key) + ":" + json;
        return *this;
    }
    // The toJson overload is chosen by T; a string literal decays to const char* and is quoted.
    template <typename T> Object& add(const char* key, const T& value) {
        return raw(key, toJson(value));
    }
    // An object with no members is "{}"; the closing brace is added only here.
    std::string json() const { return text.empty() ? "{}" : text + "}"; }

  private:
    std::string text;
};

// Fonts are named by their member; the cells and the controls refer to them by that name.
const char* fontName(const FontSpec* font) {
    // Compared by address with the three fonts of Screen; any other pointer, null included, gives
    // an empty name.
    return font == &formFont      ? "formFont"
           : font == &messageFont ? "messageFont"
           : font == &statusFont  ? "statusFont"
                                  : "";
}

std::string toJson(const FontSpec& font) {
    return Object()
        .add("face", font.face)
        .add("cellHeight", font.cellHeight)
        .add("bold", font.bold)
        .json();
}
// Returned as an Object so that text cells and buttons can append their own members after the
// box's four.
Object boxObject(const Box& box) {
    Object o;
    o.add("x", box.x).add("y", box.y).add("width", box.width).add("height", box.height);
    return o;
}
std::string toJson(const Box& box) {
    return boxObject(box).json();
}
// Any alignment other than Left is written as "centre".
std::string toJson(const TextCell& cell) {
    return boxObject(cell.box)
        .add("font", fontName(cell.font))
        .add("align", cell.align == Align::Left ? "left" : "centre")
        .add("border", cell.border)
        .json();
}
std::string toJson(const ButtonSpec& button) {
    Object o = boxObject(button.box);
    o.add("caption", button.caption);
    // Without a running caption the member is left out, not written as null.
    if (button.runningCaption != nullptr)
        o.add("runningCaption", button.runningCaption);
    return o.json();
}
// In the "menus" object an entry is only its caption; menuEntryJson gives the full record used by
// the menu bar.
std::string toJson(const MenuEntry& entry) {
    return toJson(entry.caption);
}
std::string toJson(const DialogTexts& dialog) {
    return Object().add("caption", dialog.caption).add("text", dialog.text).json();
}
std::string toJson(const FrameRing& ring) {
    return Object().add("topLeft", ring.topLeft).add("bottomRight", ring.bottomRight).json();
}

std::string toJson(const ControlBits& bits) {
    return Object()
        .add("left", bits.left)
        .add("right", bits.right)
        .add("up", bits.up)
        .add("down", bits.down)
        .add("fire", bits.fire)
        .json();
}

// Every menu entry by its member name: the page finds its own behaviour for an item by it.
const std::pair<const char*, const MenuEntry*> menuEntries[] = {
    {"fileMenu", &fileMenu},
    {"exitItem", &exitItem},
    {"optionsMenu", &optionsMenu},
    {"joystickItem", &joystickItem},
    {"infiniteLivesItem", &infiniteLivesItem},
    {"fullScreenItem", &fullScreenItem},
    {"helpMenu", &helpMenu},
    {"guideItem", &guideItem},
    {"homeItem", &homeItem},
    {"leaderboardMenu", &leaderboardMenu},
    {"leaderboardLinesItem", &leaderboardLinesItem},
    {"bestGamesItem", &bestGamesItem},
    {"openReplayItem", &openReplayItem},
};

// Declared here for menuEntryJson; defined further down.
const char* menuEntryName(const MenuEntry* entry);

// edition and kind index fixed name arrays by their enum value, so those enums must keep three and
// four values in this order. An entry missing from menuEntries is named "".
std::string menuEntryJson(const MenuEntry* entry) {
    const char* name = menuEntryName(entry);
    static const char* editions[] = {"both", "window", "page"};
    static const char* kinds[] = {"command", "check", "link", "leaderboardLines"};
    return Object()
        .add("name", name)
        .add("caption", entry->caption)
        .add("edition", editions[static_cast<int>(entry->edition)])
        .add("kind", kinds[static_cast<int>(entry->kind)])
        .json();
}

// The menu bar in its order: each menu's title and its items.
std::string menuBarJson() {
    // Each menu becomes an object whose title is a full entry record and whose items are an array
    // of such records; the menus together form one array, each list opening with its first
    // element.
    std::string menus;
    for (const MenuSpec& menu : menuBar) {
        std::string items;
        for (int i = 0; i < menu.itemCount; ++i)
            items += (items.empty() ? "[" : ",") + menuEntryJson(menu.items[i]);
        menus += (menus.empty() ? "[" : ",") +
                 Object().raw("title", menuEntryJson(menu.title)).raw("items", items + "]").json();
    }
    return menus + "]";
}

std::string toJson(const ControlText& control) {
    return Object().add("caption", control.caption).add("name", control.name).json();
}

std::string playbackDescription() {
    return Object()
        .add("caption", playbackCaption)
        .add("pause", playbackPause)
        .add("go", playbackGo)
        .add("timeName", playbackTimeName)
        .json();
}

// A linear search by address; an entry that is not in menuEntries gives "".
const char* menuEntryName(const MenuEntry* entry) {
    for (const auto& [key, known] : menuEntries)
        if (known == entry)
            return key;
    return "";
}

// The table of commands in its order: what the page builds its bar from, finds its
// elements' commands by, and matches its keys against.
std::string commandsJson() {
    // Indexed by the Command value, so the order must follow the enum.
    static const char* commands[] = {
        "play",          "togglePause",   "pause",          "resume",         "joystick",
        "infiniteLives", "watchLine",     "playbackPause",  "playbackStep",   "playbackRestart",
        "playbackSeek",  "playbackSpeed", "playbackFaster", "playbackSlower", "playbackStop",
        "info",          "exit",          "link",           "fullScreen",     "bestGames",
        "openReplay",    "download",
    };
    // Checks only the count, against Command::Download + 1; places and whens have no such check.
    static_assert(sizeof commands / sizeof commands[0] == static_cast<int>(Command::Download) + 1,
                  "a name for every command");
    static const char* places[] = {"none",     "button", "menu", "bar",
                                   "barSpeed", "pad",    "line", "topBar"};
    static const char* whens[] = {"always", "playbackPaused", "playbackPlaying"};
    std::string rows;
    // One object per row, in table order. The page's keys skip null entries, argument goes in as a
    // plain number, and menuItem and element are written only when the row has them.
    for (const CommandRow& row : Commands::table) {
        std::string keys;
        for (const char* key : row.pageKeys)
            if (key != nullptr)
                keys += (keys.empty() ? "[" : ",") + jsonString(key);
        Object o;
        o.add("id", row.id)
            .add("command", commands[static_cast<int>(row.command)])
            .add("caption", row.caption)
            .add("name", row.name)
            .raw("argument", std::to_string(row.argument))
            .add("place", places[static_cast<int>(row.place)])
            .add("sessions", Commands::isSessions(row.command))
            .raw("keys", keys.empty() ? "[]" : keys + "]")
            .add("keyWhen", whens[static_cast<int>(row.keyWhen)])
            .add("keyRepeats", row.keyRepeats);
        if (row.menuEntry != nullptr)
            o.add("menuItem", menuEntryName(row.menuEntry));
        if (row.pageElement != nullptr)
            o.add("element", row.pageElement);
        // Rows are joined like the other arrays: a '[' before the first and a ',' before each one
        // after it.
        rows += (rows.empty() ? "[" : ",") + o.json();
    }
    return rows + "]";
}

} // namespace

// The key of each entry is the description's own name for it.
#define NAMED(name) #name, Screen::name

// NAMED(x) expands to the key "x" and the value Screen::x. The sunken frame's rings are built
// first as an array, and then the whole description becomes one object; the field's columns and
// rows are both BoardSide.
std::string screenJson() {
    std::string rings;
    for (const FrameRing& ring : sunkenFrame)
        rings += (rings.empty() ? "[" : ",") + toJson(ring);
    rings += "]";

    // Nested groups are built as Objects of their own and inserted with raw, which takes their
    // JSON as it is.
    return Object()
        .add(NAMED(clientWidth))
        .add(NAMED(clientHeight))
        .add(NAMED(timerMs))
        .raw("field", Object()
                          .add("x", field.x)
                          .add("y", field.y)
                          .add("tileSize", field.tileSize)
                          .add("columns", BoardSide)
                          .add("rows", BoardSide)
                          .json())
        .raw("fonts",
             Object().add(NAMED(formFont)).add(NAMED(messageFont)).add(NAMED(statusFont)).json())
        .add("controlFont", fontName(controlFont))
        .raw("colours", Object()
                            .add(NAMED(formColour))
                            .add(NAMED(cellTextColour))
                            .add(NAMED(controlColour))
                            .add(NAMED(controlTextColour))
                            .add(NAMED(playColour))
                            .add(NAMED(playTextColour))
                            .add(NAMED(tileBackColour))
                            .raw("sunkenFrame", rings)
                            .json())
        .add(NAMED(logoImage))
        .add(NAMED(helpImage))
        .raw("cells", Object()
                          .add(NAMED(marqueeCell))
                          .add(NAMED(messageCell))
                          .add(NAMED(scoreCell))
                          .add(NAMED(levelCell))
                          .add(NAMED(livesCell))
                          .json())
        .raw("buttons",
             Object().add(NAMED(playButton)).add(NAMED(infoButton)).add(NAMED(closeButton)).json())
        .raw("menus", Object()
                          .add(NAMED(fileMenu))
                          .add(NAMED(exitItem))
                          .add(NAMED(optionsMenu))
                          .add(NAMED(joystickItem))
                          .add(NAMED(infiniteLivesItem))
                          .add(NAMED(helpMenu))
                          .add(NAMED(guideItem))
                          .add(NAMED(homeItem))
                          .add(NAMED(leaderboardMenu))
                          .add(NAMED(bestGamesItem))
                          .add(NAMED(openReplayItem))
                          .add(NAMED(fullScreenItem))
                          .json())
        .raw("menuBar", menuBarJson())
        .raw("playback", playbackDescription())
        .raw("commands", commandsJson())
        .add(NAMED(inputMask))
        .add(NAMED(nameForm))
        .add(NAMED(exitQuestion))
        .raw("sounds",
             Object().add("key", SoundKey).add("door", SoundDoor).add("caught", SoundCaught).json())
        .json();
}

// The 64-bit fields go through raw, because toJson has no overload for std::int64_t and a call
// with one would be ambiguous among int, unsigned and bool. time uses the const char* overload;
// the temporary string lives until the end of the statement.
std::string playbackJson(const PlaybackStatus& status) {
    auto number = [](std::int64_t value) { return std::to_string(value); };
    return Object()
        .add("paused", status.paused)
        .add("ended", status.ended)
        .add("speed", status.speed)
        .raw("tick", number(status.tick))
        .raw("lastTick", number(status.lastTick))
        .raw("positionMs", number(status.positionMs))
        .raw("lengthMs", number(status.lengthMs))
        .add("time", playbackTimeText(status).c_str())
        .json();
}

// Written without Object, since the values are std::string and no toJson takes one. Only the first
// member has no comma before it, because at that point json holds just "{".
std::string aboutJson() {
    const std::pair<const char*, std::string> fields[] = {
        {"version", VORBIN_VERSION_STRING},
        {"appName", VORBIN_NAME},
        {"credits", VORBIN_CREDITS},
        {"notice", VORBIN_NOTICE},
        {"homePage", VORBIN_HOME_PAGE},
        {"helpPage", VORBIN_HELP_PAGE},
        {"mail", VORBIN_MAIL},
    };
    std::string json = "{";
    for (const auto& [key, value] : fields) {
        if (json.size() > 1)
            json += ",";
        json += jsonString(key) + ":" + jsonString(value);
    }
    return json + "}";
}

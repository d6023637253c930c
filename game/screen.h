// The main screen without a window: where each element of the main form stands and how big it
// is, its colours, fonts, captions and fixed texts, the game timer's period and the sound ids.
//
// The one description both editions read: the Windows form (mainform/) builds its elements
// from it, the browser module hands it to the page as JSON at start-up (web/screen_json.h),
// and the end-to-end tests get their positions from it (tools/screen). Each record is named
// after the FormMain member it describes. Positions are in pixels from the top-left corner of
// the 640 x 480 client area; texts are the program's 8-bit text.
#pragma once

#include "game/input.h"

// Resource numbers of the three sounds (mainform/sound_ids.cpp ties them to the resource
// script); the page plays assets/key, door and caught for them.
constexpr int SoundKey = 1008;
constexpr int SoundDoor = 1009;
constexpr int SoundCaught = 1013;

namespace Screen {

struct Box {
    int x;
    int y;
    int width;
    int height;
};

// Red, green and blue, each 0..255.
struct Colour {
    int red;
    int green;
    int blue;
};

// A font as the window asks for it: the face, the cell height in pixels (ascent plus
// descent, a positive GDI height) and bold or regular weight.
struct FontSpec {
    const char* face;
    int cellHeight;
    bool bold;
};

enum class Align { Left, Centre };

// A line of text, centred vertically by its font's cell height.
struct TextCell {
    Box box;
    const FontSpec* font;
    Align align;
    bool border; // the sunken frame below around it; the text stands inside the frame
};

// A button's caption is drawn centred in controlFont. runningCaption, when set, replaces the
// caption while a game runs.
struct ButtonSpec {
    Box box;
    const char* caption;
    const char* runningCaption;
};

// Which edition shows a menu entry: the window has no full screen and lists the leaderboard
// in its menu; the page cannot close its tab and lists the leaderboard in a box.
enum class Edition { Both, WindowOnly, PageOnly };

// What choosing a menu item does: a command, an option ticked on and off, a link opened
// elsewhere, or the leaderboard's lines listed in its place (each with a recording watched
// again when chosen, the entry's caption shown beside it).
enum class ItemKind { Command, Check, Link, LeaderboardLines };

// A menu or menu item; "&" marks the access key that follows it.
struct MenuEntry {
    const char* caption;
    Edition edition = Edition::Both;
    ItemKind kind = ItemKind::Command;
};

// One menu of the menu bar: its title and its items, in their order.
struct MenuSpec {
    const MenuEntry* title;
    const MenuEntry* const* items;
    int itemCount;
};

struct DialogTexts {
    const char* caption;
    const char* text;
};

// One ring of a sunken frame: the colour of its top and left edges, and of its bottom and
// right edges (which include the two corners where they meet the others).
struct FrameRing {
    Colour topLeft;
    Colour bottomRight;
};

// --- The form -----------------------------------------------------------------------------
inline constexpr int clientWidth = 640;
inline constexpr int clientHeight = 480;
// The game timer's period: one game tick every 30 ms.
inline constexpr int timerMs = 30;

// --- Fonts (the form's own font is the form's, the marquee's and the buttons') --------------
inline constexpr FontSpec formFont{"Lucida Console", 14, false};
inline constexpr FontSpec messageFont{"Arial", 22, true};
inline constexpr FontSpec statusFont{"Arial", 22, false};
inline constexpr const FontSpec* controlFont = &formFont;

// --- Colours --------------------------------------------------------------------------------
inline constexpr Colour formColour{192, 192, 192};     // the form and the text cells
inline constexpr Colour cellTextColour{0, 0, 0};       // the text cells' text
inline constexpr Colour controlColour{220, 220, 220};  // every button but playButton
inline constexpr Colour controlTextColour{0, 0, 0};    // their caption and outline
inline constexpr Colour playColour{255, 0, 0};         // playButton, whatever its caption
inline constexpr Colour playTextColour{255, 255, 255}; // its caption and outline
inline constexpr Colour tileBackColour{0, 0, 0};       // behind each tile of the field
// The sunken frame of a bordered text cell, outermost ring first. Windows (Wine) draws it
// itself as the cell's client edge; the page draws these rings to look the same.
inline constexpr FrameRing sunkenFrame[] = {
    {{166, 166, 166}, {245, 245, 245}},
    {{106, 106, 106}, {255, 255, 255}},
    {{245, 245, 245}, {227, 227, 227}},
};
inline constexpr int sunkenFrameWidth = sizeof sunkenFrame / sizeof sunkenFrame[0];

// --- The field: 15 x 15 tiles of the tile sheet, one view per Board cell --------------------
struct Field {
    int x; // the top-left corner of cell (0, 0)
    int y;
    int tileSize;
};
inline constexpr Field field{20, 72, 27};

// --- Pictures -------------------------------------------------------------------------------
inline constexpr Box logoImage{28, 26, 200, 50};    // the title logo, bitmap 1007
inline constexpr Box helpImage{433, 300, 183, 172}; // the help picture, bitmap 1012

// --- Text cells -----------------------------------------------------------------------------
inline constexpr TextCell marqueeCell{{0, 0, clientWidth, 25}, &formFont, Align::Left, false};
inline constexpr TextCell messageCell{{233, 26, 275, 45}, &messageFont, Align::Centre, false};
inline constexpr TextCell scoreCell{{423, 190, 200, 28}, &statusFont, Align::Centre, true};
inline constexpr TextCell levelCell{{423, 230, 200, 28}, &statusFont, Align::Centre, true};
inline constexpr TextCell livesCell{{423, 270, 200, 28}, &statusFont, Align::Centre, true};

// --- Buttons --------------------------------------------------------------------------------
inline constexpr int buttonX = clientWidth - 128;
inline constexpr ButtonSpec playButton{{buttonX, 40, 100, 40}, "GIOCA", "ABBANDONA"};
inline constexpr ButtonSpec infoButton{{buttonX, 90, 100, 40}, "Info", nullptr};
inline constexpr ButtonSpec closeButton{{buttonX, 140, 100, 40}, "Chiudi", nullptr};

// --- The menu bar: both editions build theirs from menuBar, in its order -------------------
inline constexpr MenuEntry fileMenu{"&File", Edition::WindowOnly};
inline constexpr MenuEntry exitItem{"&Esci", Edition::WindowOnly};
inline constexpr MenuEntry optionsMenu{"&Opzioni"};
inline constexpr MenuEntry joystickItem{"&Abilita Joystick", Edition::Both, ItemKind::Check};
inline constexpr MenuEntry infiniteLivesItem{"&Vite infinite", Edition::Both, ItemKind::Check};
inline constexpr MenuEntry fullScreenItem{"&Schermo intero", Edition::PageOnly, ItemKind::Check};
inline constexpr MenuEntry helpMenu{"&?"};
inline constexpr MenuEntry guideItem{"&Guida", Edition::Both, ItemKind::Link};
inline constexpr MenuEntry homeItem{"&Home", Edition::Both, ItemKind::Link};
inline constexpr MenuEntry leaderboardMenu{"&Classifica"};
// The window lists the ten lines in the menu itself, "Rivedi" beside each one that has a
// recording; the page lists them in a box opened by bestGamesItem.
inline constexpr MenuEntry leaderboardLinesItem{"Rivedi", Edition::WindowOnly,
                                                ItemKind::LeaderboardLines};
inline constexpr MenuEntry bestGamesItem{"&Migliori partite...", Edition::PageOnly};
inline constexpr MenuEntry openReplayItem{"&Apri replay..."};

inline constexpr const MenuEntry* fileItems[] = {&exitItem};
inline constexpr const MenuEntry* optionsItems[] = {&joystickItem, &infiniteLivesItem,
                                                    &fullScreenItem};
inline constexpr const MenuEntry* helpItems[] = {&guideItem, &homeItem};
inline constexpr const MenuEntry* leaderboardItems[] = {&leaderboardLinesItem, &bestGamesItem,
                                                        &openReplayItem};
inline constexpr MenuSpec menuBar[] = {
    {&fileMenu, fileItems, 1},
    {&optionsMenu, optionsItems, 3},
    {&helpMenu, helpItems, 2},
    {&leaderboardMenu, leaderboardItems, 3},
};

// --- Watching a recording: the playback controls' texts ------------------------------------
// A control's caption, and its name in words (the tooltip and what a screen reader says).
struct ControlText {
    const char* caption;
    const char* name;
};
inline constexpr const char* playbackCaption = "Replay";
inline constexpr ControlText playbackPause{"Pausa", "Pausa"};
inline constexpr ControlText playbackGo{"Continua", "Continua"};
inline constexpr ControlText playbackStep{"Passo", "Un passo avanti"};
inline constexpr ControlText playbackRestart{"Inizio", "Torna all'inizio"};
inline constexpr ControlText playbackBack{"-10 s", "Indietro di 10 secondi"};
inline constexpr ControlText playbackForward{"+10 s", "Avanti di 10 secondi"};
inline constexpr ControlText playbackStop{"Stop", "Chiudi il replay"};
// The speeds, slowest first; game/commands.h lists them with how fast each one plays.
inline constexpr ControlText playbackHalfSpeed{"1/2x", "Velocit\xE0 1/2x"};
inline constexpr ControlText playbackSpeed1x{"1x", "Velocit\xE0 1x"};
inline constexpr ControlText playbackSpeed2x{"2x", "Velocit\xE0 2x"};
inline constexpr ControlText playbackSpeed4x{"4x", "Velocit\xE0 4x"};
inline constexpr ControlText playbackSpeed8x{"8x", "Velocit\xE0 8x"};
// The position and length, "mm:ss / mm:ss" in game time.
inline constexpr const char* playbackTimeName = "Posizione";
// How far the back and forward controls move, in game time.
inline constexpr int playbackSeekMs = 10000;

// The window's playback form: its client area, its font, and where its controls stand, in
// pixels from the top-left corner of that area. The speeds share one row, slowest first.
namespace playbackForm {
inline constexpr int clientWidth = 240;
inline constexpr int clientHeight = 152;
inline constexpr FontSpec font{"Arial", 14, false};
inline constexpr int buttonHeight = 25;
inline constexpr Box time{5, 5, 230, 20}; // "mm:ss / mm:ss"
inline constexpr Box pause{5, 30, 80, buttonHeight};
inline constexpr Box step{90, 30, 70, buttonHeight};
inline constexpr Box restart{165, 30, 70, buttonHeight};
inline constexpr Box back{5, 60, 80, buttonHeight};
inline constexpr Box forward{90, 60, 70, buttonHeight};
inline constexpr Box stop{165, 60, 70, buttonHeight};
// The speed buttons' row: `count` buttons across the form, each with a gap of 4 after it.
constexpr Box speed(int index, int count) {
    const int pitch = (clientWidth - 5) / count;
    return {5 + index * pitch, 90, pitch - 4, buttonHeight};
}
// Whether the game would count the recording, in words; room for two lines.
inline constexpr Box verdict{5, 120, 230, 30};
} // namespace playbackForm

// --- The player's controls: the mask bit each one reports (game/input.h) -------------------
// The window polls its arrow keys and left Ctrl; the page's keys and touch pad report the same
// bits by these names.
struct ControlBits {
    unsigned left;
    unsigned right;
    unsigned up;
    unsigned down;
    unsigned fire;
};
inline constexpr ControlBits inputMask{MaskLeft, MaskRight, MaskUp, MaskDown, MaskFire};

// --- The texts of the two questions the screen asks -------------------------------------------
// The name form after a game that counts: its caption and its prompt.
inline constexpr DialogTexts nameForm{"Classifica", "Inserisci il tuo nome:"};
// The question before leaving: its caption and its text.
inline constexpr DialogTexts exitQuestion{"Uscita", "Vuoi realmente uscire?"};

} // namespace Screen

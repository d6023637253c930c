// vorbin-screen: prints where the main window's elements stand, from the screen description,
// as shell assignments for the end-to-end tests and the measuring scripts
// (tests/e2e/game_window.sh evaluates its output).
#include <cstdio>
#include <string>

#include "game/board.h"
#include "game/commands.h"
#include "game/screen.h"

namespace {

void number(const char* name, int value) {
    std::printf("VORBIN_%s=%d\n", name, value);
}

// Single-quoted, so that the shell takes it as it is.
void text(const char* name, const std::string& value) {
    std::string quoted;
    for (char c : value)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    std::printf("VORBIN_%s='%s'\n", name, quoted.c_str());
}

// A rectangle as ImageMagick's geometry: WxH+X+Y.
void geometry(const char* name, const Screen::Box& box) {
    text(name, std::to_string(box.width) + "x" + std::to_string(box.height) + "+" +
                   std::to_string(box.x) + "+" + std::to_string(box.y));
}

// The centre of a button, where a click goes.
void centre(const char* name, const Screen::Box& box) {
    number((std::string(name) + "_X").c_str(), box.x + box.width / 2);
    number((std::string(name) + "_Y").c_str(), box.y + box.height / 2);
}

} // namespace

int main() {
    using namespace Screen;
    number("CLIENT_W", clientWidth);
    number("CLIENT_H", clientHeight);
    number("FIELD_X", field.x); // the top-left corner of the field's cell (0, 0)
    number("FIELD_Y", field.y);
    number("CELL", field.tileSize);
    const int last = BoardSide - 1;
    geometry("LAST_CELL", {field.x + field.tileSize * last, field.y + field.tileSize * last,
                           field.tileSize, field.tileSize});
    geometry("LOGO", logoImage);
    geometry("HELP", helpImage);
    geometry("MESSAGE", messageCell.box);
    geometry("PLAY", playButton.box);
    centre("PLAY", playButton.box);
    centre("INFO", infoButton.box);
    centre("CLOSE", closeButton.box);
    // The playback controls' form: its client size, caption and the buttons the tests press.
    number("PLAYBACK_W", playbackForm::clientWidth);
    number("PLAYBACK_H", playbackForm::clientHeight);
    text("PLAYBACK_CAPTION", playbackCaption);
    centre("PLAYBACK_PAUSE", playbackForm::pause);
    centre("PLAYBACK_STEP", playbackForm::step);
    geometry("PLAYBACK_STEP_BOX", playbackForm::step);
    centre("PLAYBACK_RESTART", playbackForm::restart);
    centre("PLAYBACK_FORWARD", playbackForm::forward);
    centre("PLAYBACK_STOP", playbackForm::stop);
    centre("PLAYBACK_FASTEST", playbackForm::speed(playbackSpeedCount - 1, playbackSpeedCount));
    geometry("PLAYBACK_TIME", playbackForm::time);
    geometry("SCORE", scoreCell.box);
    text("EXIT_CAPTION", exitQuestion.caption);
    text("NAME_CAPTION", nameForm.caption);
    return 0;
}

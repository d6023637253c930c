// The main screen's description (game/screen.h) as the JSON object the page lays out and
// draws from.
#pragma once

#include <string>

#include "session/recording_player.h"

// Keys are the description's own names: clientWidth, clientHeight, timerMs, field (x, y,
// tileSize, columns, rows), fonts (formFont, messageFont, statusFont: face, cellHeight,
// bold), controlFont (a font's key), colours ("#rrggbb", and sunkenFrame: rings of topLeft
// and bottomRight), logoImage and helpImage (x, y, width, height), cells (marqueeCell,
// messageCell, scoreCell, levelCell, livesCell: a box with font, align "left" or "centre"
// and border), buttons (playButton, infoButton, closeButton: a box with caption and, for the
// play button, runningCaption), menus (each menu's and item's caption by its member name),
// menuBar (the menus in their order: title and items, each with name, caption, edition
// "both", "window" or "page", and kind "command", "check", "link" or "leaderboardLines"),
// playback (the controls' caption, pause and go: each a caption and a name, timeName),
// commands (the table of commands, game/commands.h, in its order: id, command, caption, name,
// argument, place, sessions, keys, keyWhen, keyRepeats, and menuItem and element when it has
// them), nameForm and exitQuestion (caption, text) and sounds (key, door, caught).
std::string screenJson();

// Where a recording being watched stands: paused, ended, speed (an index of the speeds),
// tick, lastTick, positionMs, lengthMs and time ("mm:ss / mm:ss").
std::string playbackJson(const PlaybackStatus& status);

// The About box's texts as a JSON object: version, appName, credits, notice, homePage,
// helpPage, mail.
std::string aboutJson();

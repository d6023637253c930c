// The 225 cell views of the field and how a store on the Board reaches them.
#include "mainform/board_views.h"

#include "mainform/screen_win32.h"

namespace MyGame {

BoardViews::BoardViews(OrvoUtility::GUIElement* form, HBITMAP tileSheet, const Board& board) {
    const Screen::Field& field = Screen::field;
    views.reserve(CellCount);
    for (int index = 0; index < CellCount; ++index) {
        auto view = std::make_unique<OrvoUtility::ImageFrame>(form, tileSheet, board.tileAt(index));
        view->transparent = false; // tiles are opaque: black floor is part of the picture
        view->tag = initialTag(index);
        view->SetBackColor(colorOf(Screen::tileBackColour));
        view->SetSize(field.tileSize, field.tileSize);
        view->SetLocation(field.x + field.tileSize * cellCol(index),
                          field.y + field.tileSize * cellRow(index));
        view->Create();
        views.push_back(std::move(view));
    }
}

void BoardViews::tileStored(int index, TileCode code) {
    views[static_cast<unsigned>(index)]->SetFrame(code);
}

} // namespace MyGame

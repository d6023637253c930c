// The field on screen: one ImageFrame per cell, told of every store on the Board.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "game/board.h"
#include "ui/draw/image_frame.h"

namespace MyGame {

// Makes the 225 cell views in index order inside `form`, where Screen::field places them, each
// showing its cell's current code as a tile of `tileSheet` (not owned; it must outlive the
// views). Attach it to the Board so that every setTile repaints its cell.
class BoardViews : public BoardView {
  public:
    BoardViews(OrvoUtility::GUIElement* form, HBITMAP tileSheet, const Board& board);
    BoardViews(const BoardViews&) = delete;
    BoardViews& operator=(const BoardViews&) = delete;

    void tileStored(int index, TileCode code) override;
    OrvoUtility::ImageFrame& view(int index) { return *views[static_cast<unsigned>(index)]; }

  private:
    std::vector<std::unique_ptr<OrvoUtility::ImageFrame>> views;
};

} // namespace MyGame

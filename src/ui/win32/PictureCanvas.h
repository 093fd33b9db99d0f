#pragma once
// The picture of the results drawn with GDI from the session's layout (PictureLayout), double
// buffered and at the window's scale: the layout works in 96-dpi units, the drawing in pixels.
// Clicks, double clicks and keys become the layout's commands; hovering shows a tile's text.
#include "session/PictureLayout.h"
#include "ui/win32/Windows.h"

#include <chrono>
#include <functional>
#include <vector>

namespace sweepora::win32ui {

class PictureCanvas {
public:
    struct Events {
        // A tile was clicked or focused by the keyboard: its rows to be shown in the list.
        std::function<void(const std::vector<int>&)> rowsChosen;
        // Every result of a tile to be ticked (true) or unticked.
        std::function<void(const std::vector<int>&, bool)> tickRequested;
        std::function<void()> shownFolderChanged;
    };
    PictureCanvas(HWND parent, int id, HFONT font, Events events);
    ~PictureCanvas();
    PictureCanvas(const PictureCanvas&) = delete;
    PictureCanvas& operator=(const PictureCanvas&) = delete;
    HWND Handle() const { return window_; }

    // The tree and rows drawn (not owned; both outlive the canvas).
    void SetSource(const PictureTree* tree, const ResultTable* table);
    // After the tree was built anew, the ticks counted anew, the rows removed or moved.
    void TreeChanged();
    void TicksChanged();
    void RowsMoved();

    PictureLayout& Layout();
    bool EnterFolder(int folder);
    bool LeaveFolder();
    // Focuses the tile and tells its rows (rowsChosen).
    void Choose(int tile);
    // A tile's place in the window's pixels (laid out for the window's size now).
    RECT TilePixels(int tile);
    // How long the last painting took.
    std::chrono::steady_clock::duration LastPaintTime() const { return lastPaint_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    // The layout's area for the client size at the window's scale; the scale (pixels per unit).
    double Sync();
    int TileAtPixel(int x, int y);
    void Paint(HDC dc, const RECT& client);
    void KeyDown(WPARAM key, bool alt);
    void ShowMenu(POINT at, bool fromMouse);
    void ToggleTicks(int tile);
    void Redraw();
    void Describe();

    HWND window_ = nullptr;
    HWND tip_ = nullptr;
    HFONT font_ = nullptr;
    Events events_;
    const PictureTree* tree_ = nullptr;
    const ResultTable* table_ = nullptr;
    PictureLayout layout_;
    int captionPixels_ = 0; // a folder caption's height: a line of the font
    int hovered_ = -1;
    std::wstring tipText_;
    std::chrono::steady_clock::duration lastPaint_{};
};

} // namespace sweepora::win32ui

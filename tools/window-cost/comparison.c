/* Minimal comparison programs for the window-cost measurement. Built twice:
 * without CELLS, a bare 640 x 480 window with a 30 ms timer (program A);
 * with CELLS, the same plus 225 27 x 27 child windows that each blit one tile from a
 * memory bitmap, one of them repainted per tick (program B). */
#include <windows.h>

/* The client area; AdjustWindowRectEx later enlarges the outer rectangle so the inside is exactly
   640 x 480. */
#define CLIENT_W 640
#define CLIENT_H 480
#define TIMER_ID 1
#define TIMER_MS 30

#ifdef CELLS
#define GRID 15
#define CELL 27
/* Child window handles in row-major order; nextCell is the next one to repaint, cycling through
   all 225. */
static HWND cells[GRID * GRID];
static HDC tileDc;
static int nextCell;

/* One 27 x 27 tile with some structure, so a blit copies real pixels. */
static void MakeTile(void) {
    HDC screen = GetDC(NULL);
    tileDc = CreateCompatibleDC(screen);
    HBITMAP tile = CreateCompatibleBitmap(screen, CELL, CELL);
    ReleaseDC(NULL, screen);
    SelectObject(tileDc, tile);
    RECT all = {0, 0, CELL, CELL};
    FillRect(tileDc, &all, (HBRUSH)GetStockObject(GRAY_BRUSH));
    RECT inner = {4, 4, CELL - 4, CELL - 4};
    FillRect(tileDc, &inner, (HBRUSH)GetStockObject(WHITE_BRUSH));
}

static LRESULT CALLBACK CellProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        /* The whole tile is copied on every paint, whatever region was invalidated. */
        BitBlt(dc, 0, 0, CELL, CELL, tileDc, 0, 0, SRCCOPY);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
#endif

static LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
#ifdef CELLS
        /* One cell per tick, without erasing its background; after 225 ticks of 30 ms, about 6.75
           s, every cell has been repainted once. */
        InvalidateRect(cells[nextCell], NULL, FALSE);
        nextCell = (nextCell + 1) % (GRID * GRID);
#endif
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    (void)previous;
    (void)commandLine;
    (void)show;
    WNDCLASSW mainClass = {0};
    mainClass.lpfnWndProc = MainProc;
    mainClass.hInstance = instance;
    mainClass.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
    mainClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    mainClass.lpszClassName = L"CostMain";
    RegisterClassW(&mainClass);

    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT outer = {0, 0, CLIENT_W, CLIENT_H};
    /* Turns the client rectangle into the window size needed once the caption and borders of this
       style are added. */
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    HWND window = CreateWindowExW(0, L"CostMain", L"window cost", style, 100, 100,
                                  outer.right - outer.left, outer.bottom - outer.top, NULL, NULL,
                                  instance, NULL);
#ifdef CELLS
    MakeTile();
    WNDCLASSW cellClass = {0};
    cellClass.lpfnWndProc = CellProc;
    cellClass.hInstance = instance;
    cellClass.lpszClassName = L"CostCell";
    RegisterClassW(&cellClass);
    for (int i = 0; i < GRID * GRID; ++i) {
        /* Column i % 15 and row i / 15 from an origin at (20, 72): i = 16 gives column 1, row 1,
           at (47, 99). */
        cells[i] = CreateWindowExW(0, L"CostCell", L"", WS_CHILD | WS_VISIBLE,
                                   20 + CELL * (i % GRID), 72 + CELL * (i / GRID), CELL, CELL,
                                   window, NULL, instance, NULL);
    }
#endif
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    /* The timer starts only after the window is shown, so WM_TIMER reaches MainProc once the cells
       exist. */
    SetTimer(window, TIMER_ID, TIMER_MS, NULL);

    MSG message;
    /* The loop ends on WM_QUIT, posted from WM_DESTROY, or when GetMessageW returns -1 on an
       error. */
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

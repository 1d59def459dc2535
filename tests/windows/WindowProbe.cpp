// Prints a top-level window as Windows reports it to programs: its outer size (the window
// rectangle, frame included), its client size, and whether its style offers maximising or
// resizing. Lets a script check the panel's window from the Windows side.
// Usage: window_probe TITLE   prints "outer 235x160 client 229x135 maximize 0 resize 0";
// exit status 1 when no window has that title.
#include <windows.h>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_probe TITLE\n");
        return 2;
    }
    const HWND window = FindWindowA(nullptr, argv[1]);
    if (!window) {
        std::fprintf(stderr, "no window titled %s\n", argv[1]);
        return 1;
    }
    RECT outer{};
    RECT client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    std::printf("outer %ldx%ld client %ldx%ld maximize %d resize %d\n", outer.right - outer.left,
                outer.bottom - outer.top, client.right, client.bottom,
                (style & WS_MAXIMIZEBOX) != 0, (style & WS_THICKFRAME) != 0);
    return 0;
}

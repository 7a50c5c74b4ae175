// The real display with SDL2: one SDL window a shown top-level window, its
// rasters copied into the window's surface, and SDL's events turned into the
// messages of the virtual display's queue. SDL is loaded when a display is
// first opened, not at the start of the process.
#include "platform/real_display.h"

#include <SDL.h>
#include <dlfcn.h>
#include <poll.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/interrupts.h"
#include "platform/units.h"
#include "platform/virtual_display.h"
#include "platform/windows.h"

namespace vantel {

namespace {

// The SDL routines the real display calls, found in the SDL library when a
// display is first opened (load_sdl). A run that opens no display never loads
// SDL and the forty-odd libraries it needs (sound, X11, Wayland, D-Bus):
// loading them at the start took every run about 0.06 s of processor time.
struct SdlCalls {
    decltype(&SDL_CreateWindow) CreateWindow = nullptr;
    decltype(&SDL_Delay) Delay = nullptr;
    decltype(&SDL_DestroyWindow) DestroyWindow = nullptr;
    decltype(&SDL_FillRect) FillRect = nullptr;
    decltype(&SDL_GetDesktopDisplayMode) GetDesktopDisplayMode = nullptr;
    decltype(&SDL_GetDisplayDPI) GetDisplayDPI = nullptr;
    decltype(&SDL_GetError) GetError = nullptr;
    decltype(&SDL_GetModState) GetModState = nullptr;
    decltype(&SDL_GetMouseState) GetMouseState = nullptr;
    decltype(&SDL_GetTicks64) GetTicks64 = nullptr;
    decltype(&SDL_GetWindowFromID) GetWindowFromID = nullptr;
    decltype(&SDL_GetWindowSurface) GetWindowSurface = nullptr;
    decltype(&SDL_Init) Init = nullptr;
    decltype(&SDL_LockSurface) LockSurface = nullptr;
    decltype(&SDL_MapRGB) MapRGB = nullptr;
    decltype(&SDL_PollEvent) PollEvent = nullptr;
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_SetWindowSize) SetWindowSize = nullptr;
    decltype(&SDL_SetWindowTitle) SetWindowTitle = nullptr;
    decltype(&SDL_StartTextInput) StartTextInput = nullptr;
    decltype(&SDL_UnlockSurface) UnlockSurface = nullptr;
    decltype(&SDL_UpdateWindowSurface) UpdateWindowSurface = nullptr;
    decltype(&SDL_WaitEventTimeout) WaitEventTimeout = nullptr;
};

SdlCalls& sdl_calls() {
    static SdlCalls calls;
    return calls;
}

// CALL becomes the routine NAME of LIBRARY; false where it has none.
template <typename Call>
bool look_up(void* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(::dlsym(library, name));
    return call != nullptr;
}

// Loads the SDL library (kept to the end of the process) and finds every
// routine of SdlCalls; false, with the reason in dlerror(), where it cannot.
bool load_sdl() {
    void* library = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return false;
    SdlCalls& c = sdl_calls();
    return look_up(library, "SDL_CreateWindow", c.CreateWindow) &&
           look_up(library, "SDL_Delay", c.Delay) &&
           look_up(library, "SDL_DestroyWindow", c.DestroyWindow) &&
           look_up(library, "SDL_FillRect", c.FillRect) &&
           look_up(library, "SDL_GetDesktopDisplayMode", c.GetDesktopDisplayMode) &&
           look_up(library, "SDL_GetDisplayDPI", c.GetDisplayDPI) &&
           look_up(library, "SDL_GetError", c.GetError) &&
           look_up(library, "SDL_GetModState", c.GetModState) &&
           look_up(library, "SDL_GetMouseState", c.GetMouseState) &&
           look_up(library, "SDL_GetTicks64", c.GetTicks64) &&
           look_up(library, "SDL_GetWindowFromID", c.GetWindowFromID) &&
           look_up(library, "SDL_GetWindowSurface", c.GetWindowSurface) &&
           look_up(library, "SDL_Init", c.Init) &&
           look_up(library, "SDL_LockSurface", c.LockSurface) &&
           look_up(library, "SDL_MapRGB", c.MapRGB) &&
           look_up(library, "SDL_PollEvent", c.PollEvent) &&
           look_up(library, "SDL_SetHint", c.SetHint) &&
           look_up(library, "SDL_SetWindowSize", c.SetWindowSize) &&
           look_up(library, "SDL_SetWindowTitle", c.SetWindowTitle) &&
           look_up(library, "SDL_StartTextInput", c.StartTextInput) &&
           look_up(library, "SDL_UnlockSurface", c.UnlockSurface) &&
           look_up(library, "SDL_UpdateWindowSurface", c.UpdateWindowSurface) &&
           look_up(library, "SDL_WaitEventTimeout", c.WaitEventTimeout);
}

struct RealWindow {
    SDL_Window* sdl = nullptr;
    int client_w = 0;  // the client size last shown
    int client_h = 0;
    std::string title;
};

struct RealDisplay {
    int state = 0;  // 0 not tried, 1 open, -1 none
    bool input = false;
    std::map<WindowHandle, RealWindow> windows;
    std::map<WindowHandle, WindowHandle> keyboard;
    std::uint64_t last_pump = 0;
};

RealDisplay& real() {
    static RealDisplay instance;
    return instance;
}

// Events are taken at most this often from code that only peeks at the queue
// (the abort check between the items of a long drawing walk).
constexpr std::uint64_t kPumpInterval = 10;  // milliseconds
// The wait on standard input looks at the display this often.
constexpr int kWaitSlice = 20;  // milliseconds

// Virtual keys of the keys that have one.
int virtual_key(SDL_Keycode key) {
    if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + static_cast<int>(key - SDLK_F1);
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return 13;
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return 9;
        case SDLK_ESCAPE: return 27;
        case SDLK_DELETE: return 46;
        case SDLK_PAGEUP: return 33;
        case SDLK_PAGEDOWN: return 34;
        case SDLK_END: return 35;
        case SDLK_HOME: return 36;
        case SDLK_LEFT: return 37;
        case SDLK_UP: return 38;
        case SDLK_RIGHT: return 39;
        case SDLK_DOWN: return 40;
        case SDLK_INSERT: return 45;
        default: return 0;
    }
}

// The character a key types besides its virtual key (text input carries the others).
int control_character(int vk) { return vk == 13 || vk == 8 || vk == 9 || vk == 27 ? vk : 0; }

void update_modifiers() {
    const SDL_Keymod m = sdl_calls().GetModState();
    set_key_modifiers(((m & KMOD_SHIFT) ? 1 : 0) | ((m & KMOD_CAPS) ? 2 : 0) | ((m & KMOD_CTRL) ? 4 : 0) |
                      ((m & KMOD_ALT) ? 8 : 0));
}

WindowHandle handle_of(Uint32 sdl_id) {
    SDL_Window* sdl = sdl_calls().GetWindowFromID(sdl_id);
    for (const auto& [handle, w] : real().windows) {
        if (w.sdl == sdl) return handle;
    }
    return kNoWindow;
}

// Where the client area of child CHILD begins in its parent's client area.
void child_origin(WindowHandle child, int& x, int& y) {
    const WindowRect r = window_rect(child), c = client_rect(child);
    x = r.left + (r.width() - c.width()) / 2;
    y = r.top + (r.height() - c.height()) / 2;
}

// The deepest shown window under (X, Y) of WINDOW's client area; X and Y
// become that window's client coordinates. Later children lie on top.
WindowHandle window_at(WindowHandle window, int& x, int& y) {
    const std::vector<WindowHandle> children = windows_with_parent(window);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (window_show_state(*it) != ShowState::Normal) continue;
        int ox = 0, oy = 0;
        child_origin(*it, ox, oy);
        const WindowRect c = client_rect(*it);
        if (x >= ox && y >= oy && x < ox + c.width() && y < oy + c.height()) {
            x -= ox;
            y -= oy;
            return window_at(*it, x, y);
        }
    }
    return window;
}

// Copies WINDOW's raster and then its shown children's to (X, Y) of the
// SDL surface, clipped to it and to the parent's client area.
void composite(SDL_Surface* target, WindowHandle window, int x, int y, int clip_w, int clip_h) {
    int w = 0, h = 0;
    const std::span<const Rgb> pixels = surface_pixels(window_surface(window), w, h);
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min({target->w, x + std::min(w, clip_w)}), y1 = std::min({target->h, y + std::min(h, clip_h)});
    const SDL_PixelFormat* f = target->format;
    const bool direct = f->BytesPerPixel == 4;
    for (int row = y0; row < y1; ++row) {
        const Rgb* from = pixels.data() + static_cast<std::size_t>(row - y) * static_cast<std::size_t>(w) +
                          static_cast<std::size_t>(x0 - x);
        auto* to = static_cast<std::uint8_t*>(target->pixels) + static_cast<std::size_t>(row) * static_cast<std::size_t>(target->pitch);
        if (direct) {
            auto* out = reinterpret_cast<std::uint32_t*>(to) + x0;
            for (int k = 0; k < x1 - x0; ++k, ++from) {
                out[k] = (static_cast<std::uint32_t>(from->r) << f->Rshift) |
                         (static_cast<std::uint32_t>(from->g) << f->Gshift) |
                         (static_cast<std::uint32_t>(from->b) << f->Bshift) | f->Amask;
            }
        } else {
            for (int k = x0; k < x1; ++k, ++from) {
                const Uint32 value = sdl_calls().MapRGB(f, from->r, from->g, from->b);
                std::uint8_t* p = to + static_cast<std::size_t>(k) * f->BytesPerPixel;
                std::memcpy(p, &value, f->BytesPerPixel);
            }
        }
    }
    for (WindowHandle child : windows_with_parent(window)) {
        if (window_show_state(child) != ShowState::Normal) continue;
        int ox = 0, oy = 0;
        child_origin(child, ox, oy);
        const int cw = std::max(0, std::min(clip_w, w) - ox), ch = std::max(0, std::min(clip_h, h) - oy);
        composite(target, child, x + ox, y + oy, cw, ch);
    }
}

void present(WindowHandle handle, RealWindow& w) {
    const WindowRect c = client_rect(handle);
    const int cw = std::max(1, c.width()), ch = std::max(1, c.height());
    // Sizes the program gives its window are passed on.
    if (cw != w.client_w || ch != w.client_h) {
        sdl_calls().SetWindowSize(w.sdl, cw, ch);
        w.client_w = cw;
        w.client_h = ch;
    }
    std::string title = window_title(handle);
    title.erase(title.find_last_not_of(' ') + 1);
    title.erase(0, std::min(title.size(), title.find_first_not_of(' ')));
    if (title != w.title) {
        sdl_calls().SetWindowTitle(w.sdl, title.c_str());
        w.title = title;
    }
    SDL_Surface* target = sdl_calls().GetWindowSurface(w.sdl);
    if (target == nullptr) return;
    if (SDL_MUSTLOCK(target)) sdl_calls().LockSurface(target);
    sdl_calls().FillRect(target, nullptr, sdl_calls().MapRGB(target->format, 0, 0, 0));
    composite(target, handle, 0, 0, target->w, target->h);
    if (SDL_MUSTLOCK(target)) sdl_calls().UnlockSurface(target);
    sdl_calls().UpdateWindowSurface(w.sdl);
}

void post_pointer(WindowHandle top, WindowMessage message, int x, int y) {
    WindowHandle target = mouse_capture();
    int tx = x, ty = y;
    if (target == kNoWindow || !window_exists(target)) {
        target = window_at(top, tx, ty);
    } else {
        // A captured pointer: coordinates of the capturing window.
        for (WindowHandle w = target; w != top && w != kNoWindow; w = window_parent(w)) {
            int ox = 0, oy = 0;
            child_origin(w, ox, oy);
            tx -= ox;
            ty -= oy;
        }
    }
    const Uint32 held = sdl_calls().GetMouseState(nullptr, nullptr);
    int buttons = ((held & SDL_BUTTON_LMASK) ? kMouseLeft : 0) | ((held & SDL_BUTTON_RMASK) ? kMouseRight : 0) |
                  ((held & SDL_BUTTON_MMASK) ? kMouseMiddle : 0);
    if (sdl_calls().GetModState() & KMOD_SHIFT) buttons |= kMouseShift;
    post_mouse(target, message, tx, ty, buttons);
}

void take_event(const SDL_Event& e, std::vector<WindowHandle>& exposed) {
    RealDisplay& d = real();
    switch (e.type) {
        case SDL_WINDOWEVENT: {
            const WindowHandle h = handle_of(e.window.windowID);
            if (h == kNoWindow) return;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_EXPOSED: exposed.push_back(h); return;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    // The window keeps the size the program gives it: its
                    // size hints forbid another (the layout of its device
                    // windows is the program's), and a size forced on it
                    // all the same is taken back.
                    RealWindow& w = d.windows[h];
                    if (e.window.data1 != w.client_w || e.window.data2 != w.client_h) {
                        sdl_calls().SetWindowSize(w.sdl, w.client_w, w.client_h);
                    }
                    exposed.push_back(h);
                    return;
                }
                case SDL_WINDOWEVENT_CLOSE:
                    if (d.input) post_close(h);
                    return;
                default: return;
            }
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const WindowHandle h = handle_of(e.button.windowID);
            if (!d.input || h == kNoWindow) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            WindowMessage m;
            if (e.button.button == SDL_BUTTON_LEFT) {
                m = down ? WindowMessage::LeftDown : WindowMessage::LeftUp;
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                m = down ? WindowMessage::RightDown : WindowMessage::RightUp;
            } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                m = down ? WindowMessage::MiddleDown : WindowMessage::MiddleUp;
            } else {
                return;
            }
            update_modifiers();
            post_pointer(h, m, e.button.x, e.button.y);
            return;
        }
        case SDL_MOUSEMOTION: {
            const WindowHandle h = handle_of(e.motion.windowID);
            if (!d.input || h == kNoWindow) return;
            post_pointer(h, WindowMessage::MouseMove, e.motion.x, e.motion.y);
            return;
        }
        case SDL_KEYDOWN: {
            const WindowHandle h = handle_of(e.key.windowID);
            if (!d.input || h == kNoWindow) return;
            update_modifiers();
            const int vk = virtual_key(e.key.keysym.sym);
            if (vk == 0) return;
            const WindowHandle target = keyboard_window(h);
            post_key(target, vk);
            if (const int c = control_character(vk)) post_char(target, c);
            return;
        }
        case SDL_KEYUP:
            if (d.input) update_modifiers();
            return;
        case SDL_TEXTINPUT: {
            const WindowHandle h = handle_of(e.text.windowID);
            if (!d.input || h == kNoWindow) return;
            const WindowHandle target = keyboard_window(h);
            // UTF-8 to characters; those beyond Latin-1 have no character code here.
            const auto* t = reinterpret_cast<const unsigned char*>(e.text.text);
            for (std::size_t i = 0; t[i] != 0;) {
                unsigned code = t[i];
                int extra = code < 0x80 ? 0 : code < 0xE0 ? 1 : code < 0xF0 ? 2 : 3;
                if (extra > 0) code &= 0x3Fu >> extra;
                ++i;
                for (; extra > 0 && t[i] != 0; --extra, ++i) code = (code << 6) | (t[i] & 0x3Fu);
                if (code < 256) post_char(target, static_cast<int>(code));
            }
            return;
        }
        default: return;
    }
}

}  // namespace

// The leak checker of the sanitizer build: D-Bus, which SDL opens for the
// desktop's services, keeps a buffer of its own to the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

// --- The display -------------------------------------------------------------------------------

bool real_display_open() {
    RealDisplay& d = real();
    if (d.state != 0) return d.state > 0;
    d.state = -1;
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return false;
    if (!load_sdl()) {
        console_release();  // what waits for standard output comes first
        const char* why = ::dlerror();
        std::fprintf(stderr, "vantel: display %s cannot be opened: %s\n", name, why != nullptr ? why : "no SDL");
        return false;
    }
    // The program's own interrupt handler stays; SDL is only a window.
    sdl_calls().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl_calls().SetHint(SDL_HINT_VIDEODRIVER, "x11");
    sdl_calls().SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The window's pixels go to the display as the X server takes them, not
    // through an OpenGL texture: without a graphics card the GL library
    // renders in software on threads of its own (a dozen), which would
    // still run while the process exits.
    sdl_calls().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL stays open to the end of the process, whose end closes the
    // display connection and the windows.
    // A display that is still starting, or briefly busy, refuses its first
    // connection now and then: try again a few times before the run falls
    // back to line mode, and say on the error stream why it did.
    bool opened = false;
    for (int attempt = 0; attempt < 5 && !opened; ++attempt) {
        if (attempt > 0) sdl_calls().Delay(200);
        opened = sdl_calls().Init(SDL_INIT_VIDEO) == 0;
    }
    if (!opened) {
        console_release();  // what waits for standard output comes first
        std::fprintf(stderr, "vantel: display %s cannot be opened: %s\n", name, sdl_calls().GetError());
        return false;
    }
    sdl_calls().StartTextInput();
    d.state = 1;
    return true;
}

void set_real_display_input(bool input) { real().input = input; }
bool real_display_input() { return real().input; }

bool real_screen_size(int& width, int& height, int& width_mm, int& height_mm) {
    if (!real_display_open()) return false;
    SDL_DisplayMode mode;
    if (sdl_calls().GetDesktopDisplayMode(0, &mode) != 0) return false;
    width = mode.w;
    height = mode.h;
    float diagonal = 0.0f, horizontal = 0.0f, vertical = 0.0f;
    if (sdl_calls().GetDisplayDPI(0, &diagonal, &horizontal, &vertical) != 0 || horizontal <= 0.0f || vertical <= 0.0f) {
        horizontal = vertical = 96.0f;
    }
    width_mm = static_cast<int>(std::lround(width * 25.4 / horizontal));
    height_mm = static_cast<int>(std::lround(height * 25.4 / vertical));
    return true;
}

// --- Windows ------------------------------------------------------------------------------------

void show_on_real_display(WindowHandle window) {
    if (!real_display_open() || !window_exists(window)) return;
    RealDisplay& d = real();
    if (d.windows.count(window) != 0) return;
    const WindowRect r = window_rect(window), c = client_rect(window);
    const int x = r.left + (r.width() - c.width()) / 2, y = r.bottom - c.height() - (r.width() - c.width()) / 2;
    SDL_Window* sdl = sdl_calls().CreateWindow(window_title(window).c_str(), x, y, std::max(1, c.width()),
                                       std::max(1, c.height()), SDL_WINDOW_SHOWN);
    if (sdl == nullptr) return;
    RealWindow w;
    w.sdl = sdl;
    w.client_w = std::max(1, c.width());
    w.client_h = std::max(1, c.height());
    d.windows[window] = w;
    present(window, d.windows[window]);
}

void forget_real_window(WindowHandle window) {
    RealDisplay& d = real();
    for (auto it = d.keyboard.begin(); it != d.keyboard.end();) {
        it = it->first == window || it->second == window ? d.keyboard.erase(it) : std::next(it);
    }
    auto it = d.windows.find(window);
    if (it == d.windows.end()) return;
    sdl_calls().DestroyWindow(it->second.sdl);
    d.windows.erase(it);
}

void present_real_windows() {
    for (auto& [handle, w] : real().windows) present(handle, w);
}

void set_keyboard_window(WindowHandle top_level, WindowHandle window) { real().keyboard[top_level] = window; }

WindowHandle keyboard_window(WindowHandle top_level) {
    const RealDisplay& d = real();
    auto it = d.keyboard.find(top_level);
    return it != d.keyboard.end() && window_exists(it->second) ? it->second : top_level;
}

// --- Events -------------------------------------------------------------------------------------

void pump_real_display() {
    RealDisplay& d = real();
    if (d.state <= 0) return;
    d.last_pump = sdl_calls().GetTicks64();
    std::vector<WindowHandle> exposed;
    SDL_Event e;
    while (sdl_calls().PollEvent(&e) != 0) take_event(e, exposed);
    std::sort(exposed.begin(), exposed.end());
    exposed.erase(std::unique(exposed.begin(), exposed.end()), exposed.end());
    for (WindowHandle h : exposed) {
        auto it = d.windows.find(h);
        if (it != d.windows.end()) present(h, it->second);
    }
}

void pump_real_display_now_and_then() {
    RealDisplay& d = real();
    if (d.state <= 0 || d.windows.empty()) return;
    if (sdl_calls().GetTicks64() - d.last_pump < kPumpInterval) return;
    pump_real_display();
}

bool wait_real_display_event() {
    RealDisplay& d = real();
    if (d.state <= 0 || !d.input || d.windows.empty()) return false;
    release_waiting_output();
    show_screen();
    present_real_windows();
    // A closed terminal or SIGTERM ends the wait within a slice, as it ends
    // a wait for a line of the terminal at once: no input will come.
    while (queued_messages() == 0 && !d.windows.empty() && !input_ended_by_signal()) {
        SDL_Event e;
        if (sdl_calls().WaitEventTimeout(&e, kWaitSlice * 10) == 0) continue;
        std::vector<WindowHandle> exposed;
        take_event(e, exposed);
        for (WindowHandle h : exposed) {
            auto it = d.windows.find(h);
            if (it != d.windows.end()) present(h, it->second);
        }
        pump_real_display();
    }
    return queued_messages() != 0;
}

void wait_readable_with_display(int fd) {
    show_screen();
    RealDisplay& d = real();
    if (d.state <= 0 || d.windows.empty()) return;
    present_real_windows();
    for (;;) {
        pump_real_display();
        pollfd p{fd, POLLIN, 0};
        // Readable, an error the read will report, or an interrupt the
        // reader sees: the wait is over.
        if (::poll(&p, 1, kWaitSlice) != 0) return;
    }
}

}  // namespace vantel

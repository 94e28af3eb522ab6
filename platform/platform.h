// The engine-facing platform API. Nothing here names SDL, FreeType or libpng:
// the engine sees messages, timers, a framebuffer, fonts, files and libraries in
// its own vocabulary, and one of two backends (window or headless) serves them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// ---------------------------------------------------------------- messages
enum class MsgKind : uint8_t {
    None,
    KeyDown,   // code = virtual key
    KeyUp,     // code = virtual key
    Char,      // code = character code (1..255)
    Timer,     // code = timer id
    Paint,
    SetFocus,
    KillFocus,
    Destroy,   // the main window is being closed
    Quit,      // code = exit code; posted by PostQuit
};

struct Message {
    MsgKind kind = MsgKind::None;
    uint32_t code = 0;
    // False for messages that belong to no window (thread messages); the modal
    // pump discards those. Every message the backends generate is for the main
    // window, except Quit.
    bool forMainWindow = true;
};

// The engine's own virtual key numbers (letters are their upper-case codes,
// digits their digit codes).
namespace vk {
constexpr uint32_t Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18,
                   Pause = 19, Capital = 20, Escape = 27, Space = 32, Prior = 33, Next = 34,
                   End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40,
                   Insert = 45, Delete = 46, F1 = 112, F2 = 113, F3 = 114, F4 = 115,
                   F5 = 116, F6 = 117, F7 = 118, F8 = 119, F9 = 120, F10 = 121, F11 = 122,
                   F12 = 123, OemPlus = 187, OemComma = 188, OemMinus = 189,
                   OemPeriod = 190, Oem2 = 191, Oem3 = 192, Oem4 = 219, Oem5 = 220,
                   Oem6 = 221, Oem7 = 222, Oem1 = 186;
}

// ---------------------------------------------------------------- start-up
struct Options {
    std::string root;          // working directory for DATA<n> and save/ (empty: current)
    bool headless = false;
    std::string keysPath;      // key script file ("-" = stdin)
    std::string keysText;      // key script given directly (tests); used when keysPath is empty
    std::string transcriptPath;  // "-" = stdout
    std::string screenshotPath;  // PNG written when the engine quits
    std::string soundLogPath;
    bool hasSeed = false;
    uint32_t seed = 0;
    std::string recordPath;    // window backend: write typed keys as a key script
    std::string configPath;    // display configuration path from the command line
};

// Chooses and starts a backend. Returns false with a reason in error.
bool Init(const Options& options, std::string& error);
// Writes the screenshot (if asked), flushes the transcript, closes the window.
void Shutdown();
const Options& GetOptions();
bool IsHeadless();

// ---------------------------------------------------------------- message loop
// Blocks until a message is available. Returns false for the Quit message
// (msg is still filled in), true otherwise.
bool GetMessage(Message& msg);
void PostQuit(int exitCode);
// Posts a message to the back of the queue (for the window: e.g. Paint).
// Safe to call from another thread (e.g. a sound completion); it wakes the loop.
void PostMessage(const Message& msg);

// Per-window timers; the period repeats until KillTimer. A one-shot timer
// (message-pumping sleeps) fires once and is then removed; setting an id that
// exists replaces it.
bool SetTimer(int id, unsigned milliseconds, bool oneShot = false);
bool KillTimer(int id);
// Suspends without dispatching anything (headless: advances the virtual clock).
void BlockingSleep(unsigned milliseconds);
// Milliseconds since start (virtual in headless).
uint64_t TickCount();

struct LocalTime {
    int year, month, day, hour, minute, second, millisecond;
};
LocalTime GetLocalTime();

// ---------------------------------------------------------------- window
bool CreateMainWindow(bool fullScreen, int width, int height, const char* title);
bool HasMainWindow();
bool GetClientSize(int& width, int& height);
void GetScreenSize(int& width, int& height);
// Asks for a Paint message (erase = clear the framebuffer to black first).
void InvalidateWindow(bool erase);
// Marks the pending paint as handled.
void ValidatePaint();

// Caret: one per window, drawn by the layer over the framebuffer as a cell cursor.
bool CreateCaret(int width, int height);
bool DestroyCaret();
bool SetCaretPos(int x, int y);
bool ShowCaret();
bool HideCaret();

// ---------------------------------------------------------------- drawing
struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

// Draws a 32-bit BGRX bitmap whose rows are stored bottom up, scaled by an
// integer factor with nearest neighbour, clipped to the client area.
bool DisplayScaledBitmap(int x, int y, const uint8_t* bgrx, int width, int height, int scale);
// count bitmaps of one size, side by side from (x, y), in one call (a row of
// map cells); false with nothing drawn when any is null.
bool DisplayScaledBitmapRow(int x, int y, const uint8_t* const* bgrx, int count, int width, int height, int scale);
bool FillRect(int x, int y, int width, int height, Rgb colour);
// Moves the pixels inside an area dy rows down (up when negative); the rows
// the move leaves behind keep their old pixels. Scrolling text uses it.
bool ScrollArea(int x, int y, int width, int height, int dy);
// Copies framebuffer areas to other places, in the order given, each clipped
// so that both places lie inside the client area; one change for all of them.
// A scrolling text display moves only the parts of its rows that need moving.
struct AreaCopy {
    int fromX = 0, fromY = 0, width = 0, height = 0, toX = 0, toY = 0;
};
bool CopyAreas(const AreaCopy* copies, size_t count);

// Every change of the framebuffer is numbered. A display that keeps its own
// picture on screen remembers the number after its last draw and asks which
// areas changed since (the answer may be larger than what was drawn, never
// smaller). False when that is too long ago to tell: assume all of it changed.
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};
uint64_t DrawSequence();
bool AreasDrawnSince(uint64_t since, std::vector<Rect>& areas);

// Fonts. Face "Fixedsys" (and the stock fixed fonts) is the built-in bitmap
// face with 8 x 15 cells; other faces resolve to installed monospace fonts.
using FontHandle = int;  // 0 = none
enum class StockFont : uint8_t { None = 0, SystemFixed = 1, AnsiFixed = 2 };
FontHandle CreateFont(const std::string& face, int height, int weight);
FontHandle GetStockFont(StockFont stock);
void DeleteFont(FontHandle font);
struct FontMetrics {
    int height = 0;
    int averageWidth = 0;
    int spaceWidth = 0;
    bool fixedPitch = false;
};
bool GetFontMetrics(FontHandle font, FontMetrics& metrics);
// Draws bytes as characters with an opaque background, advancing one cell per
// byte (cell width = the font's average width).
bool DrawText(FontHandle font, int x, int y, const char* text, size_t length, Rgb fg, Rgb bg);

// Raw access for tests and screenshots.
int FramebufferWidth();
int FramebufferHeight();
const uint32_t* FramebufferPixels();  // 0x00RRGGBB, rows top down
bool WriteScreenshot(const std::string& path);

// ---------------------------------------------------------------- transcript
// One completed text line of a console page; trailing blanks are removed here.
void TranscriptLine(std::string_view line);

// ---------------------------------------------------------------- desktop
// Text on the clipboard (empty when none).
std::string GetClipboardText();
void SetClipboardText(const std::string& text);
void MessageBox(const std::string& text, const std::string& caption);

// ---------------------------------------------------------------- files
// Maps an engine path ("DATA1\\main.cfg") to the host: backslashes become
// slashes, relative paths resolve against the root, and each component is
// matched case-insensitively when the exact name does not exist.
std::string MapPath(std::string_view enginePath);
// Error text of the last failed C-library/system call.
std::string LastSystemErrorText();

// ---------------------------------------------------------------- libraries
void* LoadLibrary(const std::string& path, std::string& error);
void* FindSymbol(void* library, const char* name);
void FreeLibrary(void* library);

}  // namespace plat

/*
 * Wraps the platform's window calls for the engine: a failed window creation becomes the last
 * error text, callers may pass null for sizes they do not want, and clipboard text is bounded.
 */
#include "core/window.h"

#include "core/last_error.h"
#include "platform/platform.h"

namespace vantor {

bool CreateMainWindow(bool fullScreen, int width, int height) {
    if (!plat::CreateMainWindow(fullScreen, width, height, kWindowTitle)) {
        SetLastErrorText("ERROR (CreateWindow): Could not create window");
        return false;
    }
    return true;
}

bool GetClientSize(int* width, int* height) {
    int w = 0, h = 0;
    if (!plat::GetClientSize(w, h)) return false;
    if (width) *width = w;
    if (height) *height = h;
    return true;
}

void GetScreenSize(int* width, int* height) {
    int w = 0, h = 0;
    plat::GetScreenSize(w, h);
    if (width) *width = w;
    if (height) *height = h;
}

bool ReadClipboardText(std::string& text, int& length) {
    // Outputs are cleared first, so a false return leaves empty text and length 0.
    text.clear();
    length = 0;
    std::string clip = plat::GetClipboardText();
    if (clip.empty()) return false;
    if (clip.size() > 1023) clip.resize(1023);
    text = std::move(clip);
    length = static_cast<int>(text.size());
    return true;
}

void ShowMessageBox(const char* text) {
    // Null text shows as an empty message.
    plat::MessageBox(text ? text : "", std::string("MESSAGE, ") + kWindowTitle);
}

}  // namespace vantor

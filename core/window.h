// The main window as the engine sees it: creating it, its sizes, the
// clipboard and the modal message box.
#pragma once

#include <string>

namespace vantor {

constexpr const char* kWindowTitle = "Vantor Framework (v2.0)";

bool CreateMainWindow(bool fullScreen, int width, int height);
bool GetClientSize(int* width, int* height);
void GetScreenSize(int* width, int* height);

// Returns false when the clipboard holds no text; otherwise at most 1023
// characters of it.
bool ReadClipboardText(std::string& text, int& length);
void ShowMessageBox(const char* text);

}  // namespace vantor

/*
 * Turns the key messages handed to the engine into key-script text that ParseKeyScript can read
 * back. OnMessage tracks Ctrl and Shift from their own down and up messages, and writes named keys
 * and chords as braced tokens, printable character messages as UTF-8, and long gaps as {wait N}.
 * The character message that follows a braced key down is dropped because replaying the brace
 * already produces it. Tokens collect in an unfinished line, which is flushed at about 72
 * characters, at Enter, before a wait and at Close, into the file once Open succeeded or into the
 * in-memory text otherwise.
 */
#include "platform/key_recorder.h"

#include "platform/key_script.h"
#include "platform/text_encoding.h"

namespace plat::detail {

namespace {

// The length is checked after a token is appended and tokens are never split, so a line can run
// past 72 characters.
constexpr size_t kLineLength = 72;
// Pauses at least this long are kept as {wait N}, so timers run on replay too.
constexpr uint64_t kMinimumPause = 1000;

// The character that names a key in a chord: letters, digits, punctuation.
std::string CharacterKeyName(uint32_t key) {
    // Letter and digit keys use their uppercase ASCII code as key code, so the code itself is the
    // name: key 'Q' gives "Q".
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
    // Other keys are found by asking KeyForCharacter about each unshifted punctuation character
    // and keeping the one that maps to this key. An empty result means the Ctrl chord cannot be
    // written.
    for (char c : std::string_view(";=,-./`[\\]'")) {
        uint32_t vk = 0;
        bool shift = false;
        if (KeyForCharacter(static_cast<unsigned char>(c), vk, shift) && vk == key) return std::string(1, c);
    }
    return {};
}

}  // namespace

bool KeyRecorder::Open(const std::string& path, std::string& error) {
    // Mode "w" truncates an existing record.
    file_.reset(std::fopen(path.c_str(), "w"));
    if (!file_) {
        error = "cannot write the key record " + path + ": " + LastSystemErrorText();
        return false;
    }
    // The header starts with ## so the parser skips it as a comment.
    std::fputs("## typed keys; replay with --headless --keys FILE (and the same --seed)\n", file_.get());
    std::fflush(file_.get());
    return true;
}

void KeyRecorder::Close() {
    // Flushes the unfinished line first so the last keys are not lost.
    EndLine();
    file_.reset();
}

void KeyRecorder::Write(const std::string& token) {
    line_ += token;
    if (line_.size() >= kLineLength) EndLine();
}

void KeyRecorder::EndLine() {
    if (line_.empty()) return;
    line_ += '\n';
    if (file_) {
        std::fputs(line_.c_str(), file_.get());
        std::fflush(file_.get());
    } else {
        // Without a file the line goes to text_, which is what Text returns.
        text_ += line_;
    }
    line_.clear();
}

void KeyRecorder::OnMessage(const Message& msg, uint64_t now, bool engineSleeping) {
    const bool down = msg.kind == MsgKind::KeyDown;
    // Modifier messages only update the held state, even while the engine sleeps, so later chords
    // carry the right modifiers. They are never written themselves.
    if (msg.code == vk::Control && (down || msg.kind == MsgKind::KeyUp)) {
        ctrl_ = down;
        return;
    }
    if (msg.code == vk::Shift && (down || msg.kind == MsgKind::KeyUp)) {
        shift_ = down;
        return;
    }
    // Only key downs and character messages are recorded; key ups and other kinds are ignored.
    if (engineSleeping || (!down && msg.kind != MsgKind::Char)) return;

    // The gap is measured from the previous recorded key. For example, keys at 2000 and 3500 ms
    // give {wait 1500} on a new line. The first key never gets a wait.
    if (started_ && now - lastKey_ >= kMinimumPause) {
        EndLine();
        Write("{wait " + std::to_string(now - lastKey_) + "}");
    }
    started_ = true;
    lastKey_ = now;

    if (down) {
        skipChar_ = false;
        // Space is excluded from the braced form so it is recorded from its character message as a
        // plain space.
        std::string name(KeyScriptName(msg.code));
        if (ctrl_) {
            // With Ctrl held, a key with neither a brace name nor a letter, digit or punctuation
            // name is dropped.
            if (name.empty()) name = CharacterKeyName(msg.code);
            if (name.empty()) return;
            Write("{Ctrl+" + std::string(shift_ ? "Shift+" : "") + name + "}");
            skipChar_ = true;
        } else if (!name.empty() && msg.code != vk::Space) {
            Write("{" + std::string(shift_ ? "Shift+" : "") + name + "}");
            skipChar_ = true;
            // Enter also ends the script line, so script lines follow the lines typed.
            if (msg.code == vk::Return) EndLine();
        }
        return;
    }

    // A character message: printable ones are written as themselves.
    if (skipChar_) {
        // The character a braced key produced is implied by its token, so writing it as well would
        // type it twice on replay.
        skipChar_ = false;
        return;
    }
    const auto byte = static_cast<unsigned char>(msg.code);
    const char32_t cp = Cp1252ToUnicode(byte);
    // Codes above 0xFF and bytes that convert to 0 are skipped. Other bytes are converted from the
    // engine's single-byte set and written as UTF-8.
    if (msg.code > 0xFF || cp == 0) return;
    if (cp == U'{') {
        // A literal { is doubled because a single one opens a braced token.
        Write("{{");
    } else if (cp == U'#' && line_.empty()) {
        // "##" opening a line would make it a comment.
        Write("{Shift+3}");
    } else {
        std::string utf8;
        AppendUtf8(utf8, cp);
        Write(utf8);
    }
}

}  // namespace plat::detail

// A scripted double of the game's I/O boundary: answers come from queues
// (no answer: "no", cancelled, key 0), and everything the world shows is
// recorded. Printed text also goes to the console, so a ConsoleCapture sees
// the world's lines in order with those of the loaders below it.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "world/game_io.h"

namespace vantor::test {

class ScriptedIO final : public GameIO {
public:
    void Print(std::string_view text, bool newline) override {
        const std::string part(text);
        partial_ += part;
        if (newline) {
            ConsolePrintLine(part.c_str());
            lines.push_back(std::move(partial_));
            partial_.clear();
        } else {
            ConsolePrintfNoNewline("%s", part.c_str());
        }
    }
    void NewLine() override { Print("", true); }
    bool AskYesNo() override {
        const bool answer = Pop(yesNo, false);
        Print(answer ? "YES" : "NO", true);
        return answer;
    }
    std::optional<std::string> AskLine(std::string_view initial) override {
        asked.emplace_back(initial);
        auto answer = Pop<std::optional<std::string>>(lineAnswers, std::nullopt);
        Print(answer.value_or(""), true);
        return answer;
    }
    std::optional<int> AskNumber() override {
        const auto answer = Pop<std::optional<int>>(numbers, std::nullopt);
        Print(answer ? std::to_string(*answer) : "", true);  // the typed line ends the prompt
        return answer;
    }
    std::optional<uint8_t> AskDirection() override { return Pop<std::optional<uint8_t>>(directions, std::nullopt); }
    int AskKey() override { return Pop(keys, 0); }
    // A direction entry of none takes the next key instead.
    std::optional<uint8_t> AskDirectionOrKey(int& other) override {
        const std::optional<uint8_t> direction = AskDirection();
        other = direction ? 0 : AskKey();
        return direction;
    }
    // Each timed wait takes the next entry of timedKeys: a key, or 0 when the
    // time runs out; with none left play is being quit (-1).
    int WaitKey(unsigned timeoutMs) override {
        waitedMs += timeoutMs;
        ++timedWaits;
        return Pop(timedKeys, -1);
    }
    void WaitForKey() override { ++keyWaits; }
    void ShowStatus(const StatusBar& bar) override { statusBars.push_back(bar); }
    void RequestRedraw() override { ++redrawRequests; }
    void MapReplaced() override { ++mapsReplaced; }
    void Pause(unsigned milliseconds) override { pausedMs += milliseconds; }
    void PlaySound(uint16_t id, int mode) override { sounds.push_back({id, mode}); }
    void EndPlay(PlayOutcome outcome) override { outcomes.push_back(outcome); }
    bool ViewMapAvailable() override { return viewMapAvailable; }
    bool ShowViewMap() override {
        ++viewMapsShown;
        return true;
    }
    bool FlushRedraw() override { return !redrawFails; }

    // The answers, taken from the front.
    std::deque<bool> yesNo;
    std::deque<std::optional<std::string>> lineAnswers;
    std::deque<std::optional<int>> numbers;
    std::deque<std::optional<uint8_t>> directions;
    std::deque<int> keys;
    std::deque<int> timedKeys;
    bool viewMapAvailable = true;
    // Drawing a pending redraw fails.
    bool redrawFails = false;

    // What the world showed; a prompt and its answer make one line.
    std::vector<std::string> lines;
    std::vector<std::string> asked;  // the initial text of each line asked for
    std::vector<StatusBar> statusBars;
    std::vector<std::pair<uint16_t, int>> sounds;
    std::vector<PlayOutcome> outcomes;
    int redrawRequests = 0;
    int mapsReplaced = 0;
    int keyWaits = 0;
    unsigned pausedMs = 0;
    unsigned waitedMs = 0;
    int timedWaits = 0;
    int viewMapsShown = 0;

    // What was printed after the last line end.
    const std::string& Partial() const { return partial_; }

private:
    template <class T>
    static T Pop(std::deque<T>& queue, T fallback) {
        if (queue.empty()) return fallback;
        T value = std::move(queue.front());
        queue.pop_front();
        return value;
    }
    std::string partial_;
};

}  // namespace vantor::test

// What the world benchmarks share: an I/O boundary that shows nothing (it
// only counts the lines it was given), so a turn is the world's own work,
// and four kinds of creature to fill a map.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "world/game_context.h"
#include "world/game_io.h"

namespace vantor::bench {

class QuietIO final : public GameIO {
public:
    void Print(std::string_view, bool newline) override { lines += newline; }
    void NewLine() override { ++lines; }
    bool AskYesNo() override { return false; }
    std::optional<std::string> AskLine(std::string_view) override { return std::nullopt; }
    std::optional<int> AskNumber() override { return std::nullopt; }
    std::optional<uint8_t> AskDirection() override { return std::nullopt; }
    std::optional<uint8_t> AskDirectionOrKey(int& other) override {
        other = 0;
        return std::nullopt;
    }
    int AskKey() override { return 0; }
    int WaitKey(unsigned) override { return 0; }
    void WaitForKey() override {}
    void ShowStatus(const StatusBar&) override {}
    void RequestRedraw() override {}
    void MapReplaced() override {}
    void Pause(unsigned) override {}
    void PlaySound(uint16_t, int) override {}
    void EndPlay(PlayOutcome) override {}
    bool ViewMapAvailable() override { return false; }
    bool ShowViewMap() override { return true; }
    long long lines = 0;
};

// A new game of the default character on the scratch scenario's map 1,
// through the whole game context; false (with a message) when it fails.
inline bool StartBenchGame(CGameContext& game, GameIO& io) {
    if (game.InitGameContext(&io, 1) && game.NewGameDChar() && game.StartGame()) return true;
    std::fprintf(stderr, "could not start the game\n");
    return false;
}

// The benchmarks' character, on map 1 at (x, y) with six attributes
// (strength, agility, stamina, intelligence, wisdom, charisma) and, when
// given, the line of its inventory.
inline std::string BenchCharacter(int x, int y, const char* attributes = "5 6 7 8 9 10",
                                  const char* inventory = nullptr) {
    std::string text = "KORVELSTANDARD DATA V1\n\n!GENERAL\nBDEF: 4 LAND\nDEF: 4 LAND\nPOS: 1 " + std::to_string(x) +
                       " " + std::to_string(y) + " 255\n\n!CHARACTER\nNAME: Tamsin\nATTRIB: " + attributes +
                       "\nBCSTATS: 1 2 1 4 0\nHP: 30 50\n";
    if (inventory) text += std::string("\n!INVENTORY\n") + inventory + "\n";
    return text;
}

// Four kinds of beast, hostile and not, whose blows do no harm: the party
// must outlast every turn of a benchmark.
inline constexpr const char* kWorldCreatureDefs = R"(KORVELSTANDARD DATA V1
CLIST: 4
C: 1 "wolf" 4 0 ALL HOSTILE 10 2 1 0 0 0 5 0
C: 2 "grey rat of the sewers" 4 0 LAND HOSTILE 8 11 2 0 0 0 15 2
C: 3 "deer" 4 0 LAND NONE 8 11 2 0 0 0 15 2
C: 4 "old keeper" 4 0 LAND NONE 8 11 2 0 0 0 15 2
END
)";

}  // namespace vantor::bench

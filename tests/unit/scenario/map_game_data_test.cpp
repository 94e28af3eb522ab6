/*
 * Checks LoadMapGameDat and WriteMapGameDat on map files written into a temporary scenario root.
 * Text is loaded into a CGMapGameData, written back out and compared, so reading and writing must
 * agree key for key. Loading reports a missing file, a failed one and a loaded one apart. Includes
 * may not leave the scenario directory. Saved maps must read back together with their object
 * lists.
 */
#include "scenario/map_game_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafile/text_file_io.h"
#include "scenario/object_lists.h"
#include "scenario/object_paths.h"
#include "unit/support/console_capture.h"
#include "unit/support/temp_root.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

class MapGameDataTest : public test::TempRootTest {
protected:
    // Writes DATA1/map1.dat, loads it through ScenarioMapPath(1, 1) with the console captured, and
    // hands back the printed lines when asked.
    MapGameDataLoad Load(const std::string& text, Lines* printed = nullptr) {
        Write("DATA1/map1.dat", text);
        ConsoleCapture console;
        auto result = LoadMapGameDat(ScenarioMapPath(1, 1), 1);
        if (printed) *printed = console.Lines();
        return result;
    }
    // Renders the data with the same writer that saved maps use, so written text can be compared
    // whole.
    static std::string Written(const CGMapGameData& data) {
        TextFileWriter out;
        WriteMapGameDat(out, data);
        return out.Text();
    }
};

// Every key in the order the writer uses, so the text must come back as is.
const std::string kEveryKey =
    "KORVELSTANDARD DATA V1\n\n"
    "INITDONE: 1\nDARK: 2\nWIND: 3\nFOOD: 0\nENCTABLE: 4\nEGTABLE: 5\nTRIGGERLIST: 6\nSTARTSCRIPT: 7\n"
    "EXITSCRIPT: 8\nTURNSCRIPT: 9\nAIMOVETYPE: 10\nAIATTACKTYPE: 3\nAIATTACKMAPVEHICLE: 1\nRANGEDATTACK: 2\n"
    "NOVM\nNOREPGROUP: 1\nRANGEDRETREAT\nSECURITY: 101\nUPMAP: ENTER\nDOWNMAP: 12\nEXITMAP: 3 10 11\n"
    "EXITOBJ: 3 40\nSAVE: 1\nGROUP: 2\nMBUFFER: 1\nFBUFFER: 1\nUSECBUFFERING: 1\nZMFLOOR: 300\nZMWALL: 301\n"
    "ZMCBACK\nZMCWOS: 2\nZMSTARTSCRIPT: 44\nBSTART: Hello world\nNOEXITMAPISC: 1\nENCCOUNT: 100000\n"
    "CRTURN: -2\nPCREP: -300\nDOTRIGGERS\nNOGROUPRETREAT\nPARTYSPLIT: 4\nPSTTRIGGER: 77\n\n";

TEST_F(MapGameDataTest, EveryKeyWritesBackAsRead) {
    // The block ends at the first object section: the DARK inside it is not read.
    const auto result = Load(kEveryKey + "CLIST: 4\nDARK: 9\nEND\n");
    ASSERT_EQ(result.status, LoadStatus::kLoaded);
    EXPECT_EQ(result.data->dark, 2);
    EXPECT_EQ(result.data->exitObj, 40);
    // INITDONE, NOEXITMAPISC, DOTRIGGERS, NOGROUPRETREAT and ZMCBACK are all folded into mapFlags
    // rather than kept as separate fields.
    EXPECT_EQ(result.data->mapFlags, kMapInitDone | kMapNoExitMapISC | kMapDoTriggers | kMapNoGroupRetreat |
                                         kMapZMCBack);
    EXPECT_EQ(Written(*result.data), kEveryKey);
    // Default data writes only the header and its blank lines.
    EXPECT_EQ(Written(CGMapGameData{}), "KORVELSTANDARD DATA V1\n\n\n");
}

TEST_F(MapGameDataTest, KeywordsAndSpecialValues) {
    // ENTERBORDER sets upMode to 5, while UPMAP: 9 sets upMap, so both lines are kept.
    // NOEXITMAPISC: 0 clears the flag the line before it set. BSTART has ten blanks, of which
    // eight are skipped and two kept.
    const auto result = Load(
        "KORVELSTANDARD\nAIATTACKTYPE: ZOOM\nSECURITY: UNSAFE\nPARTYSPLIT: ECHECK\nUPMAP: ENTERBORDER\n"
        "UPMAP: 9\nBSTART:          padded\nNOVM: 7\nNOEXITMAPISC: 1\nNOEXITMAPISC: 0\nFOOD: -1\nDARK: 300\n");
    ASSERT_EQ(result.status, LoadStatus::kLoaded);
    const CGMapGameData& d = *result.data;
    EXPECT_EQ(d.aiAttackType, kAttackZoom);
    EXPECT_EQ(d.security, kSecurityUnsafe);
    EXPECT_EQ(d.partySplit, kSplitECheck);
    EXPECT_EQ(d.upMode, 5);
    EXPECT_EQ(d.upMap, 9);
    EXPECT_EQ(d.bStart, "  padded");  // at most 8 blanks are skipped
    EXPECT_EQ(d.noVM, 7);
    EXPECT_EQ(d.mapFlags, 0);
    EXPECT_EQ(d.food, -1);
    EXPECT_EQ(d.dark, 300 & 0xFF);
    // AIATTACKTYPE, SECURITY and PARTYSPLIT are written as numbers, but UPMAP keeps its keyword.
    // BSTART is written with eight blanks in front of the two it kept, so a reload again skips
    // eight.
    EXPECT_EQ(Written(d),
              "KORVELSTANDARD DATA V1\n\nDARK: 44\nAIATTACKTYPE: 3\nNOVM: 7\nSECURITY: 102\nUPMAP: ENTERBORDER\n"
              "UPMAP: 9\nBSTART:          padded\nPARTYSPLIT: 4\n\n");
    // The blanks the value kept come back on a reload, and the text stays put.
    const auto reloaded = Load(Written(d));
    ASSERT_EQ(reloaded.status, LoadStatus::kLoaded);
    EXPECT_EQ(reloaded.data->bStart, "  padded");
    EXPECT_EQ(Written(*reloaded.data), Written(d));
}

TEST_F(MapGameDataTest, IncludesStayInTheScenarioDirectory) {
    // extra.dat in DATA1 is included and sets WIND to 5. The ../escape.dat one is refused with an
    // error while the rest of the load still succeeds, so WIND is not 9.
    Write("DATA1/extra.dat", "KORVELSTANDARD\nWIND: 5\nTURNSCRIPT: 3\n");
    Write("escape.dat", "KORVELSTANDARD\nWIND: 9\n");
    Lines printed;
    const auto result = Load("KORVELSTANDARD\nDARK: 1\nGINCLUDE: extra.dat\nGINCLUDE: ../escape.dat\nCLIST:\nEND\n",
                             &printed);
    ASSERT_EQ(result.status, LoadStatus::kLoaded);
    EXPECT_EQ(result.data->wind, 5);
    EXPECT_EQ(result.data->turnScript, 3);
    EXPECT_EQ(printed, Lines{"ERROR (Include): Could not open file ../escape.dat"});
}

TEST_F(MapGameDataTest, MissingUnreadableAndBadFilesDiffer) {
    struct Case {
        std::string text;
        LoadStatus status;
        Lines messages;
    } const cases[] = {
        {"KORVELSTANDARD\nDARK: x\nWIND: 2\n", LoadStatus::kFailed,
         {"ERROR (LoadMapGameDat): Invalid syntax: DARK: x"}},
        {"KORVELSTANDARD\nEXITOBJ: 3\n", LoadStatus::kFailed, {"ERROR (LoadMapGameDat): Invalid syntax: EXITOBJ: 3"}},
        // A value never continues on the next line.
        {"KORVELSTANDARD\nSTARTSCRIPT:\n5\n", LoadStatus::kFailed,
         {"ERROR (LoadMapGameDat): Invalid syntax: STARTSCRIPT:"}},
        {"KORVELSTANDARD\nUNKNOWN: 5\n", LoadStatus::kLoaded, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Lines printed;
        const auto result = Load(c.text, &printed);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.data != nullptr, c.status == LoadStatus::kLoaded);
        EXPECT_EQ(printed, c.messages);
    }
    ConsoleCapture console;
    // No map2.dat gives kMissing. A map3.dat that is a directory exists but cannot be read, which
    // gives kFailed.
    EXPECT_EQ(LoadMapGameDat(ScenarioMapPath(1, 2), 1).status, LoadStatus::kMissing);
    Write("DATA1/map3.dat/x", "");
    EXPECT_EQ(LoadMapGameDat(ScenarioMapPath(1, 3), 1).status, LoadStatus::kFailed);
}

TEST_F(MapGameDataTest, SavedMapFileReadsBack) {
    CGMapGameData data;
    data.wind = 4;
    data.encCount = 12;
    data.mapFlags = kMapNoGroupRetreat;
    data.exitMap = 2;
    data.exitObj = 7;
    CGCreatureList creatures(4);
    auto c = std::make_unique<CGCreature>();
    c->id = 3;
    c->defId = 9;
    // retreat must survive the save and reload even though nothing else about the creature calls
    // for it.
    c->retreat = 2;  // kept although the creature is not retreating
    ASSERT_TRUE(creatures.Store(std::move(c)));

    const std::string path = DefaultSaveMapPath(1, 5);
    // The keep file makes save/Default1 exist, so saving into that directory can succeed.
    Write("save/Default1/keep", "");
    ConsoleCapture console;
    // The map data and the creature list are saved to the same path and read back from it.
    ASSERT_TRUE(SaveMapGameDat(data, path));
    ASSERT_TRUE(SaveObjectList(path, &creatures, nullptr));

    const auto loaded = LoadMapGameDat(path, 1);
    ASSERT_EQ(loaded.status, LoadStatus::kLoaded);
    EXPECT_EQ(Written(*loaded.data), Written(data));
    const auto list = LoadObjectList<CGCreature>(path, nullptr);
    ASSERT_EQ(list.status, LoadStatus::kLoaded);
    ASSERT_NE(list.list->Get(3), nullptr);
    EXPECT_EQ(list.list->Get(3)->retreat, 2);
}

TEST(ObjectPathsTest, NamedMapsStayInTheScenarioDirectory) {
    // Engine paths use backslashes. Named maps that are empty, are "..", or contain either slash
    // are refused, so a name cannot reach outside the scenario directory.
    EXPECT_EQ(ScenarioMapPath(2, 14), "DATA2\\map14.dat");
    EXPECT_EQ(DefaultSaveMapPath(2, 14), "save\\Default2\\map14.dat");
    EXPECT_EQ(BufferSaveMapPath(3, 14), "save\\Buffer3\\map14.dat");
    EXPECT_EQ(ScenarioNamedMapPath(2, "town"), "DATA2\\town.dat");
    for (const char* bad : {"", "..", "../town", "a\\b", "a/b"})
        EXPECT_EQ(ScenarioNamedMapPath(2, bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace vantor

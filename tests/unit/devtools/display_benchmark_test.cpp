// The overhead display's benchmark page: failed steps are reported between
// the time stamps and the drawing mode comes back.
#include <gtest/gtest.h>

#include "devtools/display_benchmark.h"
#include "unit/graphics/map_display_fixture.h"
#include "unit/support/console_capture.h"

namespace vantor {
namespace {

using test::MapDisplayTest;

TEST_F(MapDisplayTest, BenchmarkReportsFailedStepsAndRestoresTheMode) {
    CMDisplay display;  // no frame set: nothing can be rendered
    ConsoleCapture console;
    EXPECT_FALSE(RunDisplayBenchmarkItem(display, 4, 3));
    EXPECT_FALSE(display.FSBMode());
    EXPECT_FALSE(RunDisplayBenchmarkItem(display, 6, 3));
    const auto lines = console.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with("Start time: H:"));
    EXPECT_EQ(lines[1], "ERROR (UIBenchmark): RenderFSBuffer failed");
    EXPECT_TRUE(lines[2].starts_with("End time: H:"));
}

}  // namespace
}  // namespace vantor

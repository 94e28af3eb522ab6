#include "datafile/scan_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vantor {
namespace {

TEST(Scan, ReadsTheFormatsOfTheDataFiles) {
    int x = 0, y = 0;
    uint16_t id = 0, count = 0;
    std::string name;
    EXPECT_EQ(Scan("1 -2 65535 \"Old Well\" 7", "%d %d %hu \"%[^\"]\" %hu", &x, &y, &id, &name, &count), 5);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, -2);
    EXPECT_EQ(id, 65535);
    EXPECT_EQ(name, "Old Well");
    EXPECT_EQ(count, 7);

    // Stops at the first field that does not match; what was read stays.
    x = y = 0;
    EXPECT_EQ(Scan("12 x", "%d %d", &x, &y), 1);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(Scan("", "%d", &x), 0);
    EXPECT_EQ(Scan("TES 3", "TEST %d", &x), 0);

    int16_t s = 0;
    uint8_t b = 0;
    unsigned u = 0;
    int64_t l = 0;
    EXPECT_EQ(Scan("40000 300 -1 99999999999", "%hd %hhu %u %ld", &s, &b, &u, &l), 4);
    EXPECT_EQ(s, -25536);
    EXPECT_EQ(b, 44);
    EXPECT_EQ(u, 4294967295u);
    EXPECT_EQ(l, 99999999999);

    float f = 0;
    double d = 0;
    EXPECT_EQ(Scan("+1.5e3 -0.25", "%f %lf", &f, &d), 2);
    EXPECT_EQ(f, 1500.0f);
    EXPECT_EQ(d, -0.25);
    EXPECT_EQ(Scan("1e999", "%lf", &d), 1);
    EXPECT_TRUE(std::isinf(d));
}

TEST(Scan, TextFieldsAreBoundedAndStayOnTheirLine) {
    std::string a, b;
    std::string_view view;
    EXPECT_EQ(Scan("abcdef", "%3s%s", &a, &b), 2);  // a width leaves the rest for the next field
    EXPECT_EQ(a, "abc");
    EXPECT_EQ(b, "def");
    const std::string big(3000, 'z');
    const std::string line = big + " next";
    EXPECT_EQ(Scan(line, "%s %s", &view, &b), 2);  // no width: cut at the buffer, the rest dropped
    EXPECT_EQ(view.size(), 2047u);
    EXPECT_EQ(b, "next");
    EXPECT_EQ(Scan("a;b", "%[^;];%[a-c]", &a, &b), 2);
    EXPECT_EQ(a, "a");
    EXPECT_EQ(b, "b");
    EXPECT_EQ(Scan("]x", "%[]x]", &a), 1);
    EXPECT_EQ(a, "]x");

    // Neither format blanks nor fields cross a line end.
    Scanner in("5\n6");
    int x = 0, y = 0;
    EXPECT_EQ(Scan(in, "%d %d", &x, &y), 1);
    EXPECT_EQ(in.Pos(), 1u);
    Scanner quoted("\"open\nclose\"");
    EXPECT_EQ(Scan(quoted, "\"%[^\"]\"", &a), 1);
    EXPECT_EQ(a, "open");  // stored, but the closing quote is missing
}

TEST(Scan, SuppressionCountsAndCharacters) {
    int x = 0, n = 0;
    char c = 0;
    EXPECT_EQ(Scan("7 8 %q", "%*d %d%n %% %c", &x, &n, &c), 2);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(c, 'q');
    std::string word;
    EXPECT_EQ(Scan("   key: value", "%*[ ]%s", &word), 1);
    EXPECT_EQ(word, "key:");
    EXPECT_EQ(Scan("key", "%*[ ]%s", &word), 0);  // "%*[ ]" needs at least one space
}

}  // namespace
}  // namespace vantor

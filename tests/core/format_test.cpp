#include <gtest/gtest.h>

#include "calc/format.h"

using namespace cx7;

TEST(Format, GeneralAndFixedAsTheScreensShowThem)
{
    struct Case {
        const char* pattern;
        Ext value;
        const char* point;  // with '.' as separator
        const char* comma;  // with ','
    };
    const Case cases[] = {
        {"%5.5g", Ext(500) / Ext(3), "166.67", "166,67"},
        {"%5.5g", Ext(0), "    0", "    0"},
        {"%5.3g", Ext(1), "    1", "    1"},
        {"%5.3g", Ext(0.5), "  0.5", "  0,5"},
        {"%5.5g", Ext(-31.25), "-31.25", "-31,25"},
        {"%5.5g", Ext(100.00000000000001), "  100", "  100"},
        {"%.3f V", Ext(-2.5), "-2.500 V", "-2,500 V"},
        {"%.3f mA", Ext(4), "4.000 mA", "4,000 mA"},
        {"%.3f", Ext(-0.0), "0.000", "0,000"},
        {"%.3f", Ext(-0.0001), "0.000", "0,000"},
        {"%.3f", Ext(0.0625), "0.062", "0,062"},  // exact tie goes to even
        {"%.5g mA", Ext(20), "20 mA", "20 mA"},
        {"%.5g mV", Ext(100000), "1e+05 mV", "1e+05 mV"},
        {"%.5g mV", Ext(-123456), "-1.2346e+05 mV", "-1,2346e+05 mV"},
        {"%.3g V", Ext(12.345), "12.3 V", "12,3 V"},
        {"%.3g V", Ext(0.3), "0.3 V", "0,3 V"},
        {"%.3g V", Ext(999.6), "1e+03 V", "1e+03 V"},
        {"%.3g", Ext(0.0001), "0.0001", "0,0001"},
        {"%.3g", Ext(0.00001), "1e-05", "1e-05"},
        {"%5.5g", Ext(1e300) * Ext(1e10), "1e+310", "1e+310"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format(c.pattern, c.value, U'.'), c.point) << c.pattern;
        EXPECT_EQ(Format(c.pattern, c.value, U','), c.comma) << c.pattern;
    }
}

TEST(Format, WritesAnyRegionalSeparator)
{
    EXPECT_EQ(Format("%.3f", Ext(2.5), U'\u066B'), "2\u066B500");
    EXPECT_EQ(Format("%5.3g", Ext(0.25), U'\u066B'), " 0\u066B25");
}

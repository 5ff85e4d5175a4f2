/*
 * Checks ReadXpm on text held in memory: one picture that must give exact pixels, and a table of
 * faulty texts that must each raise XpmError with an exact message. The file name passed in serves
 * as the prefix of those messages.
 */
#include <gtest/gtest.h>

#include "XpmImage.h"
#include "small_pictures.h"

using artwork::ReadXpm;
using artwork::XpmError;

TEST(XpmImage, ReadsEveryColourNotationAndNoneAsTransparent)
{
    const artwork::Image image = ReadXpm(fixtures::kSmallXpm, "small.xpm");
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    // Pixels are 0xAARRGGBB with the top row first, unlike the encoded files. #F00 doubles each
    // digit to FF0000, and a None pixel is zero in its colour bytes too.
    const std::vector<std::uint32_t> expected {
        0xFFFF0000,
        0x00000000,
        0xFF00FF00, //
        0xFF0000FF,
        0x00000000,
        0xFFFFFFFF,
    };
    EXPECT_EQ(image.pixels, expected);
}

TEST(XpmImage, RefusesWhatItCannotReadNamingFileAndReason)
{
    // Two pixels wide, one high, two colours, one character per pixel: a complete text needs two
    // colour lines and one pixel row after this line.
    const std::string values = "\"2 1 2 1\",\n";
    const std::string colours = "\". c None\",\n\"k c #000000\",\n";
    // The bad colour cases still carry their pixel row, so that the line count is right and the
    // colour itself is what gets refused.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"/* XPM */ nothing", "pic.xpm: no XPM values line"},
        {"\"2 x 2 1\"", "pic.xpm: the values line \"2 x 2 1\" is not \"width height colours chars\""},
        {"\"0 1 2 1\"", "pic.xpm: the values line \"0 1 2 1\" is not \"width height colours chars\""},
        {values + colours, "pic.xpm: fewer colour and pixel lines than the values line announces"},
        {values + "\". c None\",\n\"k c black\",\n\".k\"",
            "pic.xpm: colour \"black\" is not #RGB, #RRGGBB, #RRRRGGGGBBBB or None"},
        {values + "\". c None\",\n\"k c #12345\",\n\".k\"",
            "pic.xpm: colour \"#12345\" is not #RGB, #RRGGBB, #RRRRGGGGBBBB or None"},
        {values + "\". c None\",\n\"k m #000000\",\n\".k\"",
            "pic.xpm: colour line \"k m #000000\" has no \"c\" colour"},
        {values + colours + "\".k.\"", "pic.xpm: pixel row 1 is not 2 pixels wide"},
        {values + colours + "\".x\"", "pic.xpm: pixel row 1 uses \"x\", which is no colour"},
        {values + colours + "\".k", "pic.xpm: a string is not closed"},
        {"/* XPM " + values, "pic.xpm: a comment is not closed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ReadXpm(c.text, "pic.xpm");
            // Reached only when ReadXpm returns; the failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "read without error";
        } catch (const XpmError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

// Typed texts: what the label shows as the characters arrive, and how two typings mix.
#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "story/t_text.h"
#include "story/text_repeat_text.h"
#include "story/typed_units.h"
#include "support/world_fixture.h"

namespace fd {
namespace {

class TypedTextTest : public WorldFixture {
protected:
    // 0.04 s per character at 60 frames a second: a wait ends on the third frame after it began.
    void characters(int n) { frames(n * 3); }

    GameObject& labelObject = world.create("Label");
    Text* label = labelObject.add<Text>();
};

TEST_F(TypedTextTest, TTextAppendsToWhatTheLabelShowsAndTypesOncePerStart) {
    label->text = "Well done! ";
    GameObject& writer = world.create("Writer", nullptr, false);
    auto* typed = writer.add<T_Text>();
    typed->MyText = label;
    typed->Statement = "abc";
    writer.setActive(true);
    frames(1);
    EXPECT_EQ(label->text, "Well done! a");
    characters(3);
    EXPECT_EQ(label->text, "Well done! abc");

    // Shown again later, it does not type again by itself.
    writer.setActive(false);
    frames(1);
    writer.setActive(true);
    characters(4);
    EXPECT_EQ(label->text, "Well done! abc");
    typed->funRecall();
    characters(4);
    EXPECT_EQ(label->text, "Well done! abcabc");
}

TEST_F(TypedTextTest, EmptyStatementClearsARepeatLabelAndLeavesATTextLabel) {
    label->text = "old";
    GameObject& writer = world.create("Writer");
    auto* typed = writer.add<T_Text>();
    typed->MyText = label;
    frames(2);
    EXPECT_EQ(label->text, "old");

    auto* repeat = writer.add<TextRepeatText>();
    repeat->MyText = label;
    frames(1);
    repeat->funRecall();
    EXPECT_EQ(label->text, "");
}

TEST_F(TypedTextTest, TwoRequestsWithoutARestartInterleave) {
    GameObject& writer = world.create("Writer");
    auto* repeat = writer.add<TextRepeatText>();
    repeat->MyText = label;
    frames(1);
    repeat->Statement = "abc";
    repeat->funRecall();
    repeat->Statement = "XYZ";
    repeat->funRecall();
    // The second clears what the first typed so far, then both append in turn.
    characters(4);
    EXPECT_EQ(label->text, "XbYcZ");
}

TEST_F(TypedTextTest, DeactivatingBetweenRequestsTypesOnlyTheSecond) {
    GameObject& writer = world.create("Writer");
    auto* repeat = writer.add<TextRepeatText>();
    repeat->MyText = label;
    frames(1);
    repeat->Statement = "abcdef";
    repeat->funRecall();
    characters(2);
    writer.setActive(false);
    writer.setActive(true);
    repeat->Statement = "XYZ";
    repeat->funRecall();
    characters(8);
    EXPECT_EQ(label->text, "XYZ");
}

TEST_F(TypedTextTest, TypingStandsStillAtTimeScaleZero) {
    GameObject& writer = world.create("Writer");
    auto* repeat = writer.add<TextRepeatText>();
    repeat->MyText = label;
    repeat->Statement = "abcd";
    frames(1);
    repeat->funRecall();
    world.time().scale = 0;
    frames(30);
    EXPECT_EQ(label->text, "a");
    world.time().scale = 1;
    characters(4);
    EXPECT_EQ(label->text, "abcd");
}

TEST(TypedUnitsTest, StepsFollowSixteenBitUnits) {
    struct Case {
        std::string text;
        std::vector<std::string> units;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"ab", {"a", "b"}},
        {"h\xC3\xA9", {"h", "\xC3\xA9"}},                      // é: two bytes, one unit
        {"\xE2\x82\xAC!", {"\xE2\x82\xAC", "!"}},              // €: three bytes, one unit
        {"\xF0\x9F\x8E\x82x", {"\xF0\x9F\x8E\x82", "", "x"}},  // 🎂: two units, shown whole
        {"a\xFF"
         "b",
         {"a", "\xFF", "b"}},                        // a stray byte is a step of its own
        {"\xC3", {"\xC3"}},                          // cut short at the end
        {"\xE0\x80\xAF", {"\xE0", "\x80", "\xAF"}},  // over-long form is not a character
    };
    for (const Case& c : cases) EXPECT_EQ(typedUnits(c.text), c.units) << c.text;
}

}  // namespace
}  // namespace fd

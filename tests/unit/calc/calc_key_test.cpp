// The calculator's key step: sequences of keys and the display they leave, the memories and
// flags, the fit test, and where clicks and typed characters land on the keypad.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "calc/calc.h"
#include "platform/keyboard.h"

namespace {

int CodeOf(const std::string& token)
{
    static const std::map<std::string, int> Named = {
        {".", KeyPoint}, {"/", KeyDivide}, {"*", KeyMultiply}, {"-", KeySubtract}, {"+", KeyAdd},
        {"=", KeyEquals}, {"10X", KeyTenPower}, {"X-Y", KeyExchange}, {",", KeyComma},
        {"X^2", KeySquare}, {"CL", KeyClear}, {"CE", KeyClearEntry}, {"STO", KeyStore},
        {"RCL", KeyRecall}, {"1/X", KeyReciprocal}, {"SQR", KeyRoot}, {"SIN", KeySin},
        {"COS", KeyCos}, {"TAN", KeyTan}, {"ATN", KeyAtn}, {"PI", KeyPi}, {"+-", KeyNegate},
    };
    auto named = Named.find(token);
    EXPECT_TRUE(named != Named.end() || (token.size() == 1 && std::isdigit(token[0]))) << token;
    return named != Named.end() ? named->second : DigitCode(token[0] - '0');
}

// Runs the keys (blank-separated; a number of several digits is one digit key each) and
// returns what the display box shows at the end.
std::string Press(Calculator& c, const std::string& keys)
{
    std::string shown = c.CalcDisplay;
    std::istringstream in(keys);
    std::string token;
    while (in >> token) {
        const bool number = token.find_first_not_of("0123456789") == std::string::npos;
        for (size_t i = 0; i < (number ? token.size() : 1); ++i) {
            const std::string key = number ? token.substr(i, 1) : token;
            if (std::optional<std::string> text = CalcKey(c, CodeOf(key))) {
                shown = *text;
            }
        }
    }
    return shown;
}

TEST(CalcKey, SequencesLeaveTheDisplay)
{
    struct Case {
        const char* keys;
        const char* shown;
    };
    const Case cases[] = {
        {"7 STO 3 CL RCL 3", " 7"},          // STO in the first entry stores the number on display
        {"9 SQR", " 3"},
        {"9 +- SQR", " 3"},                   // the root of the magnitude
        {"30 SIN", " .5"},
        {"60 COS", " .5"},
        {"45 TAN", " 1"},
        {"1 ATN", " 45"},
        {"1 / 0 =", "ERROR"},
        {"39 10X", "39"},                     // 10^39 does not fit: no effect
        {"2 10X", " 100"},
        {"3 + 4 =", " 7"},
        {"3 + 4 = 5 =", " 12"},               // the result is the first operand
        {"3 + 4 = 5 = =", " 12"},             // an empty second operand counts 0
        {"3 * 4 = =", " 0"},
        {"3 / 4 = =", "ERROR"},
        {"3 - 5 =", "-2"},
        {"1 . 5 + 1 =", " 2.5"},
        {"4 - 5 X-Y =", " 1"},                // the operands change places
        {"4 - 5 X-Y", "4"},                   // and the active (second) one is shown
        {"3 + 4 CE 5 =", " 8"},
        {"3 + 4 CL", ""},
        {"3 + 4 CL =", ""},                   // CL drops the operation
        {"2 X^2", " 4"},
        {"4 1/X", " .25"},
        {"0 1/X", "0"},                       // no effect
        {"PI", " 3.141593"},
        {"2 + 9 SQR", " 1.414214"},           // the functions take the first entry
        {"5 ,", "5"},
        {"12 =", "12"},                       // no operation pending: nothing happens
        {"38 10X * 10 =", "10"},              // a product beyond the range changes nothing
        {"38 10X / . 1 =", " 1E+38"},         // a quotient beyond it keeps the display
        {"5 STO RCL 3 4", " 0"},              // STO takes the first digit, RCL the next
        {"5 STO , 3", "53"},                  // any other key drops the flag
    };
    for (const Case& c : cases) {
        Calculator calc;
        EXPECT_EQ(Press(calc, c.keys), c.shown) << c.keys;
    }
}

TEST(CalcKey, MemoriesHoldTheValueOnDisplay)
{
    struct Case {
        const char* keys;
        int memory;
        float value;
    };
    const Case cases[] = {
        {"7 STO 3", 3, 7.0f},
        {"2 + 3 = STO 1", 1, 5.0f},           // right after "=", the result
        {"7 + STO 2", 2, 7.0f},               // the second entry is still empty
        {"7 + 4 STO 2", 2, 4.0f},
        {"2 * 3 STO = 1", 1, 6.0f},           // "=" keeps the flag, except after "+"
        {"2 + 3 STO = 1", 1, 0.0f},
        {"5 STO RCL 3", 3, 5.0f},
        {"1000000000000000000000000000000000000000 STO 4", 4, 0.0f},  // 1E+39 does not fit
    };
    for (const Case& c : cases) {
        Calculator calc;
        Press(calc, c.keys);
        EXPECT_EQ(calc.Memory[c.memory], c.value) << c.keys;
    }
}

TEST(CalcKey, EntriesAndFlagsAfterKeys)
{
    Calculator c;
    Press(c, "1 / 0 =");
    EXPECT_EQ(c.Entry1, "ERROR");
    EXPECT_EQ(c.Entry2, "");
    EXPECT_EQ(c.ActiveEntry, 2);
    EXPECT_EQ(c.PendingOp, CalcOp::Divide);
    EXPECT_EQ(Press(c, "4 ="), " 0") << "ERROR counts as 0";

    Calculator flags;
    Press(flags, "STO RCL");
    EXPECT_TRUE(flags.StorePending && flags.RecallPending);
    Press(flags, "+");
    EXPECT_FALSE(flags.StorePending || flags.RecallPending);

    Calculator wide;
    Press(wide, "12345678901234567890");
    EXPECT_EQ(wide.Entry1, "12345678901234567890") << "the entry keeps every character";
    EXPECT_EQ(wide.CalcDisplay, "") << "digits being typed are not a result";
}

TEST(CalcKey, ClicksLandOnTheKeyUnderThePointer)
{
    const int t = 399;
    struct Case {
        int x, y, code;
    };
    const Case cases[] = {
        {515, t + 1, 11}, {530, t + 12, 11}, {531, t + 13, 22}, {546, t + 22, 22},
        {547, t + 23, 33}, {562, t + 32, 33}, {563, t + 33, 44}, {578, t + 42, 44},
        {579, t + 43, 55}, {610, t + 52, 55}, {611, t + 53, 66}, {638, t + 62, 66},
        {546, t + 43, KeyTenPower2}, {547, t + 43, KeyComma}, {578, t + 53, KeySquare2},
        {514, t + 5, KeyNone}, {639, t + 5, KeyNone}, {520, t, KeyNone}, {520, t + 63, KeyNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalcKeyAt(c.x, c.y, t), c.code) << c.x << "," << c.y;
    }
}

TEST(CalcKey, TypedKeysStandForTheirKeys)
{
    struct Case {
        std::string key;
        int code;
    };
    const Case cases[] = {
        {"7", 11}, {"0", 14}, {"9", 31}, {".", KeyPoint}, {"/", KeyDivide}, {"*", KeyMultiply},
        {"-", KeySubtract}, {"+", KeyAdd}, {"=", KeyEquals}, {std::string(1, KeyEnter), KeyEquals},
        {" ", KeyClear}, {std::string{'\0', ScanDelete}, KeyClear},
        {"a", KeyNone}, {"\\", KeyNone}, {std::string{'\0', ScanUp}, KeyNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalcKeyOfTyped(c.key), c.code) << c.code;
    }
}

}  // namespace

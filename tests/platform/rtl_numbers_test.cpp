// Number conversions as the programs' stored texts need them: ',' decimals, exact messages.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include "convert_error.h"
#include "platform/rtl.h"

using namespace rtl;

namespace {

// A leading '+', leading zeros, and blanks or tabs at the ends are accepted. The smallest int is
// written as -2147483647 - 1 because 2147483648 does not fit an int, so negating it would not give
// an int literal.
TEST(StrToInt, AcceptsSignedDecimalWithBlanksAround)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-17", -17},
        {"+8", 8},
        {"  12  ", 12},
        {"\t7", 7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToInt(QString::fromUtf8(c.text)), c.value) << c.text;
}

// Refused inputs are blanks inside the number, a sign alone, decimals with either separator, hex
// forms, values one past either end of int, and digits other than 0 to 9. The message quotes the
// text unchanged.
TEST(StrToInt, RejectsWithTheOriginalTextInTheMessage)
{
    const char* cases[] = {"",    "   ", "abc", "12a",  "1 2",        "-",           "+",
                           "1,5", "1.5", "$1F", "0x10", "2147483648", "-2147483649", "99999999999999999999",
                           "١٢"};
    for (const char* text : cases)
        EXPECT_EQ(ConvertErrorOf([&] { StrToInt(QString::fromUtf8(text)); }),
                  QStringLiteral("\"%1\" n'est pas un nombre entier valide").arg(QString::fromUtf8(text)))
            << text;
}

// The decimal separator is ','. The exponent marker may be E or e with an optional sign, and a
// number may start at the comma.
TEST(StrToFloat, ReadsCommaDecimalsAndExponents)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1,5", 1.5},  {"-2", -2},      {"1,5E3", 1500}, {"  3 ", 3},    {"2,5e-2", 0.025},
        {"1E+2", 100}, {"+0,25", 0.25}, {",5", 0.5},     {"19,6", 19.6}, {"0", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(StrToFloat(QString::fromUtf8(c.text)), c.value) << c.text;
}

// A '.' decimal is refused, as are a second comma, an exponent without digits, a trailing currency
// sign, an exponent too large for a double, and the words nan and inf.
TEST(StrToFloat, RejectsWithTheOriginalTextInTheMessage)
{
    const char* cases[] = {"1.5",  "",      "abc", "1,5,2", "E5",    "1E",  "1E+",
                           "12 3", "1,5 €", "-",   ",",     "1E999", "nan", "inf"};
    for (const char* text : cases)
        EXPECT_EQ(ConvertErrorOf([&] { StrToFloat(QString::fromUtf8(text)); }),
                  QStringLiteral("\"%1\" n'est pas un nombre valide").arg(QString::fromUtf8(text)))
            << text;
}

// Output has at most fifteen significant digits, uses ',' and has no trailing zeros. Worked
// example: 0.1 + 0.2 is 0.30000000000000004, which at fifteen digits is 0,3. The exponent form
// takes over for 1e15, which would need sixteen digits, and below 0.0001: 0,0001 stays plain while
// 0.00001 becomes 1E-5. -0.0 prints as 0.
TEST(FloatToStr, ShortestTextOfFifteenDigits)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {19.6, "19,6"},
        {20, "20"},
        {6.55957, "6,55957"},
        {0, "0"},
        {-0.0, "0"},
        {-3.25, "-3,25"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {1.5e-5, "1,5E-5"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {-2.5e-7, "-2,5E-7"},
        {1.23e100, "1,23E100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value), QString::fromUtf8(c.text)) << c.value;
}

// The second argument is the count of significant digits. Worked example: 9.99999e20 at three
// digits rounds the mantissa up to 10, which carries into the exponent and gives 1E21.
TEST(FloatToStr, FewerDigitsRoundTheMantissaAndKeepTheExponent)
{
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {1.0 / 3, 5, "0,33333"}, {2.0 / 3, 5, "0,66667"}, {1.23456789e-20, 4, "1,235E-20"},
        {9.99999e20, 3, "1E21"}, {-123.456, 4, "-123,5"}, {123456789012345.0, 3, "1,23E14"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value, c.digits), QString::fromUtf8(c.text)) << c.value << " " << c.digits;
}

// Fifteen digits are enough for these values to read back exactly through StrToFloat.
TEST(FloatToStr, TextReadsBackToTheSameValue)
{
    for (double v : {19.6, 6.55957, -1234.5678, 0.07, 1e-3})
        EXPECT_DOUBLE_EQ(StrToFloat(FloatToStr(v)), v) << v;
}

// Formats use '.' while the output uses ','. Rounding works on the decimal text, not the binary
// value: 2.675 is stored just below 2.675 yet gives 2,68, and 1.005 gives 1,01. '#' prints nothing
// for a value that rounds to zero and '0' forces a digit. A negative value that rounds to zero
// loses its sign: -0.001 gives 0,00 while -0.005 gives -0,01.
TEST(FormatFloat, AmountFormatsRoundHalfAwayFromZeroOnTheDecimalText)
{
    const struct {
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        {"#", 0, ""},
        {"#", 0.4, ""},
        {"#", 0.5, "1"},
        {"#", 2.5, "3"},
        {"#", -2.5, "-3"},
        {"#", 1234.49, "1234"},
        {"#", -0.4, ""},
        {"0", 0, "0"},
        {"0", 1.5, "2"},
        {"0", -0.2, "0"},
        {"0.0", 0.05, "0,1"},
        {"0.0", 0.25, "0,3"},
        {"0.0", -0.25, "-0,3"},
        {"0.0", 12, "12,0"},
        {"0.0", 0.04, "0,0"},
        {"0.0", 9.95, "10,0"},
        {"0.00", 2.675, "2,68"},
        {"0.00", 1.005, "1,01"},
        {"0.00", 1.115, "1,12"},
        {"0.00", -0.001, "0,00"},
        {"0.00", -0.005, "-0,01"},
        {"0.00", 19.6, "19,60"},
        {"0.00", 0.125, "0,13"},
        {"0.00", 99.995, "100,00"},
        {"0.00", 1234567.891, "1234567,89"},
        {"0.000", 0.0005, "0,001"},
        {"0.000", 6.55957, "6,560"},
        {"0.##", 1.5, "1,5"},
        {"0.##", 2, "2"},
        {"00", 5, "05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.text))
            << c.format << " " << c.value;
}

// Ties go to the even integer: 2.5 gives 2, 3.5 gives 4 and 0.5 gives 0. 1e12 + 0.5 is exact in a
// double, so the tie is real and goes to the even 1000000000000.
TEST(Round, HalfGoesToTheEvenNeighbour)
{
    const struct {
        double value;
        qint64 rounded;
    } cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {1.5, 2},
        {2.4999, 2},
        {2.5001, 3},
        {-0.6, -1},
        {0, 0},
        {1e12 + 0.5, 1000000000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Round(c.value), c.rounded) << c.value;
}

// Int cuts toward zero and Frac keeps the sign, so the two add back to the value: -2 plus -0.75 is
// -2.75.
TEST(FracAndInt, KeepTheSignAndTruncate)
{
    EXPECT_DOUBLE_EQ(Frac(2.75), 0.75);
    EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
    EXPECT_DOUBLE_EQ(Int(2.75), 2);
    EXPECT_DOUBLE_EQ(Int(-2.75), -2);
    EXPECT_DOUBLE_EQ(Frac(5), 0);
}

// Each failing operation must throw EMathError with the exact message. If it returns a number
// instead, ADD_FAILURE names it, and any other exception is reported by the test framework as an
// error.
TEST(FloatChecks, NoInfinityOrNanGetsThrough)
{
    const struct {
        const char* what;
        std::function<double()> op;
        const char* message;
    } failures[] = {
        {"1 / 0", [] { return Divide(1, 0); }, "Division par zéro"},
        {"-5 / 0", [] { return Divide(-5, 0); }, "Division par zéro"},
        {"0 / 0", [] { return Divide(0, 0); }, "Opération de calcul impossible"},
        {"1e308 / 1e-10", [] { return Divide(1e308, 1e-10); }, "Dépassement de capacité : le résultat est trop grand"},
        {"sqrt(-1)", [] { return Sqrt(-1); }, "Opération de calcul impossible"},
        {"1e308 * 10", [] { return CheckFloat(1e308 * 10); }, "Dépassement de capacité : le résultat est trop grand"},
        {"-1e308 - 1e308", [] { return CheckFloat(-1e308 - 1e308); },
         "Dépassement de capacité : le résultat est trop grand"},
        {"Round(inf)", [] { return double(Round(HUGE_VAL)); }, "Opération de calcul impossible"},
    };
    for (const auto& f : failures) {
        try {
            f.op();
            ADD_FAILURE() << f.what << " gave a number";
        } catch (const EMathError& e) {
            EXPECT_EQ(e.Message, QString::fromUtf8(f.message)) << f.what;
        }
    }
    // Ordinary results pass through unchanged, including zero divided by a number and the root of
    // zero.
    EXPECT_EQ(Divide(7, 2), 3.5);
    EXPECT_EQ(Divide(0, 3), 0);
    EXPECT_EQ(Sqrt(9), 3);
    EXPECT_EQ(Sqrt(0), 0);
    EXPECT_EQ(CheckFloat(1e-320 / 1e10), 0);  // an underflow is a zero, not an error
}

// Trim removes every character up to and including the blank, so the control \x01 goes too, and an
// all-blank text becomes empty.
TEST(Texts, TrimRemovesEverythingUpToTheBlank)
{
    const QString s = QStringLiteral("\t \x01 a b \r\n");
    EXPECT_EQ(Trim(s), QStringLiteral("a b"));
    EXPECT_EQ(TrimLeft(s), QStringLiteral("a b \r\n"));
    EXPECT_EQ(TrimRight(s), QStringLiteral("\t \x01 a b"));
    EXPECT_EQ(Trim(QStringLiteral("   ")), QString());
    // A no-break space is not a blank.
    EXPECT_EQ(Trim(QStringLiteral("\u00A0x\u00A0")), QStringLiteral("\u00A0x\u00A0"));
}

// Accented letters and Œ keep their case; only A to Z and a to z change.
TEST(Texts, CaseChangesOnlyTheLettersAToZ)
{
    EXPECT_EQ(UpperCase(QStringLiteral("éléphant zèbre ç 9")), QStringLiteral("éLéPHANT ZèBRE ç 9"));
    EXPECT_EQ(LowerCase(QStringLiteral("ÉCOLE Œuvre ABC")), QStringLiteral("École Œuvre abc"));
}

}  // namespace

// The calculator's key step: entries, the pending operation, the functions, the memories and
// the STO/RCL flags. Pure over the Calculator state; drawing is the caller's.
#include <cmath>

#include "calc/calc.h"
#include "numbers.h"
#include "platform/keyboard.h"
#include "shared.h"

namespace {

constexpr double RadiansToDegrees = 57.29577951307855;
// The range of a 32-bit real as the calculator tests it.
constexpr double FitLimit = 3.4028230607370965E+38;
constexpr float NearestPi = 3.1415927f;

// The digit of each code, -1 for the other keys.
int DigitOf(int code)
{
    switch (code) {
    case 11: return 7;
    case 21: return 8;
    case 31: return 9;
    case 12: return 4;
    case 22: return 5;
    case 32: return 6;
    case 13: return 1;
    case 23: return 2;
    case 33: return 3;
    case 14: return 0;
    default: return -1;
    }
}

bool Fits(double r)
{
    // Infinity and NaN fail these comparisons too, so an overflowing power or product is refused
    // like any other value out of range.
    return r > -FitLimit && r < FitLimit;
}

std::string ResultText(double r)
{
    // Callers test the value with Fits first, which keeps this narrowing within the range of a
    // float. Entries are kept as text, so the next operation starts from the rounded number shown
    // here.
    return FormatNumber(static_cast<float>(r));
}

std::string& Active(Calculator& c)
{
    // Returns a reference, so callers edit the entry in place.
    return c.ActiveEntry == 2 ? c.Entry2 : c.Entry1;
}

// The value on display: the active entry, or the first one right after an operator or "=".
double ValueOnDisplay(const Calculator& c)
{
    // After 12 and "+" the second entry is still empty, so STO and a digit store 12.
    if (c.ActiveEntry == 2 && c.Entry2.empty()) {
        return Val(c.Entry1);
    }
    return Val(c.ActiveEntry == 2 ? c.Entry2 : c.Entry1);
}

std::optional<std::string> DigitKey(Calculator& c, int d)
{
    // STO is tested before RCL: if both wait, this digit stores and the next one recalls.
    if (c.StorePending) {
        // A typed number beyond the range of a memory is not stored: it would come back as
        // no number at all.
        c.StorePending = false;
        if (const double value = ValueOnDisplay(c); Fits(value)) {
            c.Memory[d] = static_cast<float>(value);
        }
        return std::nullopt;
    }
    if (c.RecallPending) {
        c.RecallPending = false;
        // The recalled number replaces whatever was typed in the active entry, while a plain digit
        // is appended to it.
        Active(c) = FormatNumber(c.Memory[d]);
        return Active(c);
    }
    Active(c) += static_cast<char>('0' + d);
    return Active(c);
}

std::optional<std::string> EqualsKey(Calculator& c)
{
    // CalcKey leaves the STO and RCL flags to this function. Only a pending addition drops them;
    // with another operation, or none, they wait for the next digit.
    if (c.PendingOp == CalcOp::Add) {
        c.StorePending = false;
        c.RecallPending = false;
    }
    const double a = Val(c.Entry1), b = Val(c.Entry2);
    std::string text;
    switch (c.PendingOp) {
    case CalcOp::Divide:
        if (b == 0.0) {
            text = "ERROR";
        } else {
            // A quotient out of range keeps the display, which becomes the first operand.
            text = Fits(a / b) ? ResultText(a / b) : c.CalcDisplay;
        }
        break;
    case CalcOp::Multiply:
    case CalcOp::Subtract:
    case CalcOp::Add: {
        const double r = c.PendingOp == CalcOp::Multiply ? a * b : c.PendingOp == CalcOp::Subtract ? a - b : a + b;
        // Nothing has been changed yet at this point: 1E20 times 1E20 is out of range, so both
        // entries, the operation and the display stay.
        if (!Fits(r)) {
            return std::nullopt;
        }
        text = ResultText(r);
        break;
    }
    case CalcOp::None:
        return std::nullopt;
    }
    c.CalcDisplay = text;
    // The result becomes the first operand and the operation stays pending, so a calculation can
    // go on without a new operator: 2 + 3 = gives 5, then 4 = gives 9.
    c.Entry1 = text;
    c.Entry2.clear();
    c.ActiveEntry = 2;
    return text;
}

// x², 1/x, √|x|, the trigonometry and the sign change work on the first entry; nothing
// (no result) when x is outside the function's domain.
std::optional<double> Function(int code, double x)
{
    switch (code) {
    case KeySquare:
    case KeySquare2: return x * x;
    case KeyReciprocal:
        if (x == 0.0) {
            return std::nullopt;
        }
        return 1.0 / x;
    case KeyRoot: return std::sqrt(std::fabs(x));
    // Angles are in degrees both ways: the sine of 30 is 0.5, and KeyAtn gives 45 for 1.
    case KeySin: return std::sin(x * DegreesToRadians);
    case KeyCos: return std::cos(x * DegreesToRadians);
    case KeyTan: return std::tan(x * DegreesToRadians);
    case KeyAtn: return std::atan(x) * RadiansToDegrees;
    case KeyNegate: return -x;
    default: return std::nullopt;
    }
}

std::optional<std::string> FunctionKey(Calculator& c, int code)
{
    // Functions take the first entry even while the second is being typed: 2 + 9 and then the
    // square key turns the 2 into 4, and "=" gives 13. The first entry stays active afterwards,
    // even when there is no result.
    c.ActiveEntry = 1;
    const std::optional<double> r = Function(code, Val(c.Entry1));
    if (!r || !Fits(*r)) {
        return std::nullopt;
    }
    c.Entry1 = ResultText(*r);
    c.CalcDisplay = c.Entry1;
    return c.Entry1;
}

std::optional<std::string> TenPowerKey(Calculator& c)
{
    // Unlike the functions in FunctionKey this works on the active entry: 2 + 3, this key and "="
    // give 1002. An exponent of 39 is out of range and leaves the entry as it was.
    const double r = std::pow(10.0, Val(Active(c)));
    if (!Fits(r)) {
        return std::nullopt;
    }
    Active(c) = ResultText(r);
    c.CalcDisplay = Active(c);
    return c.CalcDisplay;
}

CalcOp OperationOfKey(int code)
{
    switch (code) {
    case KeyDivide:
        return CalcOp::Divide;
    case KeyMultiply:
        return CalcOp::Multiply;
    case KeySubtract:
        return CalcOp::Subtract;
    // OtherKey calls this for the four operator keys only, so what remains is KeyAdd.
    default:
        return CalcOp::Add;
    }
}

// Every key but the digits, STO, RCL and "=".
std::optional<std::string> OtherKey(Calculator& c, int code)
{
    switch (code) {
    case KeyPoint:
        Active(c) += '.';
        return Active(c);
    case KeyDivide:
    case KeyMultiply:
    case KeySubtract:
    case KeyAdd:
        // An operator calculates nothing by itself and discards the second entry: 2 + 3 * 4 =
        // gives 8, the product of 2 and 4.
        c.PendingOp = OperationOfKey(code);
        c.ActiveEntry = 2;
        c.Entry2.clear();
        return std::nullopt;
    case KeyTenPower:
    case KeyTenPower2:
        return TenPowerKey(c);
    case KeyPi:
        Active(c) = FormatNumber(NearestPi);
        c.CalcDisplay = Active(c);
        return c.CalcDisplay;
    case KeyExchange:
    case KeyExchange2:
        // Only the operands change places; the operation and the active entry number stay. So 8 -
        // 3, exchanged, gives -5.
        std::swap(c.Entry1, c.Entry2);
        return Active(c);
    case KeyClear:
        // The memories survive this key; only the entries, the display and the operation are
        // reset.
        c.Entry1.clear();
        c.Entry2.clear();
        c.CalcDisplay.clear();
        c.ActiveEntry = 1;
        c.PendingOp = CalcOp::None;
        return std::string();
    case KeyClearEntry:
        // The other entry and the pending operation are kept, so a mistyped second operand can be
        // typed again.
        Active(c).clear();
        return std::string();
    case KeyComma:
    case KeyComma2:
        // The comma adds nothing to an entry, but CalcKey has already dropped a waiting STO or
        // RCL.
        return std::nullopt;
    default:
        return FunctionKey(c, code);
    }
}

}  // namespace

int DigitCode(int d)
{
    // The inverse of the table in DigitOf; the two have to change together. The index is not
    // checked, so d must be 0 to 9.
    static const int Codes[10] = {14, 13, 23, 33, 12, 22, 32, 11, 21, 31};
    return Codes[d];
}

int CalcKeyAt(int x, int y, int statusTop)
{
    static const int ColumnLeft[] = {515, 531, 547, 563, 579, 611, ScreenRight};
    static const int RowTop[] = {1, 13, 23, 33, 43, 53, 63};
    int column = 0, row = 0;
    // Both axes have six bands, so one loop serves both. A point at x 550, 25 below statusTop,
    // falls in column 3 and row 3: code 33, the digit 3. A band includes its first pixel and
    // excludes the next band's.
    for (int i = 0; i < 6; ++i) {
        if (x >= ColumnLeft[i] && x < ColumnLeft[i + 1]) {
            column = i + 1;
        }
        if (y >= statusTop + RowTop[i] && y < statusTop + RowTop[i + 1]) {
            row = i + 1;
        }
    }
    return column == 0 || row == 0 ? KeyNone : column * 10 + row;
}

int CalcKeyOfTyped(const std::string& key)
{
    // Delete arrives as two characters, so it must be recognised before the length test below
    // turns it away.
    if (key.size() == 2 && key[0] == '\0' && key[1] == ScanDelete) {
        return KeyClear;
    }
    if (key.size() != 1) {
        return KeyNone;
    }
    const char k = key[0];
    if (k >= '0' && k <= '9') {
        return DigitCode(k - '0');
    }
    switch (k) {
    case '.': return KeyPoint;
    case '/': return KeyDivide;
    case '*': return KeyMultiply;
    case '-': return KeySubtract;
    case '+': return KeyAdd;
    case '=':
    case KeyEnter: return KeyEquals;
    case ' ': return KeyClear;
    default: return KeyNone;
    }
}

std::optional<std::string> CalcKey(Calculator& c, int code)
{
    // A click between the keys changes nothing, so a waiting STO or RCL survives it.
    if (code == KeyNone) {
        return std::nullopt;
    }
    // Digits come before the flags are cleared below, because DigitKey is what uses them up.
    if (const int d = DigitOf(code); d >= 0) {
        return DigitKey(c, d);
    }
    if (code == KeyStore) {
        c.StorePending = true;
        return std::nullopt;
    }
    if (code == KeyRecall) {
        c.RecallPending = true;
        return std::nullopt;
    }
    if (code == KeyEquals) {
        return EqualsKey(c);
    }
    // Any key that gets this far cancels a waiting STO or RCL.
    c.StorePending = false;
    c.RecallPending = false;
    return OtherKey(c, code);
}

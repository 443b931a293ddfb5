// The options-record field functions. The worked cases are golden files under
// tests/fixtures/editing/hex_text_fields: each holds what the calls wrote and read back.
#include "editing/hex_text_fields.h"

#include "tests/support/golden_file.h"
#include "tests/support/qt_printers.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace editing;

// Rewrites the golden files from what the functions give. Never leave it on.
constexpr bool kUpdateGolden = false;

// The macro has to expand to a plain string literal, because it is joined to the literal beside it
// at compile time.
const QString kFixtures = QStringLiteral(KERVALE_EDITING_FIXTURES "/hex_text_fields");

struct CodecCase
{
    // Serves both as the base name of the golden file and as the test's name suffix, so it must be
    // unique and made of letters, digits and underscores. Renaming a case means renaming its file
    // too.
    std::string name;
    // Held as a function so that the calls run inside the test body, where an exception fails that
    // one case.
    std::function<QByteArray()> run; // the transcript: one line a call
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const CodecCase& c, std::ostream* os)
{
    *os << c.name;
}

// The call text is written by hand and not taken from the real call, so a changed argument must be
// changed in both places. Either edit alters the transcript and so needs a new golden file.
QByteArray line(const QByteArray& call, const QByteArray& result)
{
    return call + " -> " + result + "\n";
}

class HexTextFieldsGolden : public ::testing::TestWithParam<CodecCase>
{
};

TEST(HexTextFieldsGoldenSwitch, UpdateSwitchIsOff)
{
    EXPECT_FALSE(kUpdateGolden) << "the golden update switch must not stay on";
}

TEST_P(HexTextFieldsGolden, MatchesTheGoldenTranscript)
{
    // The name picks the file and run() makes the text compared with it. The update switch is
    // passed along, which is why a separate test holds it to false.
    const CodecCase& c = GetParam();
    EXPECT_TRUE(testsupport::matchesGoldenFile(
        QDir(kFixtures).filePath(QString::fromStdString(c.name) + ".txt"), c.run(), kUpdateGolden));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HexTextFieldsGolden,
    ::testing::Values(
        CodecCase{"decimal_1250",
                  [] {
                      QByteArray buf(8, '0');
                      DecNumToTxt(buf, 0, 8, false, 1250);
                      return line("DecNumToTxt(Buf, 0, 8, False, 1250)", buf) +
                             line("DecNumFromTxt(Buf, 0, 8, False)",
                                  QByteArray::number(DecNumFromTxt(buf, 0, 8, false)));
                  }},
        CodecCase{"decimal_signed",
                  [] {
                      QByteArray buf(6, '0');
                      DecNumToTxt(buf, 0, 6, true, -1250);
                      QByteArray out = line("DecNumToTxt(Buf, 0, 6, True, -1250)", buf) +
                                       line("DecNumFromTxt(Buf, 0, 6, True)",
                                            QByteArray::number(DecNumFromTxt(buf, 0, 6, true)));
                      // The sign has the last of the six places, so this swaps only the sign
                      // character and leaves the digits 01250. The earlier lines are already
                      // stored in out, since buf no longer holds what was written.
                      buf[5] = 'B';
                      return out + line("DecNumFromTxt(\"01250B\", 0, 6, True)",
                                        QByteArray::number(DecNumFromTxt(buf, 0, 6, true)));
                  }},
        CodecCase{"set_flag_bits",
                  [] {
                      // Setting starts from a byte with no bits set, clearing from 3, which has
                      // bits 0 and 1 set, so each direction has something to change.
                      quint8 on = 0;
                      SetFlagBits(on, 1, 254, true);
                      quint8 off = 3;
                      SetFlagBits(off, 1, 254, false);
                      return line("SetFlagBits(B = 0, 1, 254, True)", QByteArray::number(on)) +
                             line("SetFlagBits(B = 3, 1, 254, False)", QByteArray::number(off));
                  }},
        CodecCase{"bits_at_6",
                  [] {
                      QByteArray buf(8, '0');
                      // The arguments after the buffer are position, first bit, bit count and
                      // value. Two bits from bit 5 cover bits 5 and 6, and the value 2 fits
                      // because two bits hold 0 to 3.
                      BitsToTxt(buf, 6, 5, 2, 2);
                      return line("BitsToTxt(Buf, 6, 5, 2, 2)", buf) +
                             line("BitsFromTxt(Buf, 6, 5, 2)", QByteArray::number(BitsFromTxt(buf, 6, 5, 2)));
                  }},
        CodecCase{"hex_numbers",
                  [] {
                      QByteArray buf(8, '0');
                      // Both numbers go into one buffer: BEEF takes places 0 to 3 and the single
                      // digit for 10 takes place 4. Length 1 is accepted although other odd
                      // lengths, such as 3, are refused.
                      HexNumToTxt(buf, 0, 4, 0xBEEF);
                      HexNumToTxt(buf, 4, 1, 10);
                      return line("HexNumToTxt(Buf, 0, 4, 48879); HexNumToTxt(Buf, 4, 1, 10)", buf) +
                             line("HexNumFromTxt(\"be\", 0, 2)",
                                  QByteArray::number(HexNumFromTxt("be", 0, 2))) +
                             line("HexNumFromTxt(\"G1\", 0, 2)",
                                  QByteArray::number(HexNumFromTxt("G1", 0, 2)));
                  }},
        CodecCase{"text",
                  [] {
                      // Filled with F and not 0, so that the transcript shows what becomes of the
                      // two places left after AB, which needs only four.
                      QByteArray buf(6, 'F');
                      StrToTxt(buf, 0, 6, "AB");
                      QByteArray tilde(4, '0');
                      StrToTxt(tilde, 0, 4, "~`");
                      // The codes are recorded as numbers because the bytes may not be printable,
                      // and the quint8 cast keeps those above 127 from turning negative where char
                      // is signed.
                      const QByteArray grave = StrFromTxt("FF", 0, 2);
                      const QByteArray fd = StrFromTxt("FD", 0, 2);
                      // Three bytes with a zero in the middle: 41, 00, 42. Recording the size
                      // shows how the zero byte is treated, which printed text could hide.
                      const QByteArray zero = StrFromTxt("410042", 0, 6);
                      return line("StrToTxt(Buf, 0, 6, \"AB\")", buf) +
                             line("StrToTxt(Buf, 0, 4, \"~`\")", tilde) +
                             line("StrFromTxt(\"FF\", 0, 2) code", QByteArray::number(quint8(grave.at(0)))) +
                             line("StrFromTxt(\"FD\", 0, 2) code", QByteArray::number(quint8(fd.at(0)))) +
                             line("StrFromTxt(\"410042\", 0, 6) length", QByteArray::number(zero.size()));
                  }},
        CodecCase{"digit_values",
                  [] {
                      QByteArray out;
                      // The characters sit on the edges of the digit ranges: the colon follows 9
                      // and the at sign precedes A. The space and the lower-case a cover blanks
                      // and case.
                      for (const char c : QByteArray(" 09:@AFa"))
                          out += line(QByteArray("HexDigitValue('") + c + "')",
                                      QByteArray::number(HexDigitValue(c)));
                      return out;
                  }}),
    [](const ::testing::TestParamInfo<CodecCase>& info) { return info.param.name; });

// A value the field cannot hold is refused and nothing is written.
TEST(HexTextFields, RefuseWhatTheFieldCannotHold)
{
    // One buffer serves all the refusals, so the comparison after them catches a partial write by
    // any of them.
    QByteArray buf(10, '0');
    EXPECT_THROW(DecNumToTxt(buf, 0, 4, false, 12345), sharp::EFieldRange); // a digit would be dropped
    EXPECT_THROW(DecNumToTxt(buf, 0, 4, true, 1000), sharp::EFieldRange);   // three places and a sign
    EXPECT_THROW(DecNumToTxt(buf, 0, 4, false, -1), sharp::EFieldRange);
    EXPECT_THROW(HexNumToTxt(buf, 0, 3, 1), sharp::EFieldRange); // an odd length holds no whole bytes
    // Two hex digits end at 255, so 256 is the first value too wide.
    EXPECT_THROW(HexNumToTxt(buf, 0, 2, 256), sharp::EFieldRange);
    EXPECT_THROW(HexNumToTxt(buf, 0, 2, -1), sharp::EFieldRange);
    EXPECT_THROW(HexNumToTxt(buf, 0, 1, 16), sharp::EFieldRange);
    EXPECT_THROW(BitsToTxt(buf, 0, 6, 2, 4), sharp::EFieldRange);
    EXPECT_THROW(BitsToTxt(buf, 0, 7, 2, 1), sharp::EFieldRange); // past bit 7
    EXPECT_EQ(buf, QByteArray(10, '0'));
    // Places 8 to 11 run past the ten in the buffer. The value 1 would fit four places, so only
    // the bounds can be the reason, and they have their own exception type.
    EXPECT_THROW(DecNumToTxt(buf, 8, 4, false, 1), sharp::EBufferBounds);
    EXPECT_THROW((void)DecNumFromTxt(buf, -1, 2, false), sharp::EBufferBounds);
}

} // namespace

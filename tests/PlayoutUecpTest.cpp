/*
 * Checks UECP framing and the messages inside the frames, in both directions. EncodeFrame adds the
 * start, length, CRC, stuffing and stop; ReadFrame undoes this and reports an error code, with the
 * counter if the frame got that far. ReadMessage then turns the elements of the message into
 * updates, or into one error and no updates. OnTheWire builds frames without the encoder, so that
 * a mistake shared by EncodeFrame and ReadFrame can't hide, and the two parameterised suites list
 * the refusals with their codes.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "playout/UecpFrame.h"
#include "playout/UecpMessage.h"
#include "tests/support/ByteText.h"

namespace tarvix::playout::uecp {
namespace {

using test::Bytes;

// A frame on the wire around `content` (address to message) and its CRC, stuffed here rather
// than by the encoder under test.
std::string OnTheWire(std::string content) {
    // The CRC covers the content before stuffing and goes out high byte first. It is added ahead
    // of the loop so that its own bytes are stuffed too.
    const std::uint16_t crc = Crc(content);
    content += static_cast<char>(crc >> 8);
    content += static_cast<char>(crc & 0xFF);
    std::string raw = "\xFE";
    for (const char c : content) {
        // Where char is signed, FE would be negative and the comparison with FD would miss it.
        const auto byte = static_cast<unsigned char>(c);
        // FD, FE and FF are sent as FD 00, FD 01 and FD 02. This leaves a bare FE or FF to mean
        // only start or stop, which is why those two are added outside the loop.
        if (byte >= 0xFD) {
            raw += '\xFD';
            raw += static_cast<char>(byte - 0xFD);
        } else {
            raw += c;
        }
    }
    return raw + "\xFF";
}

TEST(UecpCrc, IsCrc16WithPolynomial1021StartingAtFFFFInverted) {
    // The standard check value of this CRC (CRC-16/GENIBUS) over "123456789".
    EXPECT_EQ(Crc("123456789"), 0xD64E);
    // With no input the start value FFFF is only inverted, which gives 0000.
    EXPECT_EQ(Crc(""), 0x0000);
}

// The length byte counts the message alone: 2 for an accepted frame (18 00), 3 for a refused one
// (18, the error code, the refused counter). The 00 before the length is the acknowledgement's own
// counter.
TEST(UecpFrame, AcknowledgementsAreByteExact) {
    const std::string accepted = EncodeFrame({0, 0, AcknowledgementMessage(Error::None, 5)});
    EXPECT_EQ(accepted, OnTheWire(Bytes({0x00, 0x00, 0x00, 0x02, 0x18, 0x00})));

    const std::string refused =
        EncodeFrame({0x0102, 0, AcknowledgementMessage(Error::InvalidDataSet, 9)});
    EXPECT_EQ(refused, OnTheWire(Bytes({0x01, 0x02, 0x00, 0x03, 0x18, 0x04, 0x09})));
}

TEST(UecpFrame, BytesFDToFFAreStuffedAndComeBack) {
    // The element length 4 covers the mode byte and the three bytes FD FE FF. Address and counter
    // are chosen so that stuffing is needed in the head as well.
    const Frame frame{0xFDFE, 0xFF, Bytes({0x0A, 0x00, 0x00, 0x04, 0x00, 0xFD, 0xFE, 0xFF})};
    const std::string raw = EncodeFrame(frame);
    // The first and last bytes are the real start and stop; no FE or FF may be left between them.
    const std::string inner = raw.substr(1, raw.size() - 2);
    EXPECT_EQ(inner.find('\xFE'), std::string::npos);
    EXPECT_EQ(inner.find('\xFF'), std::string::npos);
    EXPECT_EQ(raw.substr(0, 7), Bytes({0xFE, 0xFD, 0x00, 0xFD, 0x01, 0xFD, 0x02}));
    // The search begins with the mode byte 00, so it can't match the stuffed address and counter
    // near the start of the frame.
    EXPECT_NE(raw.find(Bytes({0x00, 0xFD, 0x00, 0xFD, 0x01, 0xFD, 0x02})), std::string::npos)
        << "the message's FD FE FF";

    const FrameRead read = ReadFrame(raw);
    EXPECT_EQ(read.error, Error::None);
    EXPECT_EQ(read.frame, frame);
}

TEST(UecpFrame, StuffedBytesInTheCrcAreReadBack) {
    // Some counter gives a CRC with a byte of FD or above, which must be stuffed as well.
    int found = 0;
    for (int sequence = 1; sequence < 256; ++sequence) {
        const Frame frame{0, static_cast<std::uint8_t>(sequence), Bytes({0x07, 0x00, 0x00, 0x05})};
        // The same content written out by hand: address 0, the counter, the message length 4 and
        // the message.
        const std::uint16_t crc = Crc(Bytes({0, 0, sequence, 4, 0x07, 0x00, 0x00, 0x05}));
        // Only counters whose CRC has a high or low byte of FD or above matter here; the others
        // are skipped.
        if ((crc >> 8) < 0xFD && (crc & 0xFF) < 0xFD) continue;
        ++found;
        const std::string raw = EncodeFrame(frame);
        EXPECT_GT(raw.size(), 11u) << "a stuffed CRC takes more than its two bytes";
        const FrameRead read = ReadFrame(raw);
        EXPECT_EQ(read.error, Error::None) << "sequence " << sequence;
        EXPECT_EQ(read.frame, frame);
    }
    EXPECT_GT(found, 0) << "no CRC here needed stuffing; pick another message";
}

// The sequence is empty where no counter could be read; otherwise it is the one the refusal has to
// name.
struct BrokenFrame {
    const char* name;
    std::string raw;
    Error error;
    std::optional<std::uint8_t> sequence;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenFrame. It prints the case's name instead of the raw bytes.
void PrintTo(const BrokenFrame& c, std::ostream* out) {
    *out << c.name;
}

class BrokenFrames : public testing::TestWithParam<BrokenFrame> {};

TEST_P(BrokenFrames, AreRefusedWithTheirCode) {
    const FrameRead read = ReadFrame(GetParam().raw);
    EXPECT_EQ(read.error, GetParam().error);
    EXPECT_EQ(read.sequence, GetParam().sequence);
}

// Twelve bytes when the CRC needs no stuffing: start, address 0001, counter 7, length 4, the
// message, two of CRC and the stop.
const std::string kGood = EncodeFrame({0x0001, 7, Bytes({0x07, 0x00, 0x00, 0x0A})});

// Takes its own copy, so kGood stays intact for the other cases.
std::string Flipped(std::string raw, std::size_t at) {
    raw[at] = static_cast<char>(raw[at] ^ 0x01);
    return raw;
}

// After FD only 00 to 02 are valid, so 03 and the stop byte are both bad stuffing. With a length
// of 5 but three message bytes, the CRC is taken for the rest of the message and the stop comes
// too early. With a length of 3 but four bytes, the reader finds another byte where the stop
// should be. A frame without its start gives no counter, although the byte is there.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenFrames,
    testing::Values(
        BrokenFrame{"BadCrc", Flipped(kGood, kGood.size() - 2), Error::Crc, 7},
        BrokenFrame{"BadMessageByte", Flipped(kGood, 7), Error::Crc, 7},
        BrokenFrame{"BadStuffing", Bytes({0xFE, 0x00, 0x00, 0x07, 0xFD, 0x03, 0xFF}),
                    Error::BadStuffing, 7},
        BrokenFrame{"StuffingAtTheEnd", Bytes({0xFE, 0x00, 0x00, 0x07, 0xFD, 0xFF}),
                    Error::BadStuffing, 7},
        BrokenFrame{"StopBeforeTheMessageEnds",
                    OnTheWire(Bytes({0x00, 0x00, 0x03, 0x05, 0x07, 0x00, 0x00})),
                    Error::UnexpectedEnd, 3},
        BrokenFrame{"BytesWhereTheStopShouldBe",
                    OnTheWire(Bytes({0x00, 0x00, 0x03, 0x03, 0x07, 0x00, 0x00, 0x01})),
                    Error::EndMissing, 3},
        BrokenFrame{"NoStop", kGood.substr(0, kGood.size() - 1), Error::UnexpectedEnd, 7},
        BrokenFrame{"TooShortForACounter", Bytes({0xFE, 0x00, 0xFF}), Error::UnexpectedEnd,
                    std::nullopt},
        BrokenFrame{"NoStart", kGood.substr(1), Error::UnexpectedEnd, std::nullopt},
        BrokenFrame{"Overlong", "\xFE" + Bytes({0, 0, 9}) + std::string(kMaxRawFrame, 'x') + "\xFF",
                    Error::BufferOverflow, 9}));

// The card's code page here is Latin-1.
TEST(UecpMessage, SeveralElementsInOneFrame) {
    // Four elements give five updates, because the traffic flags byte sets both TA and TP. The
    // updates keep the order of the elements.
    const std::string message =
        RadiotextElement("Artist - Title") + DataByteElement(kTrafficFlags, 0x03) +
        DataByteElement(kProgrammeType, 10) + DataByteElement(kMusicSpeech, 0x00);
    const FrameRead frame = ReadFrame(EncodeFrame({0, 1, message}));
    ASSERT_EQ(frame.error, Error::None);
    const MessageRead read = ReadMessage(frame.frame.message);
    EXPECT_EQ(read.error, Error::None);
    EXPECT_EQ(read.updates, (std::vector<Update>{{Item::RT, "Artist - Title"},
                                                 {Item::TA, "1"},
                                                 {Item::TP, "1"},
                                                 {Item::PTY, "10"},
                                                 {Item::MS, "0"}}));
}

// Each flags byte gives both values, so a bit that is not set is an update to 0 and not
// "unchanged".
TEST(UecpMessage, TrafficFlagsAreBitsZeroAndOne) {
    EXPECT_EQ(ReadMessage(DataByteElement(kTrafficFlags, 0x01)).updates,
              (std::vector<Update>{{Item::TA, "1"}, {Item::TP, "0"}}));
    EXPECT_EQ(ReadMessage(DataByteElement(kTrafficFlags, 0x02)).updates,
              (std::vector<Update>{{Item::TA, "0"}, {Item::TP, "1"}}));
    EXPECT_EQ(ReadMessage(DataByteElement(kMusicSpeech, 0x01)).updates,
              (std::vector<Update>{{Item::MS, "1"}}));
}

TEST(UecpMessage, RadiotextIsReadInTheRdsCharacterSet) {
    // 0x91 is "ä", 0xAB "$", 0x24 "¤", 0xA1 "α" (no Latin-1 byte: a blank), 0x7F unused.
    const MessageRead read =
        ReadMessage(RadiotextElement(Bytes({'A', 0x91, 0xAB, 0x24, 0xA1, 0x7F, 'Z'})));
    // A character that can't be shown is no error and is not dropped: seven bytes in, seven
    // characters out.
    EXPECT_EQ(read.error, Error::None);
    EXPECT_EQ(read.updates,
              (std::vector<Update>{{Item::RT, Bytes({'A', 0xE4, '$', 0xA4, ' ', ' ', 'Z'})}}));
}

TEST(UecpMessage, RadiotextEndsAtItsCarriageReturnOrAtSixtyFourCharacters) {
    const std::string full(64, 'R');
    // 64 characters and the mode byte make an element length of 65, the longest accepted; 66 is
    // among the refused cases.
    EXPECT_EQ(ReadMessage(RadiotextElement(full)).updates, (std::vector<Update>{{Item::RT, full}}));
    // An element that holds more bytes after the carriage return: they are not text.
    std::string element = Bytes({kRadiotext, 0, 0, 6, 0x00, 'A', 'B', '\r', 'C', 'D'});
    // The length 6 counts the mode byte and the five bytes after it, so C and D belong to the
    // element though not to the text.
    EXPECT_EQ(ReadMessage(element).updates, (std::vector<Update>{{Item::RT, "AB"}}));
    // Control codes of the RDS set (line feed, end of headline) reach the card as blanks.
    element = Bytes({kRadiotext, 0, 0, 6, 0x00, 'A', 0x0A, 'B', 0x0B, 'C'});
    EXPECT_EQ(ReadMessage(element).updates, (std::vector<Update>{{Item::RT, "A B C"}}));
}

TEST(UecpMessage, StuffedBytesInTheTextReachTheCard) {
    // 0xFD and 0xFE are "ś" and "ŧ", which Latin-1 lacks; 0xFF is unused.
    const Frame frame{0, 3, RadiotextElement(Bytes({'x', 0xFD, 'y', 0xFE, 'z', 0xFF}))};
    // The text goes through a frame first, so FD, FE and FF are stuffed and restored before they
    // become blanks. The blank at the end stays, as the text holds other characters.
    const FrameRead read = ReadFrame(EncodeFrame(frame));
    ASSERT_EQ(read.error, Error::None);
    EXPECT_EQ(ReadMessage(read.frame.message).updates, (std::vector<Update>{{Item::RT, "x y z "}}));
}

// Five blanks become an empty text, not five blanks on the air.
TEST(UecpMessage, ARadiotextOfBlanksClearsAsATextCommandOfBlanksDoes) {
    EXPECT_EQ(uecp::ReadMessage(uecp::RadiotextElement("     ")).updates,
              (std::vector<Update>{{Item::RT, ""}}));
}

// With length zero there is not even a mode byte; the reader must take this as a clear and not as
// an element cut short.
TEST(UecpMessage, ElementLengthZeroClearsTheRadiotext) {
    EXPECT_EQ(ReadMessage(ClearRadiotextElement()).updates, (std::vector<Update>{{Item::RT, ""}}));
}

TEST(UecpMessage, ThisStationIsDataSetZeroFEOrFFAndServiceZero) {
    for (const std::uint8_t dataSet : std::array<std::uint8_t, 3>{0x00, 0xFE, 0xFF}) {
        EXPECT_EQ(ReadMessage(DataByteElement(kProgrammeType, 1, dataSet)).error, Error::None);
    }
}

struct RefusedMessage {
    const char* name;
    std::string message;
    Error error;
};

void PrintTo(const RefusedMessage& c, std::ostream* out) {
    *out << c.name;
}

class RefusedMessages : public testing::TestWithParam<RefusedMessage> {};

// An error anywhere in the message must also discard the updates of the elements read before it,
// so that a message applies whole or not at all.
TEST_P(RefusedMessages, ApplyNothing) {
    const MessageRead read = ReadMessage(GetParam().message);
    EXPECT_EQ(read.error, GetParam().error);
    EXPECT_TRUE(read.updates.empty());
}

// Appending (mode 40) is a known mode that is not accepted, while mode 20 is out of range. The
// values sit just past their limits: 32 for a programme type, bit 2 for the traffic flags, 2 for
// music/speech. 65 characters and the mode byte make the length 66. The cut radiotext promises ten
// bytes and has three.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedMessages,
    testing::Values(
        RefusedMessage{"Empty", "", Error::MessageNotReceived},
        RefusedMessage{"DataSetOne", DataByteElement(kTrafficFlags, 1, 1), Error::InvalidDataSet},
        RefusedMessage{"DataSetFD", RadiotextElement("x", 0, 0xFD), Error::InvalidDataSet},
        RefusedMessage{"ServiceOne", DataByteElement(kMusicSpeech, 1, 0, 1),
                       Error::InvalidProgrammeService},
        RefusedMessage{"AppendMode", RadiotextElement("more", 0x40), Error::NotAcceptable},
        RefusedMessage{"UndefinedMode", RadiotextElement("x", 0x20), Error::OutOfRange},
        RefusedMessage{"UnknownElement", Bytes({0x02, 0, 0, 'P', 'S'}), Error::UnknownMessage},
        RefusedMessage{"AcknowledgementFromThePeer", AcknowledgementMessage(Error::None, 0),
                       Error::UnknownMessage},
        RefusedMessage{"ProgrammeType32", DataByteElement(kProgrammeType, 32), Error::OutOfRange},
        RefusedMessage{"TrafficBit2", DataByteElement(kTrafficFlags, 4), Error::OutOfRange},
        RefusedMessage{"MusicSpeech2", DataByteElement(kMusicSpeech, 2), Error::OutOfRange},
        RefusedMessage{"RadiotextLength66", RadiotextElement(std::string(65, 'x')),
                       Error::InvalidElementLength},
        RefusedMessage{"RadiotextCutShort", Bytes({kRadiotext, 0, 0, 10, 0, 'a', 'b'}),
                       Error::UnexpectedEnd},
        RefusedMessage{"DataByteMissing", Bytes({kProgrammeType, 0, 0}), Error::UnexpectedEnd},
        // A good element before a bad one applies nothing either.
        RefusedMessage{"GoodThenBad",
                       RadiotextElement("ok") + DataByteElement(kProgrammeType, 1, 0, 2),
                       Error::InvalidProgrammeService},
        RefusedMessage{"GoodThenUnknown", DataByteElement(kMusicSpeech, 1) + Bytes({0x1F}),
                       Error::UnknownMessage}));

// The counter is left out when the frame was accepted, so 42 shows only beside the CRC error. 255
// stays a plain FF here, since stuffing is left to EncodeFrame.
TEST(UecpMessage, AcknowledgementMessages) {
    EXPECT_EQ(AcknowledgementMessage(Error::None, 42), Bytes({0x18, 0x00}));
    EXPECT_EQ(AcknowledgementMessage(Error::Crc, 42), Bytes({0x18, 0x01, 42}));
    EXPECT_EQ(AcknowledgementMessage(Error::UnexpectedEnd, 255), Bytes({0x18, 13, 255}));
}

}  // namespace
}  // namespace tarvix::playout::uecp

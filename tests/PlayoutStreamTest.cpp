/*
 * Feeds command lines and UECP frames through Stream and checks the updates, the replies and the
 * entries in received that come out. Many tests go through FedInPieces, which keeps one Stream
 * over several pieces, so that input held from one Feed to the next is tested as well as input
 * that comes whole. Expected acknowledgements are made with the same encoder that the UECP tests
 * check byte by byte. Stream::ReadDatagram takes the same mixture of lines and frames in one call,
 * but answers only the frames and lets the end of the datagram end an open line or frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playout/Stream.h"
#include "playout/UecpFrame.h"
#include "playout/UecpMessage.h"
#include "tests/support/ByteText.h"

namespace tarvix::playout {
namespace {

using test::Bytes;

// The answer expected for a frame. Its own counter is 0, so it asks for no acknowledgement in
// turn; the counter it answers travels in the message, and only when the frame was refused.
// Ack(None, 5) and Ack(None, 9) are therefore the same bytes.
std::string Ack(uecp::Error error, std::uint8_t sequence, std::uint16_t address = 0) {
    return uecp::EncodeFrame({address, 0, uecp::AcknowledgementMessage(error, sequence)});
}

// A sequence of 0 makes a frame that asks for no acknowledgement; any other value gets one.
std::string RadiotextFrame(std::string_view text, std::uint8_t sequence) {
    return uecp::EncodeFrame({0, sequence, uecp::RadiotextElement(text)});
}

// All that a connection's input brought, fed in the given pieces.
StreamEvents FedInPieces(const std::vector<std::string>& pieces) {
    // One Stream takes all the pieces, since a line or frame cut between two of them is completed
    // only from what the stream kept.
    Stream stream;
    StreamEvents all;
    for (const std::string& piece : pieces) {
        StreamEvents events = stream.Feed(piece);
        all.updates.insert(all.updates.end(), events.updates.begin(), events.updates.end());
        all.replies += events.replies;
        all.received.insert(all.received.end(), events.received.begin(), events.received.end());
        // Both flags stay true once a piece has set them: they tell what happened at some point in
        // the input, not what the last piece brought.
        all.sawValid = all.sawValid || events.sawValid;
        all.httpRequest = all.httpRequest || events.httpRequest;
    }
    return all;
}

TEST(PlayoutStream, EachLineEndGetsOneAnswer) {
    // CR, LF and CR LF each end a line. The fourth command is well formed but its value is
    // refused, so it gets an answer and an entry in received but no update.
    const StreamEvents events = FedInPieces({"TEXT=one\rTEXT=two\nTEXT=three\r\nPTY=99\r\n"});
    EXPECT_EQ(events.updates,
              (std::vector<Update>{{Item::RT, "one"}, {Item::RT, "two"}, {Item::RT, "three"}}));
    EXPECT_EQ(events.replies, "OK\r\nOK\r\nOK\r\nERR value\r\n");
    ASSERT_EQ(events.received.size(), 4u);
    EXPECT_EQ(events.received[3].what, "PTY=99");
    EXPECT_EQ(events.received[3].answer, "ERR value");
    EXPECT_FALSE(events.received[3].accepted);
}

TEST(PlayoutStream, BlankLinesAreNotAnswered) {
    // Lines of nothing, or of spaces and a tab, get no answer, not even an error. The only OK
    // belongs to TA=1.
    const StreamEvents events = FedInPieces({"\r\n\n\r  \t\r\nTA=1\n\n"});
    EXPECT_EQ(events.replies, "OK\r\n");
    EXPECT_EQ(events.updates, (std::vector<Update>{{Item::TA, "1"}}));
}

TEST(PlayoutStream, ControlCharactersAloneAreNoLine) {
    // Control bytes, with or without blanks around them, count as a blank line, and so does NEL in
    // UTF-8 (C2 85). They leave no entry in received either, so the one entry is TA=1.
    const StreamEvents events =
        FedInPieces({Bytes({0, 1, 2, 0x1B, '\r', '\n', 0x7F, ' ', 9, '\n'}) + "TA=1\r\n" +
                     Bytes({0xC2, 0x85, '\n'})});
    EXPECT_EQ(events.replies, "OK\r\n");
    EXPECT_EQ(events.received.size(), 1u);
}

TEST(PlayoutStream, LineEndSplitBetweenCarriageReturnAndLineFeed) {
    // The LF that completes a CR LF may open the next piece, or come after an empty one. It must
    // not bring a second answer for the line its CR ended.
    const StreamEvents events = FedInPieces({"TA=1\r", "\nTP=1\r", "", "\n"});
    EXPECT_EQ(events.replies, "OK\r\nOK\r\n");
}

TEST(PlayoutStream, ALineIsAnsweredOnlyWhenItEnds) {
    Stream stream;
    EXPECT_EQ(stream.Feed("TEXT=Art").replies, "");
    const StreamEvents events = stream.Feed("ist\n");
    EXPECT_EQ(events.replies, "OK\r\n");
    EXPECT_EQ(events.updates, (std::vector<Update>{{Item::RT, "Artist"}}));
}

TEST(PlayoutStream, LinesAndFramesMixedAndSplitAnywhere) {
    // The pieces are picked for their edges. The music/speech frame has counter 0 and gets no
    // answer, so six updates go with five replies. Counter FE and the FD in the text have to be
    // stuffed on the wire, and FD has no Latin-1 character, so it becomes a blank between the two
    // blanks already there. PTY=7 comes out in two digits, as 07.
    const std::string input =
        "TEXT=Line one\r\n" + RadiotextFrame("Frame one", 5) +
        uecp::EncodeFrame({0, 0, uecp::DataByteElement(uecp::kMusicSpeech, 1)}) + "PTY=7\n" +
        RadiotextFrame("Frame \xFD two", 0xFE) + "TA=1\r\n";
    const StreamEvents whole = FedInPieces({input});
    EXPECT_EQ(whole.updates, (std::vector<Update>{{Item::RT, "Line one"},
                                                  {Item::RT, "Frame one"},
                                                  {Item::MS, "1"},
                                                  {Item::PTY, "07"},
                                                  {Item::RT, "Frame   two"},
                                                  {Item::TA, "1"}}));
    EXPECT_EQ(whole.replies, "OK\r\n" + Ack(uecp::Error::None, 5) + "OK\r\n" +
                                 Ack(uecp::Error::None, 0xFE) + "OK\r\n");

    // Two cuts make three pieces. The first cut falls at each byte in turn, the second at every
    // seventh byte from there, so cuts land inside commands, stuffed pairs, CRCs and CR LF. Where
    // both are equal, the middle piece is empty.
    for (std::size_t first = 0; first <= input.size(); ++first) {
        for (std::size_t second = first; second <= input.size(); second += 7) {
            const StreamEvents split =
                FedInPieces({input.substr(0, first), input.substr(first, second - first),
                             input.substr(second)});
            ASSERT_EQ(split.updates, whole.updates) << "split at " << first << ", " << second;
            ASSERT_EQ(split.replies, whole.replies) << "split at " << first << ", " << second;
        }
    }
}

TEST(PlayoutStream, FramesWithoutACounterAreNotAcknowledged) {
    // Counter 0 turns off only the answer; the text is still applied.
    const StreamEvents events = FedInPieces({RadiotextFrame("quiet", 0)});
    EXPECT_EQ(events.updates, (std::vector<Update>{{Item::RT, "quiet"}}));
    EXPECT_EQ(events.replies, "");
}

TEST(PlayoutStream, BrokenFramesAreAcknowledgedWithTheirCode) {
    std::string badCrc = RadiotextFrame("x", 12);
    // Ten bytes come before the text: start, two of address, counter, length, element code, data
    // set, service, element length and mode. None of them is FD or above, so no stuffing moves the
    // text from index 10.
    badCrc[10] = 'y';  // the text's "x"
    // Counters other than 0A and 0D: a refused frame with a line end before its refused part
    // is read as the text line a stray start byte began (AStrayStartByteCostsOnlyTheLineItBegan).
    const std::string badDataSet =
        uecp::EncodeFrame({0x0203, 14, uecp::DataByteElement(uecp::kProgrammeType, 1, 4)});
    const StreamEvents events = FedInPieces({badCrc + badDataSet});
    EXPECT_TRUE(events.updates.empty());
    // Each answer goes back with the address and counter of its own frame: 0 and 12 for the first,
    // 0203 and 14 for the second.
    EXPECT_EQ(events.replies,
              Ack(uecp::Error::Crc, 12) + Ack(uecp::Error::InvalidDataSet, 14, 0x0203));
    ASSERT_EQ(events.received.size(), 2u);
    // The number in the shown answer is the code that the acknowledgement carries, 1 for Crc and 4
    // for InvalidDataSet.
    EXPECT_EQ(events.received[0].answer, "UECP 1 CRC error");
    EXPECT_EQ(events.received[1].answer, "UECP 4 invalid data set number");
}

TEST(PlayoutStream, AFrameCutShortByTheNextOneIsAnUnexpectedEnd) {
    const std::string good = RadiotextFrame("second", 2);
    const std::string cut = RadiotextFrame("first", 1);
    // Eight bytes reach as far as the service number, past the counter, so the refusal can name
    // frame 1. A bare FE inside a frame can only be a new start, because an FE in the content is
    // sent as FD 01.
    const StreamEvents events = FedInPieces({cut.substr(0, 8) + good});
    EXPECT_EQ(events.updates, (std::vector<Update>{{Item::RT, "second"}}));
    EXPECT_EQ(events.replies, Ack(uecp::Error::UnexpectedEnd, 1) + Ack(uecp::Error::None, 2));
}

TEST(PlayoutStream, AnOverlongLineIsRefusedOnceAndTheNextLineReadAsUsual) {
    Stream stream;
    // Five bytes over the limit and no line end yet: the refusal comes as soon as the line is too
    // long, without waiting for its end.
    const StreamEvents tooLong = stream.Feed("TEXT=" + std::string(kMaxLine, 'x'));
    EXPECT_EQ(tooLong.replies, "ERR too long\r\n");
    EXPECT_TRUE(tooLong.updates.empty());
    // The rest of that line, however long, is dropped without another answer.
    EXPECT_EQ(stream.Feed(std::string(5000, 'y')).replies, "");
    // The first part would be a good command if it stood alone. A single OK shows that it went
    // with the line being dropped.
    const StreamEvents next = stream.Feed("TEXT=x=1\r\nTA=1\r\n");
    EXPECT_EQ(next.replies, "OK\r\n");
    EXPECT_EQ(next.updates, (std::vector<Update>{{Item::TA, "1"}}))
        << "the overlong line ends at its own line end, not before";
}

TEST(PlayoutStream, ALineOfExactlyTheLimitIsRead) {
    // The 5 is the length of "TEXT=", so the line has exactly kMaxLine bytes. Its line end does
    // not count towards the limit.
    const std::string line = "TEXT=" + std::string(kMaxLine - 5, 'x');
    const StreamEvents events = FedInPieces({line + "\n"});
    EXPECT_EQ(events.replies, "OK\r\n");
}

TEST(PlayoutStream, AnOverlongFrameIsBufferOverflowAndTheStreamGoesOn) {
    // The counter 21 is read before the frame grows too long, so the one refusal can still carry
    // it. The frame after it has counter 0 and shows only as an update.
    const std::string overlong = Bytes({0xFE, 0x00, 0x00, 0x21}) + std::string(2000, 'x') + "\xFF";
    const StreamEvents events = FedInPieces({overlong + RadiotextFrame("after", 0) + "TA=1\n"});
    EXPECT_EQ(events.replies, Ack(uecp::Error::BufferOverflow, 0x21) + "OK\r\n");
    EXPECT_EQ(events.updates, (std::vector<Update>{{Item::RT, "after"}, {Item::TA, "1"}}));
}

// FE opens a frame only where a new line or frame can begin. Once a line is under way it is part
// of the text.
TEST(PlayoutStream, AnFEInsideALineIsACharacter) {
    // "þ" in Latin-1.
    const StreamEvents events = FedInPieces({"TEXT=\xFEor\r\n"});
    EXPECT_EQ(events.updates, (std::vector<Update>{{Item::RT, "\xFEor"}}));
}

TEST(PlayoutStream, ValidInputIsNoted) {
    // Two unknown lines and an overlong one without an end: none of them counts as valid input.
    EXPECT_FALSE(FedInPieces({"HELLO\r\nFOO=1\r\n" + std::string(kMaxLine + 1, 'x')}).sawValid);
    EXPECT_TRUE(FedInPieces({"TA=1\n"}).sawValid);
    EXPECT_TRUE(FedInPieces({RadiotextFrame("x", 1)}).sawValid);
    // Refused lines and wrong values keep no connection open: a peer could hold a slot with one.
    EXPECT_FALSE(FedInPieces({"TA=7\n"}).sawValid);
    EXPECT_FALSE(FedInPieces({"PS=HOLD\n"}).sawValid);
    std::string badCrc = RadiotextFrame("x", 1);
    badCrc[10] = 'y';  // the text's "x"
    EXPECT_FALSE(FedInPieces({badCrc}).sawValid);
    // The frame itself is intact and its CRC matches, but 9 is no music/speech value. A frame
    // counts only when its message is accepted.
    EXPECT_FALSE(
        FedInPieces({uecp::EncodeFrame({0, 1, uecp::DataByteElement(uecp::kMusicSpeech, 9)})})
            .sawValid);
}

TEST(PlayoutStream, ControlCharactersAreShownEscaped) {
    // Only the control byte is escaped; the two UTF-8 bytes of "é" are shown as they came.
    const StreamEvents events = FedInPieces({"FOO=\x01\xC3\xA9\n"});
    ASSERT_EQ(events.received.size(), 1u);
    EXPECT_EQ(events.received[0].what, "FOO=\\x01\xC3\xA9");
    EXPECT_EQ(events.received[0].answer, "ERR unknown");
}

// The literal is broken after each code because a hex escape would take the b or c that follows as
// one more digit.
TEST(PlayoutStream, SeparatorsAndBidirectionalControlsAreShownEscaped) {
    // U+2028, U+202E and C1's NEL in UTF-8.
    const StreamEvents events =
        FedInPieces({"TEXT=a\xE2\x80\xA8"
                     "b\xE2\x80\xAE"
                     "c\xC2\x85\n"});
    ASSERT_EQ(events.received.size(), 1u);
    EXPECT_EQ(events.received[0].what, "TEXT=a\\u2028b\\u202Ec\\x85");
}

// An FE where a line may begin opens a frame, so the command right behind it is lost. When the
// frame turns out broken, what came after its first line end must still be read as lines, or good
// commands would be lost with it.
TEST(PlayoutStream, AStrayStartByteCostsOnlyTheLineItBegan) {
    std::string lines;
    std::vector<Update> expected;
    for (int i = 0; i < 30; ++i) {
        lines += "TEXT=Line " + std::to_string(i) + "\r\n";
        expected.push_back({Item::RT, "Line " + std::to_string(i)});
    }
    lines += "TA=1\n";
    expected.push_back({Item::TA, "1"});
    std::string answers;
    for (std::size_t i = 0; i < expected.size(); ++i) answers += "OK\r\n";

    const struct {
        const char* what;
        std::string firstLine;  // the line the start byte begins, ended as sent
    } cases[] = {
        {"before a command line", "\xFETEXT=Lost\r\n"},
        {"before a short one", "\xFETA=0\n"},
        {"alone on its line", "\xFE\r\n"},
        {"before a line end and a counter's worth", "\xFE\n\r\n"},
        {"with bad stuffing after it", "\xFE\xFD\x07\r\n"},
        // A head that could be a frame's, with a radiotext element of 32 bytes under way: the
        // lines after it look like its text until the element ends and the next code fails.
        {"with a frame's head", Bytes({0xFE, 0, 0, 0x01, 0x40, 0x0A, 0, 0, 0x20, 0}) + "\r\n"},
    };
    // In the last case the element has 32 bytes, the mode being the first. The other 31 are CR LF,
    // two lines of 13 bytes and "TEX" of the third, so the T after them is taken for an element
    // code. By then two good lines lie inside the supposed frame, and both must still be answered.
    for (const auto& [what, firstLine] : cases) {
        SCOPED_TRACE(what);
        const std::string input = firstLine + lines;
        for (std::size_t cut = 0; cut <= input.size(); cut += 13) {
            SCOPED_TRACE(cut);
            const StreamEvents events = FedInPieces({input.substr(0, cut), input.substr(cut)});
            ASSERT_EQ(events.updates, expected);
            // Only the end is compared, as the broken start may bring an answer of its own ahead
            // of the 31 OKs.
            ASSERT_TRUE(events.replies.ends_with(answers)) << events.replies;
            ASSERT_FALSE(events.received.empty());
            EXPECT_FALSE(events.received.front().accepted) << "the broken frame is said";
            // The broken start is a single entry, however many bytes were read as part of it: 1 +
            // 31.
            EXPECT_EQ(events.received.size(), 1 + expected.size());
        }
        const StreamEvents datagram = Stream::ReadDatagram(input);
        EXPECT_EQ(datagram.updates, expected);
    }
}

TEST(PlayoutStream, FramesWithLineEndBytesInsideStillPass) {
    // 0D and 0A as address, counter, element code and radiotext end; each line and frame taken.
    const std::string frame =
        uecp::EncodeFrame({0x0D0A, 0x0D, uecp::RadiotextElement("Night\rshow")});
    // The CR LF between the two frames is a blank line and brings no answer. The second frame is
    // followed directly by a command, so its stop byte alone must end it.
    const std::string input = "TA=1\r\n" + frame + "\r\n" + frame + "TP=1\n";
    for (std::size_t cut = 0; cut <= input.size(); ++cut) {
        SCOPED_TRACE(cut);
        const StreamEvents events = FedInPieces({input.substr(0, cut), input.substr(cut)});
        EXPECT_EQ(events.updates,
                  (std::vector<Update>{
                      {Item::TA, "1"}, {Item::RT, "Night"}, {Item::RT, "Night"}, {Item::TP, "1"}}));
        EXPECT_EQ(events.replies, "OK\r\n" + Ack(uecp::Error::None, 0x0D, 0x0D0A) +
                                      Ack(uecp::Error::None, 0x0D, 0x0D0A) + "OK\r\n");
    }
}

class HttpRequests : public testing::TestWithParam<std::string> {};

TEST_P(HttpRequests, NothingFromTheConnectionApplies) {
    Stream stream;
    const std::string request = GetParam();
    // Three letters, such as "GET", are not yet enough to tell a request, and they must not be
    // answered either.
    StreamEvents events = stream.Feed(request.substr(0, 3));
    EXPECT_FALSE(events.httpRequest);
    EXPECT_EQ(events.replies, "");
    events = stream.Feed(request.substr(3));
    EXPECT_TRUE(events.httpRequest);
    EXPECT_TRUE(events.updates.empty());
    EXPECT_EQ(events.replies, "");
    EXPECT_TRUE(stream.IsHttpRequest());
    // The verdict lasts for the whole connection: even a good command sent later is neither
    // applied nor answered.
    events = stream.Feed("TEXT=later\r\n");
    EXPECT_TRUE(events.httpRequest);
    EXPECT_TRUE(events.updates.empty());
    EXPECT_EQ(events.replies, "");
}

// The POST carries a valid command as its body, which must not be applied. The overlong GET must
// be known for a request before the line limit would answer it with "ERR too long".
INSTANTIATE_TEST_SUITE_P(
    Requests, HttpRequests,
    testing::Values("GET / HTTP/1.1\r\nHost: 127.0.0.1:5001\r\nAccept: */*\r\n\r\n",
                    "POST /x HTTP/1.1\r\nContent-Length: 7\r\n\r\nTEXT=hi\r\n",
                    "OPTIONS * HTTP/1.1\r\n\r\n",
                    // A first line longer than any command line, as a long address makes it.
                    "GET /" + std::string(kMaxLine * 2, 'a') + " HTTP/1.1\r\nTEXT=x\r\n"));

TEST(PlayoutStream, OnlyTheFirstLineIsTakenForARequest) {
    // After a first line that is a command, a GET line is just an unknown command, and the lines
    // after it still apply.
    const StreamEvents events = FedInPieces({"TA=1\r\nGET / HTTP/1.1\r\nTP=1\r\n"});
    EXPECT_FALSE(events.httpRequest);
    EXPECT_EQ(events.replies, "OK\r\nERR unknown\r\nOK\r\n");
}

TEST(PlayoutDatagram, LinesAreReadButNotAnswered) {
    // The last line has no line end; the end of the datagram closes it. PS=X is refused, yet it is
    // among the four entries in received.
    const StreamEvents events = Stream::ReadDatagram("TEXT=Artist - Title\nTA=1\nPS=X\nPTY=5");
    EXPECT_EQ(
        events.updates,
        (std::vector<Update>{{Item::RT, "Artist - Title"}, {Item::TA, "1"}, {Item::PTY, "05"}}));
    EXPECT_EQ(events.replies, "");
    EXPECT_EQ(events.received.size(), 4u);
    EXPECT_TRUE(events.sawValid);
}

TEST(PlayoutDatagram, FramesAreAcknowledged) {
    EXPECT_EQ(Stream::ReadDatagram(RadiotextFrame("udp", 9)).replies, Ack(uecp::Error::None, 9));
    // Without its stop byte the frame can't be completed by a later datagram, so it is refused at
    // once, where a connection would wait for more.
    const std::string cut = RadiotextFrame("cut", 4);
    EXPECT_EQ(Stream::ReadDatagram(cut.substr(0, cut.size() - 1)).replies,
              Ack(uecp::Error::UnexpectedEnd, 4));
}

TEST(PlayoutDatagram, AnOverlongLineIsDroppedWithoutAnAnswer) {
    const StreamEvents events =
        Stream::ReadDatagram("TEXT=" + std::string(kMaxLine, 'x') + "\nTA=1\n");
    EXPECT_EQ(events.replies, "");
    EXPECT_EQ(events.updates, (std::vector<Update>{{Item::TA, "1"}}));
}

}  // namespace
}  // namespace tarvix::playout

// The UECP frame reader and message reader on any bytes: a frame read whole encodes back to a
// frame that reads the same; a message gives updates only when it is accepted, and only card
// values of the right form; any message put in a frame comes back out of it unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/PlayoutCheck.h"
#include "playout/UecpFrame.h"
#include "playout/UecpMessage.h"

namespace {

using tarvix::fuzz::Require;
using tarvix::fuzz::RequireCardValue;
namespace uecp = tarvix::playout::uecp;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const uecp::FrameRead read = uecp::ReadFrame(bytes);
    if (read.error == uecp::Error::None) {
        Require(read.frame.message.size() <= uecp::kMaxMessage, "a message of at most 255 bytes");
        Require(read.sequence == read.frame.sequence && read.address == read.frame.address,
                "the frame's counter and address are the ones reported");
        const uecp::FrameRead again = uecp::ReadFrame(uecp::EncodeFrame(read.frame));
        Require(again.error == uecp::Error::None && again.frame == read.frame,
                "a frame read encodes back to the same frame");
    }

    const uecp::MessageRead message = uecp::ReadMessage(bytes);
    if (message.error != uecp::Error::None) {
        Require(message.updates.empty(), "a refused message applies nothing");
    }
    for (const auto& update : message.updates) RequireCardValue(update);

    const uecp::Frame frame{static_cast<std::uint16_t>(size * 257), static_cast<std::uint8_t>(size),
                            std::string(bytes.substr(0, uecp::kMaxMessage))};
    const std::string raw = uecp::EncodeFrame(frame);
    Require(
        raw.find(uecp::kStart, 1) == std::string::npos && raw.find(uecp::kStop) == raw.size() - 1,
        "start and stop bytes only at the ends");
    const uecp::FrameRead back = uecp::ReadFrame(raw);
    Require(back.error == uecp::Error::None && back.frame == frame, "any message comes back");
    return 0;
}

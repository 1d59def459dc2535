#include "AirSink.h"

#include "ToolError.h"

namespace tarvix::tool {

void HexSink::Take(const rds::AirSlot& slot) {
    if (slot.group) out_ << rds::HexLine(*slot.group) << '\n';
}

void HexSink::Flush() {
    if (!out_.flush()) throw ToolError("cannot write the group stream to the output");
}

}  // namespace tarvix::tool

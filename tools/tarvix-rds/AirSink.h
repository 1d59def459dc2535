#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "rds/AirStream.h"
#include "tools/tarvix-rds/Options.h"

namespace tarvix::tool {

// Where the air goes, one slot of 104 bits after another: hex lines, bits, or the FM
// multiplex (MultiplexSink.h).
class AirSink {
public:
    virtual ~AirSink() = default;
    virtual void Take(const rds::AirSlot& slot) = 0;
    // Makes sure that what was taken so far has gone out; throws ToolError when it cannot.
    virtual void Flush() = 0;
    // The air ends after the slots taken: completes the output. Throws ToolError.
    virtual void Finish() { Flush(); }
    // The air stops early, for a failure: keeps what went out whole. Gives the words to add to
    // the failure's message: where it was kept, or that it was lost as well, and why.
    virtual std::string Keep();
};

// RDS Spy's hex lines, one group a line; slots without a group write nothing.
class HexSink final : public AirSink {
public:
    explicit HexSink(std::ostream& out) : out_(out) {}
    void Take(const rds::AirSlot& slot) override;
    void Flush() override;

private:
    std::ostream& out_;
};

// The bits of each group in the order they go on the air, checkwords included, as the
// characters 0 and 1, one group a line; slots without a group write nothing.
class BitSink final : public AirSink {
public:
    explicit BitSink(std::ostream& out) : out_(out) {}
    void Take(const rds::AirSlot& slot) override;
    void Flush() override;

private:
    std::ostream& out_;
};

// The sink for the options' output: hex lines, bits or the multiplex.
std::unique_ptr<AirSink> MakeSink(const Options& options, std::ostream& out);

}  // namespace tarvix::tool

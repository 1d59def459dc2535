// A small program that drives the card object by its arguments, so that tests can place it
// beside a chosen library and watch the real loader at work. A fatal box prints its text.
#include <cstdio>
#include <string>
#include <vector>

#include "card/PCICard.h"

namespace {

class PrintingBox final : public tarvix::FatalErrorBox {
public:
    void Show(const std::string& text) override { std::printf("box: %s\n", text.c_str()); }
};

}  // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    PrintingBox box;
    try {
        tarvix::TTarvixCard card(box);
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (args[i] == "present") {
                std::printf("present: %s\n", card.IsCardPresent() ? "yes" : "no");
            } else if (args[i] == "tune") {
                card.Tune(static_cast<std::uint32_t>(std::stoul(args[i + 1])),
                          static_cast<std::uint8_t>(std::stoul(args[i + 2])));
                i += 2;
            } else if (args[i] == "off") {
                card.SwitchOff();
            } else if (args[i] == "mono") {
                card.SelectMono();
            } else if (args[i] == "stereo") {
                card.SelectStereo();
            } else if (args[i] == "rds") {
                card.PutRdsItem(args[i + 1], args[i + 2]);
                i += 2;
            }
        }
    } catch (const tarvix::ProgramEnd& end) {
        std::printf("end: %d\n", end.status);
        return end.status;
    }
    std::printf("done\n");
    return 0;
}

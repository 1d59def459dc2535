// A small program that drives the card object by its arguments, so that tests can place it
// beside a chosen library and watch the real loader at work. A card failure prints its text
// as the program's box would show it.
#include <cstdio>
#include <string>
#include <vector>

#include "card/PCICard.h"

int main(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        tarvix::TTarvixCard card;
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
    } catch (const tarvix::CardFailure& failure) {
        std::printf("box: %s\nend: 0\n", failure.Text().c_str());
        return 0;
    }
    std::printf("done\n");
    return 0;
}

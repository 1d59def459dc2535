/*
 * Sets a new programme's blank starting state and converts AF codes to frequencies.
 */
#include "rds/Programme.h"

namespace tarvix::rds {

Programme::Programme() {
    psNames.fill(std::string(kPsLength, ' '));
    afs.fill(kAfFiller);
}

int AfTenthsOfMegahertz(std::uint8_t code) {
    return 875 + code;
}

}  // namespace tarvix::rds

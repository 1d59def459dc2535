#include "platform/BinaryOutput.h"

namespace tarvix {

// POSIX streams carry bytes as they are.
void MakeStandardOutputBinary() {}

}  // namespace tarvix

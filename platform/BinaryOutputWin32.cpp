/*
 * Switches standard output to binary mode for the Windows build.
 */
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/BinaryOutput.h"

namespace tarvix {

void MakeStandardOutputBinary() {
    // Text already buffered leaves first, still translated as text.
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace tarvix

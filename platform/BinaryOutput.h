#pragma once

namespace tarvix {

// Lets standard output carry bytes as they are. Windows opens it in text mode, which writes
// every byte 0x0A as 0x0D 0x0A: harmless to text, ruinous to raw samples.
void MakeStandardOutputBinary();

}  // namespace tarvix

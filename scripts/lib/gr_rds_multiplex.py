"""Reads an FM multiplex on standard input (raw 16-bit little-endian samples, mono, 228 kHz, as
`tarvix-rds --mpx -` writes it), demodulates its RDS with GNU Radio's blocks, and writes the
data bits on standard output as the characters 0 and 1, ready for gr_rds_reports.py.
The receiver knows only what IEC 62106 says of the signal: a 57 kHz subcarrier carrying
differentially coded biphase symbols at 1187.5 bit/s. It finds the symbol timing and the
carrier phase itself. Run it with the system's Python, which has the GNU Radio modules."""
from gnuradio import analog, blocks, digital, filter, gr
from gnuradio.filter import firdes

MULTIPLEX_RATE = 228000
SUBCARRIER = 57000
BIT_RATE = 1187.5
DECIMATION = 12  # to 19 kHz: 16 samples a bit
RATE = MULTIPLEX_RATE / DECIMATION
SAMPLES_PER_BIT = int(RATE / BIT_RATE)


def receiver():
    flowgraph = gr.top_block()
    samples = blocks.file_descriptor_source(gr.sizeof_short, 0, False)
    to_float = blocks.short_to_float(1, 32768)
    # The RDS band, 57 kHz +- 2.4 kHz, moved to 0 Hz; the pilot and the rest stay out.
    band = filter.freq_xlating_fir_filter_fcc(
        DECIMATION, firdes.low_pass(1.0, MULTIPLEX_RATE, 3000, 1500), SUBCARRIER, MULTIPLEX_RATE)
    # The receiver's half of the data spectrum shaping: a root raised cosine of 100 % roll-off
    # for the half-bit impulses of the biphase symbols.
    shaping = filter.fir_filter_ccf(1, firdes.root_raised_cosine(1, RATE, 2 * BIT_RATE, 1.0, 151))
    # A biphase symbol is an impulse and its negative half a bit later: their difference.
    biphase = filter.fir_filter_ccf(1, [1.0] + [0.0] * (SAMPLES_PER_BIT // 2 - 1) + [-1.0])
    level = analog.agc_cc(1e-3, 1.0, 1.0)
    bpsk = digital.constellation_bpsk().base()
    timing = digital.symbol_sync_cc(
        digital.TED_GARDNER, SAMPLES_PER_BIT, 0.01, 1.0, 1.0, 0.1, 1, bpsk)
    # Carrier phase and decisions; a decision of 1 is a coded level of 1.
    decisions = digital.constellation_receiver_cb(bpsk, 0.0628, -0.002, 0.002)
    # A data 1 is a change of the coded level.
    data = digital.diff_decoder_bb(2)
    as_text = blocks.add_const_bb(ord("0"))
    out = blocks.file_descriptor_sink(gr.sizeof_char, 1)
    flowgraph.connect(samples, to_float, band, shaping, biphase, level, timing, decisions, data,
                      as_text, out)
    return flowgraph


if __name__ == "__main__":
    receiver().run()

"""Reads RDS bits (the characters 0 and 1) on standard input, runs them through GNU Radio's
gr-rds decoder and parser, and prints what the parser reports, one line each, in the order
first reported: "PI 6204", "PS YLE X3M " (partly received names too, as a receiver shows
them), "RT <text>" (only texts received up to their end mark), "PTY <name>", "AF <frequency>".
Run it with the system's Python, which has the GNU Radio modules."""
import sys

import pmt
import rds
from gnuradio import blocks, gr

# The parser's message types.
KINDS = {0: "PI", 1: "PS", 2: "PTY", 4: "RT", 6: "AF"}


def main():
    bits = [1 if c == "1" else 0 for c in sys.stdin.read() if c in "01"]
    flowgraph = gr.top_block()
    source = blocks.vector_source_b(bits, False)
    decoder = rds.decoder(False, False)
    parser = rds.parser(False, False, 0)
    store = blocks.message_debug()
    flowgraph.connect(source, decoder)
    flowgraph.msg_connect((decoder, "out"), (parser, "in"))
    flowgraph.msg_connect((parser, "out"), (store, "store"))
    flowgraph.run()

    reported = []
    for index in range(store.num_messages()):
        message = store.get_message(index)
        kind = KINDS.get(pmt.to_long(pmt.tuple_ref(message, 0)))
        text = pmt.symbol_to_string(pmt.tuple_ref(message, 1))
        if kind == "RT":
            if "\r" not in text:
                continue
            text = text[: text.index("\r")]
        if kind and (kind, text) not in reported:
            reported.append((kind, text))
    for kind, text in reported:
        print(f"{kind} {text}")


if __name__ == "__main__":
    main()

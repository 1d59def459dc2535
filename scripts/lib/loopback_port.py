"""A port for the playout link, shared by the checks and benchmarks that store the link's settings."""
import socket


def free_port():
    """A port free for TCP and UDP on the loopback now."""
    while True:
        with socket.socket() as tcp, socket.socket(type=socket.SOCK_DGRAM) as udp:
            tcp.bind(("127.0.0.1", 0))
            port = tcp.getsockname()[1]
            try:
                udp.bind(("127.0.0.1", port))
            except OSError:
                continue
            return port

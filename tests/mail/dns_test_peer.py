"""A DNS peer for the mail-server lookup tests, on dnslib: it answers MX
queries from a zone given on the command line (name=preference:host),
empty for any other name, logs every name asked, and in a crafted mode
answers with a reply that a careful reader must refuse. It binds a free
loopback UDP port and prints it."""
import argparse
import os
import socket
import struct

from dnslib import CNAME, DNSRecord, MX, QTYPE, RR

p = argparse.ArgumentParser()
p.add_argument('--dir', required=True)
p.add_argument('--mx', action='append', default=[])
p.add_argument('--mode', choices=['zone', 'loop', 'forward', 'truncated', 'wrongid', 'cname', 'silent'],
               default='zone')
args = p.parse_args()

zone = {}
for item in args.mx:
    name, rest = item.split('=', 1)
    pref, host = rest.split(':', 1)
    zone.setdefault(name.lower().rstrip('.'), []).append((int(pref), host))


def crafted(query, data):
    """A reply with one MX answer whose exchange name is built by hand."""
    head = bytearray(data[:2]) + b'\x81\x80' + struct.pack('>HHHH', 1, 1, 0, 0)
    question = data[12:]
    reply = head + question
    start = len(reply) + 14  # where the exchange name begins
    if args.mode == 'loop':
        name = b'\x01a' + struct.pack('>H', 0xC000 | start)
    else:  # a pointer leading forward, past the end of the name
        name = struct.pack('>H', 0xC000 | (start + 4)) + b'\x01b\x00'
    rdata = b'\x00\x0a' + name
    reply += b'\xc0\x0c' + struct.pack('>HHIH', 15, 1, 60, len(rdata)) + rdata
    return bytes(reply)


def answer(data):
    query = DNSRecord.parse(data)
    name = str(query.q.qname).rstrip('.')
    if args.mode in ('loop', 'forward'):
        return crafted(query, data)
    reply = query.reply()
    if args.mode == 'cname':
        reply.add_answer(RR(name, QTYPE.CNAME, rdata=CNAME('outro.' + name), ttl=60))
    for pref, host in zone.get(name.lower(), []):
        reply.add_answer(RR(name, QTYPE.MX, rdata=MX(host, pref), ttl=60))
    packed = reply.pack()
    if args.mode == 'wrongid':
        packed = struct.pack('>H', (query.header.id + 1) & 0xFFFF) + packed[2:]
    if args.mode == 'truncated':
        packed = packed[:len(packed) - 5]
    return packed


sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
sock.bind(('127.0.0.1', 0))
print(sock.getsockname()[1], flush=True)
while True:
    data, peer = sock.recvfrom(4096)
    with open(os.path.join(args.dir, 'queries.log'), 'a') as f:
        f.write(str(DNSRecord.parse(data).q.qname).rstrip('.') + '\n')
    if args.mode == 'silent':
        continue
    sock.sendto(answer(data), peer)

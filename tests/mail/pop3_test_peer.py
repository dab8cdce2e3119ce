"""A POP3 peer for the dialogue tests: greets, answers STLS with a TLS
handshake on the test certificate (or refuses it without one), and takes
one user's USER and PASS, writing every command it gets to a log (never
a credential)."""
import argparse
import asyncio
import os
import ssl

p = argparse.ArgumentParser()
p.add_argument('--port', type=int, required=True)
p.add_argument('--dir', required=True)
p.add_argument('--cert')
p.add_argument('--key')
p.add_argument('--user', default='')
p.add_argument('--password', default='')
args = p.parse_args()


def log(line):
    with open(os.path.join(args.dir, 'pop3.log'), 'a') as f:
        f.write(line + '\n')


async def session(reader, writer):
    writer.write(b'+OK POP3 ready\r\n')
    await writer.drain()
    user = None
    tls = False
    while True:
        line = await reader.readline()
        if not line:
            break
        word, _, rest = line.decode('latin-1').rstrip('\r\n').partition(' ')
        word = word.upper()
        log(word + (' tls' if tls else ' plain'))
        if word == 'STLS' and args.cert and not tls:
            writer.write(b'+OK Begin TLS negotiation\r\n')
            await writer.drain()
            ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
            ctx.load_cert_chain(args.cert, args.key)
            await writer.start_tls(ctx)
            tls = True
        elif word == 'USER':
            user = rest
            writer.write(b'+OK\r\n')
        elif word == 'PASS':
            ok = user == args.user and rest == args.password
            log('LOGIN ' + ('ok' if ok else 'refused'))
            writer.write(b'+OK logged in\r\n' if ok else b'-ERR [AUTH] Authentication failed.\r\n')
        elif word == 'QUIT':
            writer.write(b'+OK bye\r\n')
            await writer.drain()
            break
        else:
            writer.write(b'-ERR unknown command\r\n')
        await writer.drain()
    writer.close()


async def main():
    server = await asyncio.start_server(session, '127.0.0.1', args.port)
    async with server:
        await server.serve_forever()


asyncio.run(main())

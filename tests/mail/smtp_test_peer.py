"""An SMTP peer for the dialogue tests, on aiosmtpd: it keeps each message's
bytes as received after un-stuffing (one file per message), writes every
command it is given to a log (never a credential), can offer STARTTLS
with a test certificate, log in one user with AUTH LOGIN (only over TLS),
ask its login questions in its own words, refuse chosen recipients and
know no EHLO."""
import argparse
import asyncio
import os
import ssl
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult

p = argparse.ArgumentParser()
p.add_argument('--port', type=int, required=True)
p.add_argument('--dir', required=True)
p.add_argument('--cert')
p.add_argument('--key')
p.add_argument('--user')
p.add_argument('--password')
p.add_argument('--prompt', choices=['aiosmtpd', 'username'], default='aiosmtpd')
p.add_argument('--refuse', action='append', default=[])
p.add_argument('--auth-in-clear', action='store_true')
p.add_argument('--no-ehlo', action='store_true')
args = p.parse_args()

log_lock = threading.Lock()


def log(line):
    with log_lock, open(os.path.join(args.dir, 'commands.log'), 'a') as f:
        f.write(line + '\n')


class Handler:
    count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in args.refuse:
            return '550 5.1.1 <%s>: Recipient address rejected' % address
        envelope.rcpt_tos.append(address)
        return '250 OK'

    async def handle_DATA(self, server, session, envelope):
        Handler.count += 1
        with open(os.path.join(args.dir, 'message%d.eml' % Handler.count), 'wb') as f:
            f.write(envelope.original_content)
        return '250 OK queued'


class PeerSMTP(SMTP):
    if args.prompt == 'username':
        AuthLoginUsernameChallenge = 'Username:'
        AuthLoginPasswordChallenge = 'Password:'

    async def _call_handler_hook(self, command, *a):
        if command in ('MAIL', 'RCPT'):
            log(command + ' ' + a[0])
        elif command in ('DATA', 'QUIT', 'RSET'):
            log(command)
        return await super()._call_handler_hook(command, *a)

    async def smtp_EHLO(self, hostname):
        log('EHLO ' + hostname)
        if args.no_ehlo:
            return await self.push('502 5.5.2 Error: command not implemented')
        return await super().smtp_EHLO(hostname)

    async def smtp_HELO(self, hostname):
        log('HELO ' + hostname)
        return await super().smtp_HELO(hostname)

    async def smtp_STARTTLS(self, arg):
        log('STARTTLS')
        return await super().smtp_STARTTLS(arg)

    async def smtp_AUTH(self, arg):
        log('AUTH ' + (arg.split()[0] if arg else '') + (' tls' if self._tls_protocol else ' plain'))
        return await super().smtp_AUTH(arg)


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = auth_data.login == (args.user or '').encode() and auth_data.password == (args.password or '').encode()
    log('LOGIN ' + ('ok' if ok else 'refused'))
    return AuthResult(success=ok, handled=False)


class PeerController(Controller):
    def factory(self):
        return PeerSMTP(self.handler, **self.SMTP_kwargs)


kwargs = {'authenticator': authenticator, 'auth_require_tls': not args.auth_in_clear}
if args.cert:
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(args.cert, args.key)
    kwargs['tls_context'] = ctx
controller = PeerController(Handler(), hostname='127.0.0.1', port=args.port, **kwargs)
controller.start()
threading.Event().wait()

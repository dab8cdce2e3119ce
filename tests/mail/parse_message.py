"""Parses a mail message file with Python's email package and prints what
the tests compare, as JSON: the decoded headers, the parts in order, and
the files found in uuencoded blocks of a plain body."""
import binascii
import email
import email.policy
import hashlib
import json
import sys

raw = open(sys.argv[1], 'rb').read()
msg = email.message_from_bytes(raw, policy=email.policy.default)
out = {
    'headers': {k: str(msg[k]) for k in ('From', 'To', 'Cc', 'Subject', 'Reply-To', 'Date', 'Message-ID',
                                           'MIME-Version', 'X-Priority', 'Disposition-Notification-To') if msg[k] is not None},
    'defects': [type(d).__name__ for d in msg.defects],
    'type': msg.get_content_type(),
    'parts': [],
    'uu': [],
}
for part in msg.walk():
    if part.is_multipart():
        continue
    payload = part.get_payload(decode=True) or b''
    entry = {
        'type': part.get_content_type(),
        'filename': part.get_filename() or '',
        'cid': part.get('Content-ID', ''),
        'sha256': hashlib.sha256(payload).hexdigest(),
        'defects': [type(d).__name__ for d in part.defects],
    }
    if part.get_content_maintype() == 'text':
        entry['text'] = payload.decode('latin-1')
    out['parts'].append(entry)

# uuencoded files: "begin 600 name", the lines, "end".
lines = raw.split(b'\r\n')
i = 0
while i < len(lines):
    if lines[i].startswith(b'begin 600 '):
        name = lines[i][10:].decode('latin-1')
        data = b''
        i += 1
        while i < len(lines) and lines[i] != b'end':
            data += binascii.a2b_uu(lines[i])
            i += 1
        out['uu'].append({'filename': name, 'sha256': hashlib.sha256(data).hexdigest()})
    i += 1
print(json.dumps(out))

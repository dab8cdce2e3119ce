"""What the loopback fiscal stubs for tests have in common.

The TLS server on 127.0.0.1 that demands a client certificate signed by
the CA given, the state every stub keeps (the requests kept as NNN*.xml
and NNN*.json, the scripted queue read on each request), the XML
signature check through xmlsec1 and the command line every stub takes:

  PORTFILE CERT KEY CA RECEIVEDDIR QUEUEFILE [extra arguments]

The queue of the SOAP stubs is a JSON list in a file the test rewrites,
read on each request. Each entry is a document for the stub to wrap in
its reply, or

  {"http": 500, "bruto": "...", "atraso": 0}   the body as given

A request that fails a check is answered 400 and takes no entry; once the
queue is used up the answer is 500.

A script's own folder comes first on Python's import path: the stubs
import this module from there.
"""

import contextlib
import json
import os
import re
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import xml.etree.ElementTree as ET
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

DSIG = "http://www.w3.org/2000/09/xmldsig#"
TEXTO = "text/plain; charset=utf-8"


class Falha(Exception):
    pass


def local(tag):
    return tag.rsplit("}", 1)[-1]


def espaco(tag):
    return tag[1:].split("}", 1)[0] if tag.startswith("{") else ""


def conteudo_de(corpo, elemento):
    """The bytes inside the element (of any prefix), as they came."""
    inicio = re.search(rb"<(?:[A-Za-z_][\w.-]*:)?%s\b[^>]*>" % elemento.encode("ascii"), corpo)
    fim = re.search(rb"</(?:[A-Za-z_][\w.-]*:)?%s\s*>" % elemento.encode("ascii"), corpo)
    if not inicio or not fim or fim.start() < inicio.end():
        raise Falha("sem %s" % elemento)
    return corpo[inicio.end():fim.start()]


@contextlib.contextmanager
def em_arquivo(documento):
    """The document in a temporary file, removed afterwards."""
    with tempfile.NamedTemporaryFile(suffix=".xml", delete=False) as f:
        f.write(documento)
        arquivo = f.name
    try:
        yield arquivo
    finally:
        os.unlink(arquivo)


def xmlsec1(arquivo, ca, ids, xpath=None):
    """xmlsec1 --verify on the file, the Id attributes of ids ("ns:name" or
    "name") declared; answers its complaint, or None when it passes."""
    comando = ["xmlsec1", "--verify"]
    for nome in ids:
        comando += ["--id-attr:Id", nome]
    comando += ["--trusted-pem", ca]
    if xpath:
        comando += ["--node-xpath", xpath]
    comando.append(arquivo)
    p = subprocess.run(comando, capture_output=True, text=True)
    return p.stderr.strip()[-400:] if p.returncode != 0 else None


def verifica_assinaturas(documento, ca, assinados, ns=None):
    """Runs xmlsec1 on each ds:Signature of the document, the elements named
    in assinados referenced by their Id in namespace ns (by default the
    root's, none when the root has none); answers how many there were."""
    raiz = ET.fromstring(documento)
    n = sum(1 for e in raiz.iter("{%s}Signature" % DSIG))
    if n == 0:
        return 0
    if ns is None:
        ns = espaco(raiz.tag)
    ids = ["%s:%s" % (ns, nome) if ns else nome for nome in assinados]
    with em_arquivo(documento) as arquivo:
        for i in range(1, n + 1):
            queixa = xmlsec1(arquivo, ca, ids,
                             "(//*[local-name()='Signature' and namespace-uri()='%s'])[%d]" % (DSIG, i))
            if queixa is not None:
                raise Falha("assinatura %d recusada pelo xmlsec1: %s" % (i, queixa))
    return n


class Estado:
    """The requests kept and the scripted queue; trava guards the counters."""

    def __init__(self, ca, pasta, fila):
        self.ca = ca
        self.pasta = pasta
        self.fila = fila
        self.trava = threading.Lock()
        self.recebidos = 0
        self.respondidos = 0

    def guarda(self, registro, documento, destino=None):
        """Keeps the request as NNN.xml (or NNN-<destino>.xml) and its record
        as the .json beside it."""
        with self.trava:
            self.recebidos += 1
            n = self.recebidos
        nome = "%03d" % n if destino is None else "%03d-%s" % (n, re.sub(r"[^\w]", "_", destino))
        with open(os.path.join(self.pasta, nome + ".xml"), "wb") as f:
            f.write(documento or b"")
        # The record is written last, under a temporary name: a reader that
        # sees it sees the document as well.
        caminho = os.path.join(self.pasta, nome + ".json")
        with open(caminho + ".tmp", "w", encoding="utf-8") as f:
            json.dump(registro, f, ensure_ascii=False)
        os.replace(caminho + ".tmp", caminho)

    def entradas(self):
        """The queue as the test last wrote it."""
        try:
            with open(self.fila, encoding="utf-8") as f:
                return json.load(f)
        except FileNotFoundError:
            return []

    def proxima_para(self, campo, destino):
        """The next entry, or None once the queue is used up; raises Falha
        when it holds a document for another destino (in campo)."""
        with self.trava:
            entradas = self.entradas()
            if self.respondidos >= len(entradas):
                return None
            entrada = entradas[self.respondidos]
            esperado = entrada.get(campo)
            if "documento" in entrada and esperado and esperado != destino:
                raise Falha("pedido para %s, resposta preparada para %s" % (destino, esperado))
            self.respondidos += 1
            return entrada


class Atendente(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def destino(self, padrao):
        """What the group of padrao takes of the whole path; "" off it."""
        m = re.fullmatch(padrao, self.path)
        return m.group(1) if m else ""

    def corpo(self):
        """The request's body, as long as its Content-Length."""
        return self.rfile.read(int(self.headers.get("Content-Length") or 0))

    def envia(self, http, corpo, tipo):
        self.send_response(http)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(corpo)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(corpo)
        self.close_connection = True

    def responde_da_fila(self, registro, entrada, tipo, envelope):
        """Answers a checked request: 400 with the failed check, 500 once the
        queue is used up, else the entry after its delay (atraso): its body
        as given (bruto) or envelope(entrada)."""
        try:
            if not registro["ok"]:
                self.envia(400, registro["motivo"].encode("utf-8"), TEXTO)
                return
            if entrada is None:
                self.envia(500, b"fila vazia", TEXTO)
                return
            atraso = float(entrada.get("atraso", 0))
            if atraso > 0:
                time.sleep(atraso)
            http = int(entrada.get("http", 200))
            if "bruto" in entrada:
                self.envia(http, entrada["bruto"].encode("utf-8"), tipo)
            else:
                self.envia(http, envelope(entrada), tipo)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass


class Servidor(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, contexto, estado, atendente):
        super().__init__(("127.0.0.1", 0), atendente)
        self.contexto = contexto
        self.estado = estado

    def finish_request(self, request, client_address):
        # The handshake runs in the connection's own thread: a client that
        # stalls or is refused holds up no one else.
        try:
            request.settimeout(30)
            seguro = self.contexto.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        try:
            self.RequestHandlerClass(seguro, client_address, self)
        finally:
            try:
                seguro.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            seguro.close()

    def handle_error(self, request, client_address):
        pass


def executa(uso, atendente, estado, opcionais=0):
    """The stub's main: reads the command line (six arguments and up to
    opcionais more, else prints uso), makes the state by
    estado(ca, pasta, fila, *more), writes the port to PORTFILE and serves."""
    if not 7 <= len(sys.argv) <= 7 + opcionais:
        sys.stderr.write(uso)
        return 2
    arquivoporta, cert, chave, ca, pasta, fila = sys.argv[1:7]
    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.minimum_version = ssl.TLSVersion.TLSv1_2
    contexto.load_cert_chain(cert, chave)
    contexto.verify_mode = ssl.CERT_REQUIRED
    contexto.load_verify_locations(ca)
    os.makedirs(pasta, exist_ok=True)
    servidor = Servidor(contexto, estado(ca, pasta, fila, *sys.argv[7:]), atendente)
    with open(arquivoporta + ".tmp", "w") as f:
        f.write(str(servidor.server_address[1]))
    os.replace(arquivoporta + ".tmp", arquivoporta)
    try:
        servidor.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0

#!/usr/bin/python3
"""A loopback stand-in for a city's service-invoice web service, for tests.

HTTPS on 127.0.0.1 that demands a client certificate signed by the CA
given. Every POST to /nfse/<Operacao> is checked (SOAP 1.2 with the action
in the Content-Type, or SOAP 1.1 with the SOAPAction header, each with its
own envelope; the request document the operation takes; its XML
signatures through xmlsec1), kept as NNN-<Operacao>.xml (the request
document) and NNN-<Operacao>.json (the checks), and answered from the
scripted queue: a JSON list in a file the test rewrites, read on each
request. Each entry:

  {"operacao": "RecepcionarLoteRps", "http": 200, "documento": "<...>", "atraso": 0}
      the document goes inside the Body of an envelope of the request's version
  {"http": 500, "bruto": "...", "atraso": 0}   the body as given

A request that fails a check is answered 400 and takes no entry; once the
queue is used up the answer is 500.

  stub_nfse.py PORTFILE CERT KEY CA RECEIVEDDIR QUEUEFILE
"""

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

SOAP12 = "http://www.w3.org/2003/05/soap-envelope"
SOAP11 = "http://schemas.xmlsoap.org/soap/envelope/"
ACAO = "http://www.abrasf.org.br/nfse/"
DSIG = "http://www.w3.org/2000/09/xmldsig#"

# The request document of each operation, and the elements signed in it
# (namespace, local name) referenced by their Id.
PEDIDOS = {
    "RecepcionarLoteRps": ("EnviarLoteRpsEnvio", 2),
    "ConsultarLoteRps": ("ConsultarLoteRpsEnvio", 0),
    "CancelarNfse": ("CancelarNfseEnvio", 1),
}
ASSINADOS = ("InfRps", "LoteRps", "Lote", "RPS", "InfPedidoCancelamento")


class Falha(Exception):
    pass


def local(tag):
    return tag.rsplit("}", 1)[-1]


def espaco(tag):
    return tag[1:].split("}", 1)[0] if tag.startswith("{") else ""


def verifica_assinaturas(documento, ca):
    """Runs xmlsec1 on each ds:Signature of the request document; answers how many."""
    raiz = ET.fromstring(documento)
    n = sum(1 for e in raiz.iter("{%s}Signature" % DSIG))
    if n == 0:
        return 0
    ns = espaco(raiz.tag)
    with tempfile.NamedTemporaryFile(suffix=".xml", delete=False) as f:
        f.write(documento)
        arquivo = f.name
    try:
        for i in range(1, n + 1):
            comando = ["xmlsec1", "--verify"]
            for nome in ASSINADOS:
                comando += ["--id-attr:Id", "%s:%s" % (ns, nome) if ns else nome]
            comando += ["--trusted-pem", ca,
                        "--node-xpath",
                        "(//*[local-name()='Signature' and namespace-uri()='%s'])[%d]" % (DSIG, i),
                        arquivo]
            p = subprocess.run(comando, capture_output=True, text=True)
            if p.returncode != 0:
                raise Falha("assinatura %d recusada pelo xmlsec1: %s" % (i, p.stderr.strip()[-400:]))
    finally:
        os.unlink(arquivo)
    return n


def documento_do_corpo(corpo):
    """The bytes inside the Body, as they came."""
    inicio = re.search(rb"<(?:[A-Za-z_][\w.-]*:)?Body\b[^>]*>", corpo)
    fim = re.search(rb"</(?:[A-Za-z_][\w.-]*:)?Body\s*>", corpo)
    if not inicio or not fim or fim.start() < inicio.end():
        raise Falha("sem Body")
    return corpo[inicio.end():fim.start()]


def confere(operacao, cabecalhos, corpo, ca):
    """Checks a request; answers (SOAP version, document bytes) or raises Falha."""
    if operacao not in PEDIDOS:
        raise Falha("caminho fora de /nfse/<Operacao>: %s" % operacao)
    tipo = cabecalhos.get("Content-Type", "")
    partes = [p.strip() for p in tipo.split(";")]
    if partes and partes[0].lower() == "application/soap+xml":
        versao = SOAP12
        acao = None
        for p in partes[1:]:
            if p.lower().startswith("action="):
                acao = p[len("action="):].strip('"')
        if cabecalhos.get("SOAPAction") is not None:
            raise Falha("SOAPAction num pedido SOAP 1.2")
    elif partes and partes[0].lower() == "text/xml":
        versao = SOAP11
        acao = (cabecalhos.get("SOAPAction") or "").strip('"')
    else:
        raise Falha("Content-Type fora do SOAP: %s" % tipo)
    if acao != ACAO + operacao:
        raise Falha("action %r, esperada %s%s" % (acao, ACAO, operacao))
    try:
        envelope = ET.fromstring(corpo)
    except ET.ParseError as e:
        raise Falha("envelope mal formado: %s" % e)
    if envelope.tag != "{%s}Envelope" % versao:
        raise Falha("raiz %s não é o Envelope da versão %s" % (envelope.tag, versao))
    body = envelope.find("{%s}Body" % versao)
    if body is None:
        raise Falha("envelope sem Body")
    filhos = list(body)
    if len(filhos) != 1:
        raise Falha("Body com %d elementos" % len(filhos))
    raiz, assinaturas = PEDIDOS[operacao]
    if local(filhos[0].tag) != raiz:
        raise Falha("pedido %s, esperado %s" % (local(filhos[0].tag), raiz))
    documento = documento_do_corpo(corpo)
    try:
        n = verifica_assinaturas(documento, ca)
    except ET.ParseError as e:
        raise Falha("pedido mal formado fora do envelope: %s" % e)
    if n != assinaturas:
        raise Falha("%d assinaturas, esperadas %d" % (n, assinaturas))
    return versao, documento


class Estado:
    def __init__(self, ca, pasta, fila):
        self.ca = ca
        self.pasta = pasta
        self.fila = fila
        self.trava = threading.Lock()
        self.recebidos = 0
        self.respondidos = 0

    def guarda(self, operacao, documento, registro):
        with self.trava:
            self.recebidos += 1
            n = self.recebidos
        nome = "%03d-%s" % (n, re.sub(r"[^\w]", "_", operacao or "desconhecida"))
        with open(os.path.join(self.pasta, nome + ".xml"), "wb") as f:
            f.write(documento)
        caminho = os.path.join(self.pasta, nome + ".json")
        with open(caminho + ".tmp", "w", encoding="utf-8") as f:
            json.dump(registro, f, ensure_ascii=False)
        os.replace(caminho + ".tmp", caminho)

    def proxima(self, operacao):
        with self.trava:
            try:
                with open(self.fila, encoding="utf-8") as f:
                    entradas = json.load(f)
            except FileNotFoundError:
                entradas = []
            if self.respondidos >= len(entradas):
                return None
            entrada = entradas[self.respondidos]
            esperada = entrada.get("operacao")
            if "documento" in entrada and esperada and esperada != operacao:
                raise Falha("pedido para %s, resposta preparada para %s" % (operacao, esperada))
            self.respondidos += 1
            return entrada


def envelope_de(versao, documento):
    return ('<?xml version="1.0" encoding="utf-8"?><s:Envelope xmlns:s="%s"><s:Body>%s</s:Body></s:Envelope>'
            % (versao, documento)).encode("utf-8")


class Atendente(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def responde(self, http, corpo, tipo):
        self.send_response(http)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(corpo)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(corpo)
        self.close_connection = True

    def do_POST(self):
        estado = self.server.estado
        m = re.fullmatch(r"/nfse/([A-Za-z0-9]+)", self.path)
        operacao = m.group(1) if m else ""
        tamanho = int(self.headers.get("Content-Length") or 0)
        corpo = self.rfile.read(tamanho)
        registro = {"operacao": operacao, "tipo": self.headers.get("Content-Type", ""),
                    "soapaction": self.headers.get("SOAPAction"), "ok": True, "motivo": ""}
        documento = corpo
        entrada = None
        versao = SOAP12
        try:
            versao, documento = confere(operacao, self.headers, corpo, estado.ca)
            registro["versao"] = "1.1" if versao == SOAP11 else "1.2"
            entrada = estado.proxima(operacao)
        except Falha as e:
            registro["ok"] = False
            registro["motivo"] = str(e)
        estado.guarda(operacao, documento, registro)
        tipo = "text/xml; charset=utf-8" if versao == SOAP11 else "application/soap+xml; charset=utf-8"
        try:
            if not registro["ok"]:
                self.responde(400, registro["motivo"].encode("utf-8"), "text/plain; charset=utf-8")
                return
            if entrada is None:
                self.responde(500, b"fila vazia", "text/plain; charset=utf-8")
                return
            atraso = float(entrada.get("atraso", 0))
            if atraso > 0:
                time.sleep(atraso)
            http = int(entrada.get("http", 200))
            if "bruto" in entrada:
                self.responde(http, entrada["bruto"].encode("utf-8"), tipo)
            else:
                self.responde(http, envelope_de(versao, entrada.get("documento", "")), tipo)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass


class Servidor(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, contexto, estado):
        super().__init__(("127.0.0.1", 0), Atendente)
        self.contexto = contexto
        self.estado = estado

    def finish_request(self, request, client_address):
        try:
            request.settimeout(30)
            seguro = self.contexto.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        try:
            Atendente(seguro, client_address, self)
        finally:
            try:
                seguro.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            seguro.close()

    def handle_error(self, request, client_address):
        pass


def main():
    if len(sys.argv) != 7:
        sys.stderr.write(__doc__)
        return 2
    arquivoporta, cert, chave, ca, pasta, fila = sys.argv[1:]
    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.minimum_version = ssl.TLSVersion.TLSv1_2
    contexto.load_cert_chain(cert, chave)
    contexto.verify_mode = ssl.CERT_REQUIRED
    contexto.load_verify_locations(ca)
    os.makedirs(pasta, exist_ok=True)
    servidor = Servidor(contexto, Estado(ca, pasta, fila))
    with open(arquivoporta + ".tmp", "w") as f:
        f.write(str(servidor.server_address[1]))
    os.replace(arquivoporta + ".tmp", arquivoporta)
    try:
        servidor.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""A loopback stand-in for the authorities' NF-e 4.00 web services, for tests.

HTTPS on 127.0.0.1 that demands a client certificate signed by the CA
given. Every POST to /ws/<Servico> is checked (content type and SOAP
action, SOAP 1.2 envelope, nfeDadosMsg of the service, the request's
version and, when it carries one, its XML signature through xmlsec1), kept
as NNN-<Servico>.xml (the request document as it came) and NNN-<Servico>.json
(the checks), and answered from the scripted queue: a JSON list in a file
the test rewrites, read on each request. Each entry:

  {"servico": "NFeAutorizacao4", "http": 200, "documento": "<retEnviNFe...>",
   "atraso": 0}   the document goes inside nfeResultMsg of the service
  {"http": 500, "bruto": "...", "atraso": 0}   the body as given

A request that fails a check is answered 400 and takes no entry; once the
queue is used up the answer is 500.

  stub_sefaz.py PORTFILE CERT KEY CA RECEIVEDDIR QUEUEFILE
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
WSDL = "http://www.portalfiscal.inf.br/nfe/wsdl/"
NFE = "http://www.portalfiscal.inf.br/nfe"
DSIG = "http://www.w3.org/2000/09/xmldsig#"

# The operation of each service's 4.00 contract.
OPERACOES = {
    "NFeAutorizacao4": "nfeAutorizacaoLote",
    "NFeRetAutorizacao4": "nfeRetAutorizacaoLote",
    "NFeConsultaProtocolo4": "nfeConsultaNF",
    "NFeRecepcaoEvento4": "nfeRecepcaoEvento",
    "NFeInutilizacao4": "nfeInutilizacaoNF",
    "NFeStatusServico4": "nfeStatusServicoNF",
}

# The signed elements, referenced by their Id.
ASSINADOS = ("infNFe", "infEvento", "infInut")


class Falha(Exception):
    pass


def local(tag):
    return tag.rsplit("}", 1)[-1]


def verifica_assinaturas(documento, ca):
    """Runs xmlsec1 on each ds:Signature of the request document."""
    raiz = ET.fromstring(documento)
    n = sum(1 for e in raiz.iter("{%s}Signature" % DSIG))
    if n == 0:
        return
    with tempfile.NamedTemporaryFile(suffix=".xml", delete=False) as f:
        f.write(documento)
        arquivo = f.name
    try:
        for i in range(1, n + 1):
            comando = ["xmlsec1", "--verify"]
            for nome in ASSINADOS:
                comando += ["--id-attr:Id", "%s:%s" % (NFE, nome)]
            comando += ["--trusted-pem", ca]
            if n > 1:
                comando += ["--node-xpath",
                            "(//*[local-name()='Signature' and namespace-uri()='%s'])[%d]" % (DSIG, i)]
            comando.append(arquivo)
            p = subprocess.run(comando, capture_output=True, text=True)
            if p.returncode != 0:
                raise Falha("assinatura %d recusada pelo xmlsec1: %s" % (i, p.stderr.strip()[-400:]))
    finally:
        os.unlink(arquivo)


def documento_do_pedido(corpo):
    """The bytes inside nfeDadosMsg, as they came."""
    inicio = re.search(rb"<(?:[A-Za-z_][\w.-]*:)?nfeDadosMsg\b[^>]*>", corpo)
    fim = re.search(rb"</(?:[A-Za-z_][\w.-]*:)?nfeDadosMsg\s*>", corpo)
    if not inicio or not fim or fim.start() < inicio.end():
        raise Falha("sem nfeDadosMsg")
    return corpo[inicio.end():fim.start()]


def confere(servico, tipo, corpo, ca):
    """Checks a request; answers (operation, document bytes) or raises Falha."""
    if not servico:
        raise Falha("caminho fora de /ws/<Servico>")
    partes = [p.strip() for p in tipo.split(";")]
    if not partes or partes[0].lower() != "application/soap+xml":
        raise Falha("Content-Type não é application/soap+xml: %s" % tipo)
    acao = None
    for p in partes[1:]:
        if p.lower().startswith("action="):
            acao = p[len("action="):].strip('"')
    if not acao:
        raise Falha("Content-Type sem action")
    if not acao.startswith(WSDL) or "/" not in acao[len(WSDL):]:
        raise Falha("action fora de %s: %s" % (WSDL, acao))
    servicoacao, operacao = acao[len(WSDL):].split("/", 1)
    if servicoacao != servico:
        raise Falha("action do serviço %s num pedido para %s" % (servicoacao, servico))
    esperada = OPERACOES.get(servico)
    if esperada and operacao != esperada:
        raise Falha("operação %s, esperada %s" % (operacao, esperada))
    try:
        envelope = ET.fromstring(corpo)
    except ET.ParseError as e:
        raise Falha("envelope mal formado: %s" % e)
    if envelope.tag != "{%s}Envelope" % SOAP12:
        raise Falha("raiz %s não é o Envelope SOAP 1.2" % envelope.tag)
    if any(local(e.tag) == "Header" for e in envelope):
        raise Falha("envelope com Header")
    body = envelope.find("{%s}Body" % SOAP12)
    if body is None:
        raise Falha("envelope sem Body")
    dados = body.find("{%s%s}nfeDadosMsg" % (WSDL, servico))
    if dados is None:
        raise Falha("Body sem nfeDadosMsg de %s%s" % (WSDL, servico))
    filhos = list(dados)
    if len(filhos) != 1:
        raise Falha("nfeDadosMsg com %d elementos" % len(filhos))
    pedido = filhos[0]
    if not pedido.tag.startswith("{%s}" % NFE):
        raise Falha("pedido %s fora do namespace %s" % (pedido.tag, NFE))
    versao = "1.00" if local(pedido.tag) == "envEvento" else "4.00"
    if pedido.get("versao") != versao:
        raise Falha("versao %r, esperada %s" % (pedido.get("versao"), versao))
    documento = documento_do_pedido(corpo)
    try:
        verifica_assinaturas(documento, ca)
    except ET.ParseError as e:
        raise Falha("pedido mal formado fora do envelope: %s" % e)
    return operacao, documento


class Estado:
    def __init__(self, ca, pasta, fila):
        self.ca = ca
        self.pasta = pasta
        self.fila = fila
        self.trava = threading.Lock()
        self.recebidos = 0
        self.respondidos = 0

    def guarda(self, servico, documento, registro):
        with self.trava:
            self.recebidos += 1
            n = self.recebidos
        nome = "%03d-%s" % (n, re.sub(r"[^\w]", "_", servico or "desconhecido"))
        with open(os.path.join(self.pasta, nome + ".xml"), "wb") as f:
            f.write(documento)
        # The record is written last, under a temporary name: a reader that
        # sees it sees the document as well.
        caminho = os.path.join(self.pasta, nome + ".json")
        with open(caminho + ".tmp", "w", encoding="utf-8") as f:
            json.dump(registro, f, ensure_ascii=False)
        os.replace(caminho + ".tmp", caminho)

    def proxima(self, servico):
        """The next scripted entry, or None; raises Falha on a service mismatch."""
        with self.trava:
            try:
                with open(self.fila, encoding="utf-8") as f:
                    entradas = json.load(f)
            except FileNotFoundError:
                entradas = []
            if self.respondidos >= len(entradas):
                return None
            entrada = entradas[self.respondidos]
            esperado = entrada.get("servico")
            if "documento" in entrada and esperado and esperado != servico:
                raise Falha("pedido para %s, resposta preparada para %s" % (servico, esperado))
            self.respondidos += 1
            return entrada


def envelope_de(servico, documento):
    return ('<?xml version="1.0" encoding="utf-8"?>'
            '<soap12:Envelope xmlns:soap12="%s" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
            'xmlns:xsd="http://www.w3.org/2001/XMLSchema"><soap12:Body>'
            '<nfeResultMsg xmlns="%s%s">%s</nfeResultMsg></soap12:Body></soap12:Envelope>'
            % (SOAP12, WSDL, servico, documento)).encode("utf-8")


class Atendente(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def responde(self, http, corpo, tipo="application/soap+xml; charset=utf-8"):
        self.send_response(http)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(corpo)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(corpo)
        self.close_connection = True

    def do_POST(self):
        estado = self.server.estado
        m = re.fullmatch(r"/ws/([A-Za-z0-9]+)", self.path)
        servico = m.group(1) if m else ""
        tamanho = int(self.headers.get("Content-Length") or 0)
        corpo = self.rfile.read(tamanho)
        tipo = self.headers.get("Content-Type", "")
        registro = {"servico": servico, "acao": tipo, "ok": True, "motivo": ""}
        documento = corpo
        entrada = None
        try:
            operacao, documento = confere(servico, tipo, corpo, estado.ca)
            registro["operacao"] = operacao
            entrada = estado.proxima(servico)
        except Falha as e:
            registro["ok"] = False
            registro["motivo"] = str(e)
        estado.guarda(servico, documento, registro)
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
                self.responde(http, entrada["bruto"].encode("utf-8"))
            else:
                self.responde(http, envelope_de(entrada.get("servico") or servico, entrada.get("documento", "")))
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass


class Servidor(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, contexto, estado):
        super().__init__(("127.0.0.1", 0), Atendente)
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

#!/usr/bin/python3
"""A loopback stand-in for a city's service-invoice web service, for tests.

HTTPS on 127.0.0.1 that demands a client certificate signed by the CA
given. Every POST to /nfse/<Operacao> is checked (SOAP 1.2 with the action
in the Content-Type, or SOAP 1.1 with the SOAPAction header, each with its
own envelope; the request document the operation takes; its XML
signatures through xmlsec1), kept as NNN-<Operacao>.xml (the request
document) and NNN-<Operacao>.json (the checks), and answered from the
scripted queue of stub_comum.py; an entry with a document,
{"operacao": "RecepcionarLoteRps", "http": 200, "documento": "<...>",
"atraso": 0}, has it inside the Body of an envelope of the request's
version.

  stub_nfse.py PORTFILE CERT KEY CA RECEIVEDDIR QUEUEFILE
"""

import sys
import xml.etree.ElementTree as ET

from stub_comum import Atendente, Estado, Falha, conteudo_de, executa, local, verifica_assinaturas

SOAP12 = "http://www.w3.org/2003/05/soap-envelope"
SOAP11 = "http://schemas.xmlsoap.org/soap/envelope/"
ACAO = "http://www.abrasf.org.br/nfse/"

# The request document of each operation, and the elements signed in it
# (namespace, local name) referenced by their Id.
PEDIDOS = {
    "RecepcionarLoteRps": ("EnviarLoteRpsEnvio", 2),
    "ConsultarLoteRps": ("ConsultarLoteRpsEnvio", 0),
    "CancelarNfse": ("CancelarNfseEnvio", 1),
}
ASSINADOS = ("InfRps", "LoteRps", "Lote", "RPS", "InfPedidoCancelamento")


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
    documento = conteudo_de(corpo, "Body")
    try:
        n = verifica_assinaturas(documento, ca, ASSINADOS)
    except ET.ParseError as e:
        raise Falha("pedido mal formado fora do envelope: %s" % e)
    if n != assinaturas:
        raise Falha("%d assinaturas, esperadas %d" % (n, assinaturas))
    return versao, documento


def envelope_de(versao, documento):
    return ('<?xml version="1.0" encoding="utf-8"?><s:Envelope xmlns:s="%s"><s:Body>%s</s:Body></s:Envelope>'
            % (versao, documento)).encode("utf-8")


class AtendenteNfse(Atendente):
    def do_POST(self):
        estado = self.server.estado
        operacao = self.destino(r"/nfse/([A-Za-z0-9]+)")
        corpo = self.corpo()
        registro = {"operacao": operacao, "tipo": self.headers.get("Content-Type", ""),
                    "soapaction": self.headers.get("SOAPAction"), "ok": True, "motivo": ""}
        documento = corpo
        entrada = None
        versao = SOAP12
        try:
            versao, documento = confere(operacao, self.headers, corpo, estado.ca)
            registro["versao"] = "1.1" if versao == SOAP11 else "1.2"
            entrada = estado.proxima_para("operacao", operacao)
        except Falha as e:
            registro["ok"] = False
            registro["motivo"] = str(e)
        estado.guarda(registro, documento, operacao or "desconhecida")
        tipo = "text/xml; charset=utf-8" if versao == SOAP11 else "application/soap+xml; charset=utf-8"
        self.responde_da_fila(registro, entrada, tipo, lambda e: envelope_de(versao, e.get("documento", "")))


def main():
    return executa(__doc__, AtendenteNfse, Estado)


if __name__ == "__main__":
    sys.exit(main())

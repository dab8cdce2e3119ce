#!/usr/bin/python3
"""A loopback stand-in for the authorities' NF-e 4.00 web services, for tests.

HTTPS on 127.0.0.1 that demands a client certificate signed by the CA
given. Every POST to /ws/<Servico> is checked (content type and SOAP
action, SOAP 1.2 envelope, nfeDadosMsg of the service, the request's
version and, when it carries one, its XML signature through xmlsec1), kept
as NNN-<Servico>.xml (the request document as it came) and NNN-<Servico>.json
(the checks), and answered from the scripted queue of stub_comum.py; an
entry with a document, {"servico": "NFeAutorizacao4", "http": 200,
"documento": "<retEnviNFe...>", "atraso": 0}, has it inside nfeResultMsg
of the service.

  stub_sefaz.py PORTFILE CERT KEY CA RECEIVEDDIR QUEUEFILE
"""

import sys
import xml.etree.ElementTree as ET

from stub_comum import Atendente, Estado, Falha, conteudo_de, executa, local, verifica_assinaturas

SOAP12 = "http://www.w3.org/2003/05/soap-envelope"
WSDL = "http://www.portalfiscal.inf.br/nfe/wsdl/"
NFE = "http://www.portalfiscal.inf.br/nfe"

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
    documento = conteudo_de(corpo, "nfeDadosMsg")
    try:
        verifica_assinaturas(documento, ca, ASSINADOS, NFE)
    except ET.ParseError as e:
        raise Falha("pedido mal formado fora do envelope: %s" % e)
    return operacao, documento


def envelope_de(servico, documento):
    return ('<?xml version="1.0" encoding="utf-8"?>'
            '<soap12:Envelope xmlns:soap12="%s" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
            'xmlns:xsd="http://www.w3.org/2001/XMLSchema"><soap12:Body>'
            '<nfeResultMsg xmlns="%s%s">%s</nfeResultMsg></soap12:Body></soap12:Envelope>'
            % (SOAP12, WSDL, servico, documento)).encode("utf-8")


class AtendenteSefaz(Atendente):
    def do_POST(self):
        estado = self.server.estado
        servico = self.destino(r"/ws/([A-Za-z0-9]+)")
        corpo = self.corpo()
        tipo = self.headers.get("Content-Type", "")
        registro = {"servico": servico, "acao": tipo, "ok": True, "motivo": ""}
        documento = corpo
        entrada = None
        try:
            operacao, documento = confere(servico, tipo, corpo, estado.ca)
            registro["operacao"] = operacao
            entrada = estado.proxima_para("servico", servico)
        except Falha as e:
            registro["ok"] = False
            registro["motivo"] = str(e)
        estado.guarda(registro, documento, servico or "desconhecido")
        self.responde_da_fila(registro, entrada, "application/soap+xml; charset=utf-8",
                              lambda e: envelope_de(e.get("servico") or servico, e.get("documento", "")))


def main():
    return executa(__doc__, AtendenteSefaz, Estado)


if __name__ == "__main__":
    sys.exit(main())

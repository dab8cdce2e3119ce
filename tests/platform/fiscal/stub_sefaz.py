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

Given AUTHORITY (a JSON object: {"hoje": "2027-04-06", "fimassincrona":
{"1": "2027-04-05", "2": "2027-02-01"}}), the stub is the authority itself
for the authorisation, its receipt and the situation by key: it keeps the
notes it authorised (key, number, digest of the signed content, protocol)
and answers as the authority's rules say. A batch with indSinc 0 from the
environment's end of the asynchronous road on is refused whole (129); a
note alone with indSinc 1 gets its protNFe in the answer; a key it holds
gets 204, a number it holds under another key 539, else the note is
authorised (100). The situation by key answers 100 with the protocol kept,
or 217. The queue then holds only faults, each taken by the next request
of its service: {"servico": "NFeAutorizacao4", "perde": true} processes the
request and closes the connection without an answer; "atraso": N answers
after N seconds (the client has given up by then).

  stub_sefaz.py PORTFILE CERT KEY CA RECEIVEDDIR QUEUEFILE [AUTHORITY]
"""

import itertools
import json
import sys
import threading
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
DSIG = "http://www.w3.org/2000/09/xmldsig#"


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


def n(nome):
    return "{%s}%s" % (NFE, nome)


def texto(e, caminho):
    for nome in caminho.split("/"):
        e = e.find(n(nome)) if e is not None else None
    return (e.text or "").strip() if e is not None else ""


class Autoridade:
    """The authority's side of the authorisation: what it holds and how it
    answers; trava guards what it holds."""

    def __init__(self, ajustes):
        self.hoje = ajustes["hoje"]
        self.fim = ajustes.get("fimassincrona", {})
        self.trava = threading.Lock()
        self.notas = {}    # key -> (digest, protNFe markup)
        self.numeros = {}  # (CNPJ, model, series, number) -> key
        self.recibos = {}  # receipt -> [protNFe markup]
        self.contador = itertools.count(1)

    def carimbo(self):
        return self.hoje + "T10:00:00-03:00"

    def protocolo(self, tpamb, chave, digest, cstat, motivo, nprot=""):
        return ('<protNFe versao="4.00"><infProt><tpAmb>%s</tpAmb><verAplic>STUB</verAplic><chNFe>%s</chNFe>'
                "<dhRecbto>%s</dhRecbto>%s<digVal>%s</digVal><cStat>%d</cStat><xMotivo>%s</xMotivo></infProt>"
                "</protNFe>" % (tpamb, chave, self.carimbo(), "<nProt>%s</nProt>" % nprot if nprot else "", digest,
                                cstat, motivo))

    def nota(self, nfe):
        """One note received: its protNFe."""
        inf = nfe.find(n("infNFe"))
        chave = inf.get("Id", "")[3:]
        tpamb = texto(inf, "ide/tpAmb")
        digest = ""
        for d in nfe.iter("{%s}DigestValue" % DSIG):
            digest = (d.text or "").strip()
        numero = (texto(inf, "emit/CNPJ"), texto(inf, "ide/mod"), texto(inf, "ide/serie"), texto(inf, "ide/nNF"))
        with self.trava:
            if chave in self.notas:
                return self.protocolo(tpamb, chave, digest, 204, "Rejeição: Duplicidade de NF-e")
            if numero in self.numeros:
                return self.protocolo(tpamb, chave, digest, 539,
                                      "Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso [chNFe:%s]"
                                      % self.numeros[numero])
            nprot = "1%s%013d" % (tpamb, next(self.contador))
            prot = self.protocolo(tpamb, chave, digest, 100, "Autorizado o uso da NF-e", nprot)
            self.notas[chave] = (digest, prot)
            self.numeros[numero] = chave
            return prot

    def responde(self, servico, documento):
        """The reply document to a request that passed the checks."""
        pedido = ET.fromstring(documento)
        tpamb = texto(pedido, "tpAmb") or "2"
        if servico == "NFeAutorizacao4":
            notas = pedido.findall(n("NFe"))
            tpamb = texto(notas[0], "infNFe/ide/tpAmb") if notas else tpamb
            cabeca = '<retEnviNFe xmlns="%s" versao="4.00"><tpAmb>%s</tpAmb><verAplic>STUB</verAplic>' % (NFE, tpamb)
            sincrona = texto(pedido, "indSinc") == "1"
            fim = self.fim.get(tpamb)
            if not sincrona and fim and self.hoje >= fim:
                return (cabeca + "<cStat>129</cStat><xMotivo>Rejeição: A autorização deve ser solicitada de forma "
                        "síncrona</xMotivo><cUF>35</cUF><dhRecbto>%s</dhRecbto></retEnviNFe>" % self.carimbo())
            if sincrona and len(notas) != 1:
                return (cabeca + "<cStat>452</cStat><xMotivo>Rejeição: Solicitada resposta síncrona para Lote com mais "
                        "de uma NF-e</xMotivo><cUF>35</cUF></retEnviNFe>")
            prots = [self.nota(nfe) for nfe in notas]
            if sincrona:
                return (cabeca + "<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>"
                        "<dhRecbto>%s</dhRecbto>%s</retEnviNFe>" % (self.carimbo(), prots[0]))
            with self.trava:
                recibo = "35%013d" % next(self.contador)
                self.recibos[recibo] = prots
            return (cabeca + "<cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo><cUF>35</cUF>"
                    "<dhRecbto>%s</dhRecbto><infRec><nRec>%s</nRec><tMed>1</tMed></infRec></retEnviNFe>"
                    % (self.carimbo(), recibo))
        if servico == "NFeRetAutorizacao4":
            recibo = texto(pedido, "nRec")
            cabeca = ('<retConsReciNFe xmlns="%s" versao="4.00"><tpAmb>%s</tpAmb><verAplic>STUB</verAplic>'
                      "<nRec>%s</nRec>" % (NFE, tpamb, recibo))
            with self.trava:
                prots = self.recibos.get(recibo)
            if prots is None:
                return cabeca + "<cStat>106</cStat><xMotivo>Lote não localizado</xMotivo><cUF>35</cUF></retConsReciNFe>"
            return (cabeca + "<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>"
                    "<dhRecbto>%s</dhRecbto>%s</retConsReciNFe>" % (self.carimbo(), "".join(prots)))
        if servico == "NFeConsultaProtocolo4":
            chave = texto(pedido, "chNFe")
            cabeca = '<retConsSitNFe xmlns="%s" versao="4.00"><tpAmb>%s</tpAmb><verAplic>STUB</verAplic>' % (NFE, tpamb)
            with self.trava:
                guardada = self.notas.get(chave)
            if guardada is None:
                return (cabeca + "<cStat>217</cStat><xMotivo>Rejeição: NF-e não consta na base de dados da SEFAZ"
                        "</xMotivo><cUF>35</cUF><dhRecbto>%s</dhRecbto><chNFe>%s</chNFe></retConsSitNFe>"
                        % (self.carimbo(), chave))
            return (cabeca + "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo><cUF>35</cUF>"
                    "<dhRecbto>%s</dhRecbto><chNFe>%s</chNFe>%s</retConsSitNFe>" % (self.carimbo(), chave, guardada[1]))
        return None


class EstadoSefaz(Estado):
    def __init__(self, ca, pasta, fila, autoridade=None):
        super().__init__(ca, pasta, fila)
        self.autoridade = Autoridade(json.loads(autoridade)) if autoridade else None
        self.faltas = set()  # the fault entries taken

    def falta_para(self, servico):
        """The next fault scripted for the service, or None."""
        with self.trava:
            for i, e in enumerate(self.entradas()):
                if i not in self.faltas and e.get("servico") == servico:
                    self.faltas.add(i)
                    return e
        return None


class AtendenteSefaz(Atendente):
    def do_POST(self):
        estado = self.server.estado
        servico = self.destino(r"/ws/([A-Za-z0-9]+)")
        corpo = self.corpo()
        tipo = self.headers.get("Content-Type", "")
        registro = {"servico": servico, "acao": tipo, "ok": True, "motivo": ""}
        documento = corpo
        entrada = None
        resposta = None
        try:
            operacao, documento = confere(servico, tipo, corpo, estado.ca)
            registro["operacao"] = operacao
            if estado.autoridade is not None:
                resposta = estado.autoridade.responde(servico, documento)
            if resposta is None:
                entrada = estado.proxima_para("servico", servico)
            else:
                entrada = estado.falta_para(servico) or {}
                registro["perdida"] = bool(entrada.get("perde"))
        except Falha as e:
            registro["ok"] = False
            registro["motivo"] = str(e)
        estado.guarda(registro, documento, servico or "desconhecido")
        if resposta is not None and registro["ok"]:
            if entrada.get("perde"):
                # Processed, and the answer never leaves.
                self.close_connection = True
                return
            entrada = dict(entrada, documento=resposta)
        self.responde_da_fila(registro, entrada, "application/soap+xml; charset=utf-8",
                              lambda e: envelope_de(e.get("servico") or servico, e.get("documento", "")))


def main():
    return executa(__doc__, AtendenteSefaz, EstadoSefaz, opcionais=1)


if __name__ == "__main__":
    sys.exit(main())

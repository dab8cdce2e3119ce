#!/usr/bin/python3
"""A loopback stand-in for the national NFS-e API (Sefin Nacional), for tests.

HTTPS on 127.0.0.1 that demands a client certificate signed by the CA
given. It speaks the API's JSON:

  POST /nfse                   {"dpsXmlGZipB64": ...}: the DPS is checked
                               (its ds:Signature through xmlsec1, and the
                               schema through xmllint when a schema is
                               given) and, by the scripted queue, an NFS-e
                               is made (201, chaveAcesso, nfseXmlGZipB64),
                               refused (400, erros with Codigo/Descricao),
                               or made with the answer lost (the connection
                               closed without a reply). A DPS whose Id
                               already made an NFS-e is refused (E0014).
                               The NFS-e is signed with the server's key.
  GET  /dps/{id}               200 with chaveAcesso, or 404; the connection
                               closed without a reply while falhas-dps.txt
                               (beside the requests) counts more than 0
  GET  /nfse/{chave}           200 with nfseXmlGZipB64, or 404
  POST /nfse/{chave}/eventos   {"pedidoRegistroEventoXmlGZipB64": ...}:
                               checked as the DPS is; 201 with the signed
                               eventoXmlGZipB64, the NFS-e cancelled; the
                               defect named in defeito-evento.txt, once

Every request is kept as NNN.json (method, path, ok, reason) and NNN.xml
(the document it carried, decompressed). The made NFS-e are listed in
emitidas.json ({id of the DPS: key}). The queue is a JSON list in a file
the test rewrites, read on each POST /nfse; once used up, each DPS makes
its NFS-e. Each entry:

  {"acao": "emite"} | {"acao": "recusa", "codigo": "E0312", "descricao": "..."} | {"acao": "perde"}

A "recusa" may carry "forma": its list as "erros" (the default), as "erro"
holding a list ("erro-lista") or as "erro" holding one object ("erro-objeto").

An "emite" may carry "defeito": the NFS-e is made as always, but the answer
carries another DPS's NFS-e ("outradps"), a key of letters ("letras"), of
49 digits ("curta") or with a wrong check digit ("dv"), no signature
("semassinatura"), a signature the NFS-e no longer matches
("assinaturaerrada") or a valid signature by a self-signed key
("autoassinada"); or one field spoilt alone, the rest as made and the NFS-e
signed again by the issuer: the DPS's Id's registration ("iddps-inscricao"),
the DPS's number ("ndps") or series ("serie"), the key's municipality
("chave-municipio") or registration ("chave-inscricao", the check digit
made again), the NFS-e's number ("nnfse") or its Id ("idnfse", another
well-formed key). An event's defect: "outrachave" or "semassinatura".
The look-ups answer once with a defect written in defeito-consulta.txt (GET
/nfse: any of the above, or "trocada", another key's NFS-e) or in
defeito-dps.txt (GET /dps: "trocada", another DPS's key).

  stub_nfse_nacional.py PORTFILE CERT KEY CA DIR QUEUEFILE [DPS_XSD [EVENT_XSD]]
"""

import base64
import datetime
import gzip
import json
import os
import re
import ssl
import subprocess
import sys
import xml.etree.ElementTree as ET

from stub_comum import Atendente, Estado, Falha, em_arquivo, executa, xmlsec1

NS = "http://www.sped.fazenda.gov.br/nfse"
BASE = "/SefinNacional"


def confere_documento(documento, ca, xsd, assinado):
    with em_arquivo(documento) as arquivo:
        if xsd:
            p = subprocess.run(["xmllint", "--noout", "--nonet", "--schema", xsd, arquivo], capture_output=True, text=True)
            if p.returncode != 0:
                raise Falha("fora do esquema: %s" % p.stderr.strip()[-600:])
        if assinado:
            queixa = xmlsec1(arquivo, ca, ["%s:infDPS" % NS, "%s:infPedReg" % NS])
            if queixa is not None:
                raise Falha("assinatura recusada pelo xmlsec1: %s" % queixa)


ASSINATURA = ('<Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo>'
              '<CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/>'
              '<SignatureMethod Algorithm="http://www.w3.org/2000/09/xmldsig#rsa-sha1"/>'
              '<Reference URI="#%s"><Transforms>'
              '<Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/>'
              '<Transform Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/></Transforms>'
              '<DigestMethod Algorithm="http://www.w3.org/2000/09/xmldsig#sha1"/><DigestValue/></Reference>'
              '</SignedInfo><SignatureValue/><KeyInfo><X509Data><X509Certificate/></X509Data></KeyInfo></Signature>')


def assina(xml, raiz, elemento, ident, chave=None):
    """The document signed as the issuer signs: the Signature after the
    element (the root's child) whose Id is ident, with the server's key
    (or the key and certificate given)."""
    fecho = ("</%s>" % raiz).encode("ascii")
    xml = xml[:xml.rindex(fecho)] + (ASSINATURA % ident).encode("ascii") + fecho
    chave = chave or (sys.argv[3], sys.argv[2])
    with em_arquivo(xml) as arquivo:
        p = subprocess.run(["xmlsec1", "--sign", "--privkey-pem", "%s,%s" % chave,
                            "--id-attr:Id", "%s:%s" % (NS, elemento),
                            "--node-xpath", "/*/*[local-name()='Signature']", "--output", arquivo + ".out", arquivo],
                           capture_output=True)
        if p.returncode != 0:
            raise Falha("xmlsec1 --sign: %s" % p.stderr.decode("utf-8", "replace")[-400:])
        with open(arquivo + ".out", "rb") as f:
            assinado = f.read()
        os.unlink(arquivo + ".out")
    return re.sub(rb"^<\?xml[^>]*\?>\s*", b"", assinado)


def comdv(corpo):
    """The access key of its first 49 characters: the check digit added."""
    soma = sum((ord(c) - ord("0")) * (2 + i % 8) for i, c in enumerate(reversed(corpo)))
    dv = 11 - soma % 11
    return corpo + str(0 if dv >= 10 else dv)


def troca(padrao, xml, novo):
    """The first match of padrao (bytes, one group kept before the value)
    in xml with its value replaced by novo(value)."""
    return re.sub(padrao, lambda m: m.group(1) + novo(m.group(2)) + m.group(3), xml, count=1)


def defeituosa(chave, xml, defeito):
    """The answer's key and NFS-e with the defect asked for."""
    if defeito == "iddps-inscricao":
        # The Id's registration alone: DPS + municipality (7) + kind (1), then 14.
        outra = troca(rb'(<infDPS Id="DPS\d{8})([0-9A-Z]{14})(\d{20}")', xml, lambda v: b"99999999000191")
        return chave, desassina(outra, chave)
    if defeito == "ndps":
        return chave, desassina(troca(rb'(<nDPS>)(\d+)(</nDPS>)', xml, lambda v: str(int(v) + 1000).encode()), chave)
    if defeito == "serie":
        return chave, desassina(troca(rb'(<serie>)(\d+)(</serie>)', xml, lambda v: str(int(v) + 7).encode()), chave)
    if defeito in ("chave-municipio", "chave-inscricao", "idnfse"):
        if defeito == "chave-municipio":
            nova = comdv("3550308" + chave[7:49])
        elif defeito == "chave-inscricao":
            nova = comdv(chave[:9] + "99999999000191" + chave[23:49])
        else:
            nova = comdv(chave[:36] + "2702" + chave[40:49])
        texto = xml.replace(("NFS" + chave).encode("ascii"), ("NFS" + nova).encode("ascii"))
        return (chave if defeito == "idnfse" else nova), desassina(texto, nova)
    if defeito == "nnfse":
        return chave, desassina(troca(rb'(<nNFSe>)(\d+)(</nNFSe>)', xml, lambda v: str(int(v) + 1).encode()), chave)
    if defeito == "autoassinada":
        pasta = os.path.dirname(sys.argv[4])
        semassinatura = re.sub(rb'<Signature xmlns="http://www.w3.org/2000/09/xmldsig#">(?:(?!<Signature[ >]).)*?</Signature></NFSe>',
                               b"</NFSe>", xml, flags=re.S)
        return chave, assina(semassinatura, "NFSe", "infNFSe", "NFS" + chave,
                             (os.path.join(pasta, "outraca.key"), os.path.join(pasta, "outraca.pem")))
    if defeito == "outradps":
        texto = xml.decode("utf-8")
        outra = re.sub(r'(<nDPS>)(\d+)(</nDPS>)', lambda m: m.group(1) + str(int(m.group(2)) + 1000) + m.group(3), texto)
        outra = re.sub(r'(<infDPS Id="DPS\d{27})(\d{15})"', lambda m: '%s%015d"' % (m.group(1), int(m.group(2)) + 1000), outra)
        return chave, desassina(outra.encode("utf-8"), chave)
    if defeito in ("letras", "curta", "dv"):
        nova = {"letras": "ABCDEFGHIJ" * 5, "curta": chave[:49],
                "dv": chave[:49] + str((int(chave[49]) + 1) % 10)}[defeito]
        return nova, desassina(xml.replace(("NFS" + chave).encode("ascii"), ("NFS" + nova).encode("ascii")), nova)
    if defeito == "semassinatura":
        return chave, re.sub(rb'<Signature xmlns="http://www.w3.org/2000/09/xmldsig#">(?:(?!<Signature[ >]).)*?</Signature></NFSe>',
                             b"</NFSe>", xml, flags=re.S)
    if defeito == "assinaturaerrada":
        return chave, xml.replace(b"<xLocEmi>Municipio</xLocEmi>", b"<xLocEmi>Outro</xLocEmi>", 1)
    return chave, xml


def outra_nfse(chave, xml):
    """Another NFS-e, of the next number and another DPS, signed by the issuer."""
    numero = int(chave[23:36]) + 1
    nova = comdv(chave[:23] + "%013d" % numero + chave[36:49])
    _, outra = defeituosa(chave, xml, "outradps")
    outra = outra.replace(("NFS" + chave).encode("ascii"), ("NFS" + nova).encode("ascii"))
    outra = troca(rb'(<nNFSe>)(\d+)(</nNFSe>)', outra, lambda v: str(numero).encode())
    return nova, desassina(outra, nova)


def desassina(xml, chave):
    """The NFS-e signed again, its Id now that of the key given."""
    semassinatura = re.sub(rb'<Signature xmlns="http://www.w3.org/2000/09/xmldsig#">(?:(?!<Signature[ >]).)*?</Signature></NFSe>',
                           b"</NFSe>", xml, flags=re.S)
    return assina(semassinatura, "NFSe", "infNFSe", "NFS" + chave)


def agora():
    """The processing moment, now: within the issuer's certificate's validity."""
    fuso = datetime.timezone(datetime.timedelta(hours=-3))
    return datetime.datetime.now(fuso).strftime("%Y-%m-%dT%H:%M:%S-03:00")


def comprime(xml):
    return base64.b64encode(gzip.compress(xml)).decode("ascii")


def descomprime(texto):
    try:
        return gzip.decompress(base64.b64decode(texto, validate=True))
    except Exception as e:
        raise Falha("conteúdo não é gzip em base64: %s" % e)


class EstadoNacional(Estado):
    def __init__(self, ca, pasta, fila, xsd="", xsdevento=""):
        super().__init__(ca, pasta, fila)
        self.xsd, self.xsdevento = xsd, xsdevento
        self.porid = {}     # id of the DPS -> key
        self.porchave = {}  # key -> NFS-e XML
        self.numero = 0

    def consome(self, nome):
        """What the file of that name beside the requests says, once: a count
        taken down by one (True while it was above 0) or a word (then the
        file is gone); None or False when there is nothing."""
        caminho = os.path.join(self.pasta, nome)
        with self.trava:
            try:
                with open(caminho, encoding="utf-8") as f:
                    texto = f.read().strip()
            except FileNotFoundError:
                return None
            if texto.isdigit():
                if int(texto) <= 0:
                    return False
                with open(caminho, "w", encoding="utf-8") as f:
                    f.write(str(int(texto) - 1))
                return True
            os.unlink(caminho)
            return texto

    def proxima_acao(self):
        """What the next POST /nfse does (under the lock): the queue's next
        entry, or emite once it is used up."""
        entradas = self.entradas()
        if self.respondidos >= len(entradas):
            return {"acao": "emite"}
        self.respondidos += 1
        return entradas[self.respondidos - 1]

    def emite(self, dps):
        """Makes the NFS-e of the DPS (under the lock); answers (key, xml)."""
        raiz = ET.fromstring(dps)
        inf = raiz.find("{%s}infDPS" % NS)
        iddps = inf.get("Id")
        self.numero += 1
        mun = inf.findtext("{%s}cLocEmi" % NS)
        cnpj = inf.findtext("{%s}prest/{%s}CNPJ" % (NS, NS))
        corpo = "%s1%s%s%013d2701%09d" % (mun, "2", cnpj, self.numero, self.numero)
        soma = sum(int(c) * (2 + i % 8) for i, c in enumerate(reversed(corpo)))
        dv = 11 - soma % 11
        chave = corpo + str(0 if dv >= 10 else dv)
        dpstexto = dps.decode("utf-8")
        dpstexto = re.sub(r"^<\?xml[^>]*\?>", "", dpstexto)
        xml = ('<NFSe xmlns="%s" versao="1.01"><infNFSe Id="NFS%s"><xLocEmi>Municipio</xLocEmi>'
               '<xLocPrestacao>Municipio</xLocPrestacao><nNFSe>%d</nNFSe><xTribNac>Servico</xTribNac>'
               '<verAplic>Peer</verAplic><ambGer>2</ambGer><tpEmis>1</tpEmis><cStat>100</cStat>'
               '<dhProc>%s</dhProc><nDFSe>%d</nDFSe>%s</infNFSe></NFSe>'
               % (NS, chave, self.numero, agora(), self.numero, dpstexto)).encode("utf-8")
        xml = assina(xml, "NFSe", "infNFSe", "NFS" + chave)
        self.porid[iddps] = chave
        self.porchave[chave] = xml
        caminho = os.path.join(self.pasta, "emitidas.json")
        with open(caminho + ".tmp", "w", encoding="utf-8") as f:
            json.dump(self.porid, f)
        os.replace(caminho + ".tmp", caminho)
        return chave, xml


class AtendenteNacional(Atendente):
    def responde(self, http, objeto):
        self.envia(http, json.dumps(objeto).encode("utf-8"), "application/json; charset=utf-8")

    def rota(self):
        """The path under the API's base /SefinNacional; None outside it."""
        return self.path[len(BASE):] if self.path.startswith(BASE + "/") else None

    def base(self, extra=None):
        r = {"tipoAmbiente": 2, "versaoAplicativo": "peer", "dataHoraProcessamento": "2027-01-03T10:00:05-03:00"}
        r.update(extra or {})
        return r

    def do_GET(self):
        estado = self.server.estado
        caminho = self.rota() or self.path
        registro = {"metodo": "GET", "caminho": caminho, "ok": self.rota() is not None, "motivo": ""}
        estado.guarda(registro, b"")
        m = re.fullmatch(r"/dps/([A-Za-z0-9]+)", self.rota() or "")
        if m and estado.consome("falhas-dps.txt"):
            self.close_connection = True
            return  # the look-up gets no answer
        if m:
            defeito = estado.consome("defeito-dps.txt")
            with estado.trava:
                chave = estado.porid.get(m.group(1))
                iddps = m.group(1)
                if chave and defeito == "trocada":
                    iddps, chave = next((i, k) for i, k in estado.porid.items() if i != m.group(1))
            if chave:
                return self.responde(200, self.base({"idDps": iddps, "chaveAcesso": chave}))
            return self.responde(404, self.base({"erro": {"codigo": "E404", "descricao": "DPS não encontrada"}}))
        m = re.fullmatch(r"/nfse/([0-9]{50})", self.rota() or "")
        if m:
            defeito = estado.consome("defeito-consulta.txt")
            with estado.trava:
                chave = m.group(1)
                xml = estado.porchave.get(chave)
                if not xml:
                    defeito = None
                if defeito == "trocada":
                    chave, xml = next(((k, x) for k, x in estado.porchave.items() if k != m.group(1)),
                                      outra_nfse(chave, xml))
                elif defeito:
                    chave, xml = defeituosa(chave, xml, defeito)
            if xml:
                return self.responde(200, self.base({"chaveAcesso": chave, "nfseXmlGZipB64": comprime(xml)}))
            return self.responde(404, self.base({"erro": {"codigo": "E404", "descricao": "NFS-e não encontrada"}}))
        self.responde(404, self.base({"erro": {"codigo": "E404", "descricao": "caminho desconhecido"}}))

    def do_POST(self):
        estado = self.server.estado
        corpo = self.corpo()
        caminho = self.rota() or self.path
        registro = {"metodo": "POST", "caminho": caminho, "ok": True, "motivo": "",
                    "tipo": self.headers.get("Content-Type", "")}
        documento = b""
        try:
            try:
                pedido = json.loads(corpo)
            except ValueError as e:
                raise Falha("corpo não é JSON: %s" % e)
            if not self.headers.get("Content-Type", "").startswith("application/json"):
                raise Falha("Content-Type %s" % self.headers.get("Content-Type"))
            if caminho == "/nfse" and self.rota() is not None:
                documento = descomprime(pedido.get("dpsXmlGZipB64", ""))
                confere_documento(documento, estado.ca, estado.xsd, True)
            else:
                m = re.fullmatch(r"/nfse/([0-9]{50})/eventos", self.rota() or "")
                if not m:
                    raise Falha("caminho desconhecido %s" % self.path)
                documento = descomprime(pedido.get("pedidoRegistroEventoXmlGZipB64", ""))
                confere_documento(documento, estado.ca, estado.xsdevento, True)
        except Falha as e:
            registro["ok"] = False
            registro["motivo"] = str(e)
        estado.guarda(registro, documento)
        try:
            if not registro["ok"]:
                return self.responde(400, self.base({"erros": [{"Codigo": "E9999", "Descricao": registro["motivo"]}]}))
            if caminho != "/nfse":
                chave = caminho.split("/")[2]
                with estado.trava:
                    conhecida = chave in estado.porchave
                if not conhecida:
                    return self.responde(400, self.base({"erro": {"codigo": "E0840", "descricao": "NFS-e inexistente"}}))
                defeito = estado.consome("defeito-evento.txt")
                pedido = documento.decode("utf-8")
                if defeito == "outrachave":
                    pedido = pedido.replace("<chNFSe>%s</chNFSe>" % chave, "<chNFSe>%s</chNFSe>" % ("9" * 50))
                evento = ('<evento xmlns="%s" versao="1.01"><infEvento Id="EVT%s101101001"><verAplic>Peer</verAplic>'
                          '<ambGer>2</ambGer><nSeqEvento>1</nSeqEvento>'
                          '<dhProc>%s</dhProc><nDFSe>1</nDFSe>%s</infEvento></evento>'
                          % (NS, chave, agora(), pedido)).encode("utf-8")
                if defeito != "semassinatura":
                    evento = assina(evento, "evento", "infEvento", "EVT%s101101001" % chave)
                return self.responde(201, self.base({"eventoXmlGZipB64": comprime(evento)}))
            iddps = ET.fromstring(documento).find("{%s}infDPS" % NS).get("Id")
            with estado.trava:
                if iddps in estado.porid:
                    resposta = (400, self.base({"idDPS": iddps, "erros": [
                        {"Codigo": "E0014", "Descricao": "Conjunto de Série e Número da DPS já existe"}]}))
                    entrada = None
                else:
                    entrada = estado.proxima_acao()
                    if entrada.get("acao") == "recusa":
                        # The list as "erros", or as "erro" holding a list or one object.
                        erro = {"Codigo": entrada.get("codigo", "E0001"), "Descricao": entrada.get("descricao", "")}
                        forma = entrada.get("forma", "erros")
                        lista = {"erros": {"erros": [erro]}, "erro-lista": {"erro": [erro]},
                                 "erro-objeto": {"erro": {"codigo": erro["Codigo"], "descricao": erro["Descricao"]}}}[forma]
                        resposta = (400, self.base(dict({"idDPS": iddps}, **lista)))
                    else:
                        chave, xml = estado.emite(documento)
                        chave, xml = defeituosa(chave, xml, entrada.get("defeito"))
                        resposta = (201, self.base({"idDps": iddps, "chaveAcesso": chave,
                                                    "nfseXmlGZipB64": comprime(xml)}))
            if entrada is not None and entrada.get("acao") == "perde":
                self.close_connection = True
                return  # the NFS-e was made; the answer never goes out
            self.responde(*resposta)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass


def main():
    return executa(__doc__, AtendenteNacional, EstadoNacional, 2)


if __name__ == "__main__":
    sys.exit(main())

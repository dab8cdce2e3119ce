#include "fiscal/schema.h"

#include "fiscal/note_print_record.h"
#include "fiscal/nfse/cancelamento_record.h"
#include "fiscal/note_company_record.h"
#include "fiscal/note_header_record.h"
#include "fiscal/service_list_record.h"
#include "fiscal/servicos_sefaz_record.h"
#include "fiscal/stock_writeoff_record.h"
#include "platform/db/schema.h"

namespace fiscal {

const QString NfseEmitida = QStringLiteral("[status] = TRUE AND [numeronfse] <> ''");

using db::ColumnType;

namespace {

// Columns 1 to 121 of every note header, in the order the loading and the
// cancellation address by position.
void cabecalho(db::TableBuilder t) {
  t.col(QStringLiteral("CODIGO PEDIDO"), ColumnType::Text, 20)
      .col(QStringLiteral("DATA EMISSAO"), ColumnType::DateTime)
      .col(QStringLiteral("VENDEDOR"), ColumnType::Text, 5)
      .col(QStringLiteral("NUMERO DA NOTA"), ColumnType::Text, 20)
      .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 10)
      .col(QStringLiteral("CPOF"), ColumnType::Text, 10)
      .col(QStringLiteral("NATUREZA"), ColumnType::Text, 100)
      .col(QStringLiteral("BASE CALCULO ICMS"), ColumnType::Money)
      .col(QStringLiteral("VALOR ICMS"), ColumnType::Money)
      .col(QStringLiteral("BASE CALCULO ICMS SUBST"), ColumnType::Money)
      .col(QStringLiteral("VALOR DO ICMS SUBST"), ColumnType::Money)
      .col(QStringLiteral("VALOR TOTAL DOS PRODUTOS"), ColumnType::Money)
      .col(QStringLiteral("VALOR DO ISS"), ColumnType::Money)
      .col(QStringLiteral("VALOR DO FRETE"), ColumnType::Money)
      .col(QStringLiteral("VALOR DO SEGURO"), ColumnType::Money)
      .col(QStringLiteral("OUTRAS DESP ACESSORIAS"), ColumnType::Money)
      .col(QStringLiteral("VALOR TOTAL IPI"), ColumnType::Money)
      .col(QStringLiteral("VALOR TOTAL DA NOTA"), ColumnType::Money)
      .col(QStringLiteral("VALOR TOTAL DOS SERVICOS"), ColumnType::Money)
      .col(QStringLiteral("TRANSPORTADORA"), ColumnType::Text, 10)
      .col(QStringLiteral("NOME TRANSPORTADORA"), ColumnType::Text, 100)
      .col(QStringLiteral("PLACA DO VEICULO"), ColumnType::Text, 10)
      .col(QStringLiteral("UF DA PLACA"), ColumnType::Text, 2)
      .col(QStringLiteral("FRETE POR CONTA"), ColumnType::Text, 1)
      .col(QStringLiteral("CONDICOES DE PAGAMENTO 1"), ColumnType::Double)
      .col(QStringLiteral("VALOR DA PRIMEIRA"), ColumnType::Money)
      .col(QStringLiteral("CONDICOES DE PAGAMENTO 2"), ColumnType::Double)
      .col(QStringLiteral("VALOR DA SEGUNDA"), ColumnType::Money)
      .col(QStringLiteral("CONDICOES DE PAGAMENTO 3"), ColumnType::Double)
      .col(QStringLiteral("VALOR DA TERCEIRA"), ColumnType::Money)
      .col(QStringLiteral("DATA SAIDA"), ColumnType::DateTime)
      .col(QStringLiteral("BANCO"), ColumnType::Text, 50)
      .col(QStringLiteral("CARTEIRA"), ColumnType::Text, 10)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Text, 20)
      .col(QStringLiteral("ESPECIE"), ColumnType::Text, 20)
      .col(QStringLiteral("MARCA"), ColumnType::Text, 20)
      .col(QStringLiteral("NUMERO"), ColumnType::Text, 20)
      .col(QStringLiteral("PESO BRUTO"), ColumnType::Text, 20)
      .col(QStringLiteral("PESO LIQUIDO"), ColumnType::Text, 20)
      .col(QStringLiteral("NUMERO NOTACLIENTE"), ColumnType::Text, 20)
      .col(QStringLiteral("SERIE"), ColumnType::Text, 5)
      .col(QStringLiteral("VALOR"), ColumnType::Money)
      .col(QStringLiteral("DATA DA SAIDA"), ColumnType::DateTime)
      .col(QStringLiteral("OBSERVAÇÕES"), ColumnType::Memo)
      .col(QStringLiteral("DEVOLUÇAO"), ColumnType::Int16)
      .col(QStringLiteral("SEU PEDIDO"), ColumnType::Text, 30)
      .col(QStringLiteral("NOSSO PEDIDO"), ColumnType::Text, 30)
      .col(QStringLiteral("CANCELADA"), ColumnType::Bool)
      .col(QStringLiteral("DESCONTO NEGOCIADO"), ColumnType::Double)
      .col(QStringLiteral("OBSERVAÇÕES 1"), ColumnType::Text, 250)
      .col(QStringLiteral("OBSERVAÇÕES 2"), ColumnType::Text, 250)
      .col(QStringLiteral("OBSERVAÇÕES 3"), ColumnType::Text, 250)
      .col(QStringLiteral("OBSERVAÇÕES 4"), ColumnType::Text, 250)
      .col(QStringLiteral("NOVOS"), ColumnType::Money)
      .col(QStringLiteral("NUMERO NOTACLIENTE 2"), ColumnType::Text, 20)
      .col(QStringLiteral("SERIE 2"), ColumnType::Text, 5)
      .col(QStringLiteral("VALOR 2"), ColumnType::Money)
      .col(QStringLiteral("DATA DA SAIDA 2"), ColumnType::DateTime)
      .col(QStringLiteral("NUMERO NOTACLIENTE 3"), ColumnType::Text, 20)
      .col(QStringLiteral("SERIE 3"), ColumnType::Text, 5)
      .col(QStringLiteral("VALOR 3"), ColumnType::Money)
      .col(QStringLiteral("DATA DA SAIDA 3"), ColumnType::DateTime)
      .col(QStringLiteral("RETER"), ColumnType::Bool)
      .col(QStringLiteral("SAIDA"), ColumnType::Bool)
      .col(QStringLiteral("CONDICOES DE PAGAMENTO 4"), ColumnType::Double)
      .col(QStringLiteral("VALOR DA QUARTA"), ColumnType::Money)
      .col(QStringLiteral("ICMS 25% RECARGA"), ColumnType::Money)
      .col(QStringLiteral("VALOR DESCONTO PECAS"), ColumnType::Money)
      .col(QStringLiteral("VALOR DESCONTO SERVICOS"), ColumnType::Money)
      .col(QStringLiteral("PIS"), ColumnType::Money)
      .col(QStringLiteral("COFINS"), ColumnType::Money)
      .col(QStringLiteral("CSLL"), ColumnType::Money)
      .col(QStringLiteral("IRRF"), ColumnType::Money)
      .col(QStringLiteral("caixa1"), ColumnType::Int32)
      .col(QStringLiteral("caixa2"), ColumnType::Int32)
      .col(QStringLiteral("caixa3"), ColumnType::Int32)
      .col(QStringLiteral("caixa4"), ColumnType::Int32)
      .col(QStringLiteral("nfegerada"), ColumnType::Bool)
      .col(QStringLiteral("Transmitida"), ColumnType::Bool)
      .col(QStringLiteral("assinada"), ColumnType::Bool)
      .col(QStringLiteral("status"), ColumnType::Bool)
      .col(QStringLiteral("cart1"), ColumnType::Text, 10)
      .col(QStringLiteral("cart2"), ColumnType::Text, 10)
      .col(QStringLiteral("cart3"), ColumnType::Text, 10)
      .col(QStringLiteral("cart4"), ColumnType::Text, 10)
      .col(QStringLiteral("cart5"), ColumnType::Text, 10)
      .col(QStringLiteral("cart6"), ColumnType::Text, 10)
      .col(QStringLiteral("cart7"), ColumnType::Text, 10)
      .col(QStringLiteral("cart8"), ColumnType::Text, 10)
      .col(QStringLiteral("cart9"), ColumnType::Text, 10)
      .col(QStringLiteral("cart10"), ColumnType::Text, 10)
      .col(QStringLiteral("parcela5"), ColumnType::Double)
      .col(QStringLiteral("parcela6"), ColumnType::Double)
      .col(QStringLiteral("parcela7"), ColumnType::Double)
      .col(QStringLiteral("parcela8"), ColumnType::Double)
      .col(QStringLiteral("parcela9"), ColumnType::Double)
      .col(QStringLiteral("parcela10"), ColumnType::Double)
      .col(QStringLiteral("valparc5"), ColumnType::Money)
      .col(QStringLiteral("valparc6"), ColumnType::Money)
      .col(QStringLiteral("valparc7"), ColumnType::Money)
      .col(QStringLiteral("valparc8"), ColumnType::Money)
      .col(QStringLiteral("valparc9"), ColumnType::Money)
      .col(QStringLiteral("valparc10"), ColumnType::Money)
      .col(QStringLiteral("caixa5"), ColumnType::Int32)
      .col(QStringLiteral("caixa6"), ColumnType::Int32)
      .col(QStringLiteral("caixa7"), ColumnType::Int32)
      .col(QStringLiteral("caixa8"), ColumnType::Int32)
      .col(QStringLiteral("caixa9"), ColumnType::Int32)
      .col(QStringLiteral("caixa10"), ColumnType::Int32)
      .col(QStringLiteral("VENC1"), ColumnType::DateTime)
      .col(QStringLiteral("VENC2"), ColumnType::DateTime)
      .col(QStringLiteral("VENC3"), ColumnType::DateTime)
      .col(QStringLiteral("VENC4"), ColumnType::DateTime)
      .col(QStringLiteral("VENC5"), ColumnType::DateTime)
      .col(QStringLiteral("VENC6"), ColumnType::DateTime)
      .col(QStringLiteral("VENC7"), ColumnType::DateTime)
      .col(QStringLiteral("VENC8"), ColumnType::DateTime)
      .col(QStringLiteral("VENC9"), ColumnType::DateTime)
      .col(QStringLiteral("VENC10"), ColumnType::DateTime)
      .col(QStringLiteral("cstpis"), ColumnType::Text, 5)
      .col(QStringLiteral("cstipi"), ColumnType::Text, 5);
}

// Electronic invoices (NF-e, NFC-e): import, foreign trade, referenced
// coupon and destination-state ICMS.
void eletronica(db::TableBuilder t) {
  t.col(QStringLiteral("indFinal"), ColumnType::Int16)
      .col(QStringLiteral("indPres"), ColumnType::Int16)
      .col(QStringLiteral("idEstrangeiro"), ColumnType::Text, 20)
      .col(QStringLiteral("indIEDest"), ColumnType::Text, 1)
      .col(QStringLiteral("im"), ColumnType::Text, 20)
      .col(QStringLiteral("vICMSDeson"), ColumnType::Money)
      .col(QStringLiteral("vICMSOp"), ColumnType::Money)
      .col(QStringLiteral("pDif"), ColumnType::Double)
      .col(QStringLiteral("vICMSDif"), ColumnType::Money)
      .col(QStringLiteral("NDI"), ColumnType::Text, 20)
      .col(QStringLiteral("DDI"), ColumnType::DateTime)
      .col(QStringLiteral("LOCAL DESEMBARACO"), ColumnType::Text, 60)
      .col(QStringLiteral("UF DESEMBARACO"), ColumnType::Text, 2)
      .col(QStringLiteral("DATA DESEMBARACO"), ColumnType::DateTime)
      .col(QStringLiteral("CODIGO EXPORTADOR"), ColumnType::Text, 60)
      .col(QStringLiteral("nadi"), ColumnType::Text, 10)
      .col(QStringLiteral("seqadi"), ColumnType::Text, 10)
      .col(QStringLiteral("cfabricante"), ColumnType::Text, 60)
      .col(QStringLiteral("vdescadi"), ColumnType::Money)
      .col(QStringLiteral("nfref"), ColumnType::Text, 44)
      .col(QStringLiteral("chareferencia"), ColumnType::Text, 44)
      .col(QStringLiteral("importacao"), ColumnType::Bool)
      .col(QStringLiteral("BCII"), ColumnType::Money)
      .col(QStringLiteral("DII"), ColumnType::Money)
      .col(QStringLiteral("IOFII"), ColumnType::Money)
      .col(QStringLiteral("VII"), ColumnType::Money)
      .col(QStringLiteral("serienfe"), ColumnType::Text, 5)
      .col(QStringLiteral("finalidade"), ColumnType::Int16)
      .col(QStringLiteral("tpViaTransp"), ColumnType::Int16)
      .col(QStringLiteral("vAFRMM_Opc"), ColumnType::Money)
      .col(QStringLiteral("tpIntermedio"), ColumnType::Int16)
      .col(QStringLiteral("CNPJ_Opc"), ColumnType::Text, 20)
      .col(QStringLiteral("UFTerceiro_Opc"), ColumnType::Text, 2)
      .col(QStringLiteral("mod"), ColumnType::Text, 2)
      .col(QStringLiteral("necf"), ColumnType::Text, 10)
      .col(QStringLiteral("ncoo"), ColumnType::Text, 10)
      .col(QStringLiteral("vBCUFDest"), ColumnType::Money)
      .col(QStringLiteral("pICMSUFDest"), ColumnType::Double)
      .col(QStringLiteral("pFCPUFDest"), ColumnType::Double)
      .col(QStringLiteral("pICMSInterPart"), ColumnType::Double)
      .col(QStringLiteral("vFCPUFDest"), ColumnType::Money)
      .col(QStringLiteral("vICMSUFDest"), ColumnType::Money)
      .col(QStringLiteral("vICMSUFRemet"), ColumnType::Money)
      .col(QStringLiteral("vBCOpeInter"), ColumnType::Money)
      .col(QStringLiteral("vICMSOpeInter"), ColumnType::Money)
      // The IBS and CBS the document carried (null on a note without
      // them) and what its customer pays (vNFTot).
      .col(QStringLiteral("vBCIBSCBS"), ColumnType::Money)
      .col(QStringLiteral("vIBSUF"), ColumnType::Money)
      .col(QStringLiteral("vIBSMun"), ColumnType::Money)
      .col(QStringLiteral("vIBS"), ColumnType::Money)
      .col(QStringLiteral("vCBS"), ColumnType::Money)
      .col(QStringLiteral("vNFTot"), ColumnType::Money);
}

// The consumer of an NFC-e.
void consumidor(db::TableBuilder t) {
  t.col(QStringLiteral("cpf"), ColumnType::Text, 20)
      .col(QStringLiteral("nome"), ColumnType::Text, 100)
      .col(QStringLiteral("ENDEREÇO"), ColumnType::Text, 100)
      .col(QStringLiteral("numeroend"), ColumnType::Text, 10)
      .col(QStringLiteral("bairro"), ColumnType::Text, 50)
      .col(QStringLiteral("cidade"), ColumnType::Text, 50)
      .col(QStringLiteral("codigo municipio"), ColumnType::Text, 10)
      .col(QStringLiteral("estado"), ColumnType::Text, 2)
      .col(QStringLiteral("cep"), ColumnType::Text, 10)
      .col(QStringLiteral("telefone"), ColumnType::Text, 20)
      .col(QStringLiteral("email"), ColumnType::Text, 250)
      .col(QStringLiteral("pais"), ColumnType::Text, 60);
}

// Service invoices (RPS / NFS-e).
void servico(db::TableBuilder t) {
  t.col(QStringLiteral("issretido"), ColumnType::Bool)
      .col(QStringLiteral("valorinss"), ColumnType::Money)
      .col(QStringLiteral("valordeducoes"), ColumnType::Money)
      .col(QStringLiteral("valorissretido"), ColumnType::Money)
      .col(QStringLiteral("codigoobra"), ColumnType::Text, 30)
      .col(QStringLiteral("art"), ColumnType::Text, 30)
      .col(QStringLiteral("outrasretencoes"), ColumnType::Money)
      .col(QStringLiteral("descontoincondicionado"), ColumnType::Money)
      .col(QStringLiteral("descontocondicionado"), ColumnType::Money)
      .col(QStringLiteral("nfesubstituida"), ColumnType::Text, 20)
      .col(QStringLiteral("motivosubst"), ColumnType::Text, 20)
      .col(QStringLiteral("serienfse"), ColumnType::Text, 5)
      .col(QStringLiteral("Operacao"), ColumnType::Text, 5)
      // The national issuer's road: the DPS's series, number and
      // identifier, fixed before its first send and kept for its retries,
      // and the NFS-e's access key and XML as the issuer answered them.
      .col(QStringLiteral("serie dps"), ColumnType::Text, 5)
      .col(QStringLiteral("numero dps"), ColumnType::Text, 15)
      .col(QStringLiteral("id dps"), ColumnType::Text, 45)
      .col(QStringLiteral("chave nfse"), ColumnType::Text, 50)
      .col(QStringLiteral("xml nfse"), ColumnType::Memo)
      .col(QStringLiteral("Tributacao"), ColumnType::Text, 1)
      .col(QStringLiteral("zerariss"), ColumnType::Bool)
      .col(QStringLiteral("passagem"), ColumnType::Int32)
      .col(QStringLiteral("motivo"), ColumnType::Text, 255)
      .col(QStringLiteral("protocolo cancelamento"), ColumnType::Text, 60);
}

// The issuing company and what emission, signing, sending, consulting and
// cancelling write later.
void posteriores(db::TableBuilder t) {
  t.col(QStringLiteral("cnpj"), ColumnType::Text, 20)
      .company()
      .col(QStringLiteral("chaveacesso"), ColumnType::Text, 44)
      .col(QStringLiteral("codebarra"), ColumnType::Text, 60)
      .col(QStringLiteral("protocolo"), ColumnType::Text, 60)
      .col(QStringLiteral("autorizacao"), ColumnType::Text, 250)
      .col(QStringLiteral("xmlproc"), ColumnType::Text, 250)
      .col(QStringLiteral("arqpdf"), ColumnType::Text, 250)
      .col(QStringLiteral("cancelamento"), ColumnType::Text, 60)
      .col(QStringLiteral("protocolo cce"), ColumnType::Text, 60)
      .col(QStringLiteral("Data cce"), ColumnType::DateTime)
      .col(QStringLiteral("numeronfse"), ColumnType::Text, 20)
      .col(QStringLiteral("codigoverificacao"), ColumnType::Text, 60)
      .col(QStringLiteral("data autorizacao"), ColumnType::DateTime)
      .col(QStringLiteral("data cancelamento"), ColumnType::DateTime)
      .col(QStringLiteral("Data envio"), ColumnType::DateTime);
}

// After every other column of a note header: the document's total (vNF,
// what its customer pays), beside VALOR TOTAL DA NOTA, which keeps the
// goods' value with freight, insurance, other costs and IPI, less the
// discounts (what the commission and the sales reports take). From 2027 the
// customer pays the IBS and CBS on top and the two differ; a note of before
// has one value for both. An electronic note also keeps its document's
// products total (vProd), where that holds the IBS and CBS; null where the
// document carried the goods' own value.
void documento(db::TableBuilder t, bool eletronico) {
  t.col(QStringLiteral("VALOR DO DOCUMENTO"), ColumnType::Money);
  if (eletronico) t.col(QStringLiteral("vProd"), ColumnType::Money);
}

// Goods lines of saved notes: positions 0 to 9 as every reader of a saved
// note addresses them, then what the print, the tax files and the reloading
// read by name, then what the copy of the working items adds. A series A
// note's table keeps no per-line discount of its own.
db::TableBuilder itens(db::TableBuilder t, bool comdesconto) {
  t.col(QStringLiteral("NUMERO NOTA"), ColumnType::Text, 20)
      .col(QStringLiteral("CODIGO DO PRODUTO"), ColumnType::Text, 10)
      .col(QStringLiteral("DESCRIÇÃO"), ColumnType::Text, 250)
      .col(QStringLiteral("ST"), ColumnType::Text, 5)
      .col(QStringLiteral("UN"), ColumnType::Text, 6)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("VALOR UNITÁRIO"), ColumnType::Money)
      .col(QStringLiteral("LOTE"), ColumnType::Text, 20)
      .col(QStringLiteral("BAIXADO"), ColumnType::Bool)
      .col(QStringLiteral("ALICOTA ICMS"), ColumnType::Double)
      .col(QStringLiteral("BAIXAR"), ColumnType::Bool)
      .col(QStringLiteral("CODIGO PEDIDO"), ColumnType::Text, 20)
      .col(QStringLiteral("DEVOLVIDO"), ColumnType::Bool)
      .col(QStringLiteral("total"), ColumnType::Money)
      .col(QStringLiteral("cfop"), ColumnType::Text, 5);
  if (comdesconto) t.col(QStringLiteral("desconto perc"), ColumnType::Double).col(QStringLiteral("desconto"), ColumnType::Money);
  t.col(QStringLiteral("NCM"), ColumnType::Text, 10)
      .col(QStringLiteral("bcicm"), ColumnType::Money)
      .col(QStringLiteral("valoricms"), ColumnType::Money)
      .col(QStringLiteral("bcicmsst"), ColumnType::Money)
      .col(QStringLiteral("pericmsst"), ColumnType::Double)
      .col(QStringLiteral("valoricmsst"), ColumnType::Money)
      .col(QStringLiteral("bcipi"), ColumnType::Money)
      .col(QStringLiteral("alicipi"), ColumnType::Double)
      .col(QStringLiteral("valoripi"), ColumnType::Money)
      .col(QStringLiteral("SERVICO"), ColumnType::Bool)
      .col(QStringLiteral("cnpj"), ColumnType::Text, 20)
      .company()
      .col(QStringLiteral("impncm"), ColumnType::Double)
      .col(QStringLiteral("valoimpncm"), ColumnType::Money)
      .col(QStringLiteral("original"), ColumnType::Money)
      .col(QStringLiteral("desconto1"), ColumnType::Double)
      .col(QStringLiteral("vBCUFDest"), ColumnType::Money)
      .col(QStringLiteral("pICMSUFDest"), ColumnType::Double)
      .col(QStringLiteral("status"), ColumnType::Bool)
      .col(QStringLiteral("CEST"), ColumnType::Text, 10)
      .col(QStringLiteral("id"), ColumnType::Int64)
      .col(QStringLiteral("gtin"), ColumnType::Text, 14)
      .col(QStringLiteral("PERCENTUAL"), ColumnType::Double)
      .col(QStringLiteral("linha pedido"), ColumnType::Int32)
      .col(QStringLiteral("vdesconto"), ColumnType::Money)
      .col(QStringLiteral("vseguro"), ColumnType::Money)
      .col(QStringLiteral("voutro"), ColumnType::Money)
      .col(QStringLiteral("vfrete"), ColumnType::Money)
      // The line's IBS and CBS as its document carried them (null on a
      // note without them): classification, base, rates and amounts.
      .col(QStringLiteral("CST IBS CBS"), ColumnType::Text, 3)
      .col(QStringLiteral("CCLASSTRIB IBS CBS"), ColumnType::Text, 6)
      .col(QStringLiteral("vBCIBSCBS"), ColumnType::Money)
      .col(QStringLiteral("pIBSUF"), ColumnType::Double)
      .col(QStringLiteral("vIBSUF"), ColumnType::Money)
      .col(QStringLiteral("pIBSMun"), ColumnType::Double)
      .col(QStringLiteral("vIBSMun"), ColumnType::Money)
      .col(QStringLiteral("pCBS"), ColumnType::Double)
      .col(QStringLiteral("vCBS"), ColumnType::Money)
      // The part of the line's ICMS base (bcicm) its IBS and CBS make,
      // where its issuer's state puts them in it; 0 or null where none.
      .col(QStringLiteral("bcicm ibscbs"), ColumnType::Money)
      // The line's value as its document carried it (vProd), where that
      // holds the IBS and CBS its customer pays on top; null where the
      // document carried the line's own value.
      .col(QStringLiteral("vProd"), ColumnType::Money)
      .index({QStringLiteral("NUMERO NOTA"), QStringLiteral("status"), QStringLiteral("cnpj")})
      // A line's figures are written back by its id.
      .index({QStringLiteral("id")})
      .repeats("a note's lines, on which one product may stand more than once");
  return t;
}

// Service lines of saved notes: positions 0 to 8 as every reader addresses
// them, then the rest by name.
db::TableBuilder servicos(db::TableBuilder t) {
  t.col(QStringLiteral("NUMERO NOTA"), ColumnType::Text, 20)
      .col(QStringLiteral("CODIGO DO PRODUTO"), ColumnType::Text, 10)
      .col(QStringLiteral("DESCRIÇÃO"), ColumnType::Text, 250)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("VALOR UNITÁRIO"), ColumnType::Money)
      .col(QStringLiteral("LOTE"), ColumnType::Text, 20)
      .col(QStringLiteral("BAIXADO"), ColumnType::Bool)
      .col(QStringLiteral("ALICOTA ISS"), ColumnType::Double)
      .col(QStringLiteral("CODIGO PEDIDO"), ColumnType::Text, 20)
      .col(QStringLiteral("total"), ColumnType::Money)
      .col(QStringLiteral("cfop"), ColumnType::Text, 5)
      .col(QStringLiteral("cnpj"), ColumnType::Text, 20)
      .company()
      .col(QStringLiteral("impncm"), ColumnType::Double)
      .col(QStringLiteral("valoimpncm"), ColumnType::Money)
      .col(QStringLiteral("original"), ColumnType::Money)
      .col(QStringLiteral("desconto1"), ColumnType::Double)
      .col(QStringLiteral("ItemListaServico"), ColumnType::Text, 10)
      .col(QStringLiteral("status"), ColumnType::Bool)
      .col(QStringLiteral("id"), ColumnType::Int64)
      .index({QStringLiteral("NUMERO NOTA"), QStringLiteral("status"), QStringLiteral("cnpj")})
      .repeats("a note's lines, on which one service may stand more than once");
  return t;
}

}  // namespace

void declareSchema(db::Schema& s) {
  declareServiceListSchema(s);
  const QString mestre1 = QStringLiteral("mestre1");
  // Note headers, found by note number and status (and the company when
  // there are several): NOTAS holds series U notes and NF-e, NOTAS1 series
  // A notes and service invoices, NFCE the NFC-e. Every header table is
  // indexed by client, by its identity and by the newest note of a type,
  // of one company or of all (the search list of a single company's
  // installation, which filters no company). The note form writes a header
  // back only while it is the row it loaded (versioned).
  const auto indices = [](db::TableBuilder& t) {
    t.versioned();
    // One note per number, type and company: the save takes the table's
    // numbering turn and looks the number up before it adds a header. The
    // lines, receivables and commissions name a note by these values, so
    // twins are one note: the last one saved (a save writes the header
    // whole) is kept. With one company the column stays empty, and the
    // numbering turn alone holds the number.
    t.unique({QStringLiteral("NUMERO DA NOTA"), QStringLiteral("status"), QStringLiteral("cnpj")});
    t.twins(db::Twins{db::Twins::Keep::Newest, {}, {}});
    t.index({QStringLiteral("CODIGO DO CLIENTE")});
    // The salesman's deletion asks whether a note names him.
    t.index({QStringLiteral("VENDEDOR")});
    t.index({QStringLiteral("NUMERO DA NOTA"), QStringLiteral("status"), QStringLiteral("cnpj")});
    t.index({QStringLiteral("status"), QStringLiteral("cnpj"), QStringLiteral("DATA EMISSAO")});
    t.index({QStringLiteral("status"), QStringLiteral("DATA EMISSAO")});
  };
  // A note the authority holds is final: its number, type, client and
  // totals stay, and it goes only under a named undo (an NF-e the authority
  // answered without authorising it, saved again; the test environment's
  // purge). An NF-e or NFC-e is held once its batch was received
  // (Transmitida), once it carries an authorisation other than that
  // receipt (the protocol and date, or the denial, beside the receipt in
  // protocolo) and once the authority cancelled it (cancelamento). A
  // service note is held once the city issued it (numeronfse); until then
  // a batch the city refused is corrected and sent again under its number.
  const QStringList guardadas{QStringLiteral("NUMERO DA NOTA"),           QStringLiteral("status"),
                              QStringLiteral("CODIGO DO CLIENTE"),        QStringLiteral("VALOR TOTAL DA NOTA"),
                              QStringLiteral("VALOR TOTAL DOS PRODUTOS"), QStringLiteral("VALOR TOTAL DOS SERVICOS"),
                              QStringLiteral("VALOR DO DOCUMENTO")};
  const QString comautoridade = QStringLiteral(
      "[status] = TRUE AND ([Transmitida] = TRUE OR [cancelamento] <> '' OR "
      "([autorizacao] <> '' AND [protocolo] <> '' AND [autorizacao] <> [protocolo]))");
  const std::vector<std::pair<QString, QVariant>> eletronicacomautoridade{{QStringLiteral("status"), true},
                                                                          {QStringLiteral("Transmitida"), true}};
  const QString& emitidapelacidade = NfseEmitida;
  const std::vector<std::pair<QString, QVariant>> servicoemitido{{QStringLiteral("status"), true},
                                                                 {QStringLiteral("numeronfse"), QStringLiteral("77")}};
  // An electronic note keeps the IBS and CBS its document carried too.
  const QStringList guardadaseletronica =
      guardadas + QStringList{QStringLiteral("vBCIBSCBS"), QStringLiteral("vIBSUF"), QStringLiteral("vIBSMun"),
                              QStringLiteral("vIBS"),      QStringLiteral("vCBS"),   QStringLiteral("vNFTot"),
                              QStringLiteral("vProd")};
  const auto finaleletronica = [&](db::TableBuilder& t) {
    t.finalWhen(comautoridade, guardadaseletronica, eletronicacomautoridade);
  };
  // A note's lines go with it; the movements, titles and commissions it
  // made hold its number as text, and an authorised or issued note is kept
  // by its final rule.
  const auto linhas = [](db::TableBuilder& t, std::initializer_list<const char*> tabelas) {
    for (const char* tabela : tabelas)
      t.deletedWith(QStringLiteral("mestre1"), QString::fromUtf8(tabela),
                    {{QStringLiteral("NUMERO NOTA"), QStringLiteral("NUMERO DA NOTA")},
                     {QStringLiteral("status"), QStringLiteral("status")},
                     {QStringLiteral("cnpj"), QStringLiteral("cnpj")}});
  };
  db::TableBuilder notas = s.table(mestre1, QStringLiteral("NOTAS"));
  cabecalho(notas);
  eletronica(notas);
  posteriores(notas);
  documento(notas, true);
  indices(notas);
  finaleletronica(notas);
  linhas(notas, {"MOVIMENTOS VENDAS", "MOVIMENTO VENDAS SERVICOS"});
  db::TableBuilder notas1 = s.table(mestre1, QStringLiteral("NOTAS1"));
  cabecalho(notas1);
  servico(notas1);
  posteriores(notas1);
  documento(notas1, false);
  indices(notas1);
  // The city's answer stays whole: its number and verification code.
  notas1.finalWhen(emitidapelacidade,
                   guardadas + QStringList{QStringLiteral("numeronfse"), QStringLiteral("codigoverificacao"),
                                           QStringLiteral("chave nfse"), QStringLiteral("id dps")},
                   servicoemitido);
  linhas(notas1, {"MOVIMENTOS VENDAS1", "MOVIMENTO VENDAS SERVICOS1"});
  db::TableBuilder nfce = s.table(mestre1, QStringLiteral("NFCE"));
  cabecalho(nfce);
  eletronica(nfce);
  consumidor(nfce);
  posteriores(nfce);
  documento(nfce, true);
  // The cash the consumer handed over at the counter (none: not typed); the
  // instalments keep the note's total, the document's cash payment carries
  // the cash and the change.
  nfce.col(QStringLiteral("valor recebido"), ColumnType::Money);
  indices(nfce);
  finaleletronica(nfce);
  linhas(nfce, {"MOVIMENTOS VENDAS NFCE"});

  // Final items of saved notes, by note number and status. A note's lines
  // are final while their note is: the authority holds them as it holds
  // the note, so they stay as they are (their product, quantity, price and
  // total, and the note they belong to) and no line is added under it, but
  // under a named undo. What a line's later roads mark (written off, given
  // back) stays free.
  const auto danota = [&](db::TableBuilder t, const QString& nota, const QString& condicao,
                          const std::vector<std::pair<QString, QVariant>>& exemplo, bool comibscbs) {
    QStringList guardadasdalinha{QStringLiteral("NUMERO NOTA"), QStringLiteral("status"), QStringLiteral("CODIGO DO PRODUTO"),
                                 QStringLiteral("QUANTIDADE"), QStringLiteral("VALOR UNITÁRIO"), QStringLiteral("total")};
    if (comibscbs)
      guardadasdalinha << QStringLiteral("CST IBS CBS") << QStringLiteral("CCLASSTRIB IBS CBS") << QStringLiteral("vBCIBSCBS")
                       << QStringLiteral("pIBSUF") << QStringLiteral("vIBSUF") << QStringLiteral("pIBSMun")
                       << QStringLiteral("vIBSMun") << QStringLiteral("pCBS") << QStringLiteral("vCBS") << QStringLiteral("vProd");
    t.finalWithOwner({nota,
                      {{QStringLiteral("NUMERO NOTA"), QStringLiteral("NUMERO DA NOTA")},
                       {QStringLiteral("status"), QStringLiteral("status")},
                       {QStringLiteral("cnpj"), QStringLiteral("cnpj")}},
                      condicao,
                      exemplo,
                      {QStringLiteral("cnpj")}},
                     guardadasdalinha);
    t.namedByNothing(QStringLiteral("a note's lines, which hold its key and go with it: nothing holds theirs"));
  };
  const QString NOTAS = QStringLiteral("NOTAS"), NOTAS1 = QStringLiteral("NOTAS1"), NFCE = QStringLiteral("NFCE");
  danota(itens(s.table(mestre1, QStringLiteral("MOVIMENTOS VENDAS")), true), NOTAS, comautoridade, eletronicacomautoridade, true);
  danota(itens(s.table(mestre1, QStringLiteral("MOVIMENTOS VENDAS1")), false), NOTAS1, emitidapelacidade, servicoemitido, true);
  danota(itens(s.table(mestre1, QStringLiteral("MOVIMENTOS VENDAS NFCE")), true), NFCE, comautoridade, eletronicacomautoridade, true);
  danota(servicos(s.table(mestre1, QStringLiteral("MOVIMENTO VENDAS SERVICOS"))), NOTAS, comautoridade, eletronicacomautoridade, false);
  danota(servicos(s.table(mestre1, QStringLiteral("MOVIMENTO VENDAS SERVICOS1"))), NOTAS1, emitidapelacidade, servicoemitido, false);

  // The cities' service-invoice error codes with their message and
  // solution, read by position.
  s.table(mestre1, QStringLiteral("erros nfse"))
      .col(QStringLiteral("CODIGO"), ColumnType::Text, 20)
      .col(QStringLiteral("MENSAGEM"), ColumnType::Text, 500)
      .col(QStringLiteral("SOLUCAO"), ColumnType::Text, 500)
      // Read by its code; filled outside the program. Of twins the first,
      // which a reading in the table's order met, is kept.
      .unique({QStringLiteral("CODIGO")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal("reference data filled outside the program, which no road writes")
      .shared("the cities' error codes, the same for every company")
      .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));

  // The correction letters an NF-e's authority registered: one row a
  // letter, by note, letter number (1 to 20) and issuing company.
  s.table(mestre1, QStringLiteral("carta correcao"))
      .col(QStringLiteral("NOTA"), ColumnType::Text, 20)
      .col(QStringLiteral("CARTA"), ColumnType::Int32)
      .col(QStringLiteral("DATA"), ColumnType::DateTime)
      .col(QStringLiteral("PROTOCOLO"), ColumnType::Text, 60)
      .col(QStringLiteral("texto"), ColumnType::Text, 1000)
      .col(QStringLiteral("cnpj"), ColumnType::Text, 20)
      .company()
      .index({QStringLiteral("NOTA"), QStringLiteral("cnpj"), QStringLiteral("DATA")})
      // A letter's number stands once per note and company: the letter is
      // recorded under its key's turn only when none is. Twins record one
      // letter: the first is kept.
      .unique({QStringLiteral("NOTA"), QStringLiteral("CARTA"), QStringLiteral("cnpj")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      // A letter the authority registered (its protocol) is the authority's:
      // no road changes or deletes it.
      .finalWhen(QStringLiteral("[PROTOCOLO] <> ''"),
                 {QStringLiteral("NOTA"), QStringLiteral("CARTA"), QStringLiteral("PROTOCOLO"), QStringLiteral("texto")},
                 {{QStringLiteral("PROTOCOLO"), QStringLiteral("135240000000001")}})
      .namedByNothing(QStringLiteral("final rows: what names one (a give-back its write-off, a cash movement its title) is kept by the final rule, which keeps the row too"));

  // An NF-e or NFC-e whose synchronous authorisation was asked and not
  // answered (the answer lost, the program stopped): the signed note as
  // it went, by its access key, until the authority's verdict is read. It
  // is the one asked about and sent again, never a note signed anew.
  s.table(mestre1, QStringLiteral("AUTORIZACOES PENDENTES"))
      .col(QStringLiteral("CHAVEACESSO"), ColumnType::Text, 44)
      .notNull()
      .col(QStringLiteral("ASSINADO"), ColumnType::Memo)
      .col(QStringLiteral("ENVIADO"), ColumnType::DateTime)
      .key({QStringLiteral("CHAVEACESSO")})
      .neverFinal(QStringLiteral("a request waiting for its verdict, deleted once it is read"))
      .shared(QStringLiteral("the access key names the issuing company"))
      .namedByNothing(QStringLiteral("the note's header holds the access key as its own value"));
  declareServicosSefazSchema(s);

  // The print tables of the fiscal documents' templates: one staged note
  // (its header with the recipient and, for a letter's print, the letter;
  // and its goods lines), emptied by EXCLUI_NOTA and filled by the staging
  // procedures.
  const QString mestre = QStringLiteral("mestre");
  s.table(mestre, QStringLiteral("NOTAS FISCAIS"))
      .col(QStringLiteral("NUMERO NOTA"), ColumnType::Text, 20)
      .col(QStringLiteral("status"), ColumnType::Bool)
      .col(QStringLiteral("cnpj"), ColumnType::Text, 20)
      .company()
      .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 10)
      .col(QStringLiteral("CLIENTE"), ColumnType::Text, 100)
      .col(QStringLiteral("ENDERECO"), ColumnType::Text, 100)
      .col(QStringLiteral("BAIRRO"), ColumnType::Text, 50)
      .col(QStringLiteral("CIDADE"), ColumnType::Text, 50)
      .col(QStringLiteral("UF"), ColumnType::Text, 2)
      .col(QStringLiteral("CEP"), ColumnType::Text, 10)
      .col(QStringLiteral("CGC"), ColumnType::Text, 20)
      .col(QStringLiteral("INSCRICAO"), ColumnType::Text, 20)
      .col(QStringLiteral("DATA EMISSAO"), ColumnType::DateTime)
      .col(QStringLiteral("DATA SAIDA"), ColumnType::DateTime)
      .col(QStringLiteral("CPOF"), ColumnType::Text, 10)
      .col(QStringLiteral("NATUREZA"), ColumnType::Text, 100)
      .col(QStringLiteral("chaveacesso"), ColumnType::Text, 44)
      .col(QStringLiteral("protocolo"), ColumnType::Text, 60)
      .col(QStringLiteral("BASE CALCULO ICMS"), ColumnType::Money)
      .col(QStringLiteral("VALOR ICMS"), ColumnType::Money)
      .col(QStringLiteral("BASE CALCULO ICMS SUBST"), ColumnType::Money)
      .col(QStringLiteral("VALOR DO ICMS SUBST"), ColumnType::Money)
      .col(QStringLiteral("VALOR TOTAL DOS PRODUTOS"), ColumnType::Money)
      .col(QStringLiteral("VALOR DO FRETE"), ColumnType::Money)
      .col(QStringLiteral("VALOR DO SEGURO"), ColumnType::Money)
      .col(QStringLiteral("OUTRAS DESP ACESSORIAS"), ColumnType::Money)
      .col(QStringLiteral("VALOR TOTAL IPI"), ColumnType::Money)
      .col(QStringLiteral("VALOR TOTAL DA NOTA"), ColumnType::Money)
      .col(QStringLiteral("NOME TRANSPORTADORA"), ColumnType::Text, 100)
      .col(QStringLiteral("contas"), ColumnType::Int16)  // 1 when the note's nature creates receivables
      .col(QStringLiteral("CODIGO PEDIDO"), ColumnType::Text, 20)
      .col(QStringLiteral("VENDEDOR"), ColumnType::Text, 5)
      .col(QStringLiteral("TELEFONE"), ColumnType::Text, 20)
      .col(QStringLiteral("VALOR DO ISS"), ColumnType::Money)
      .col(QStringLiteral("VALOR TOTAL DOS SERVICOS"), ColumnType::Money)
      .col(QStringLiteral("TRANSPORTADORA"), ColumnType::Text, 10)
      .col(QStringLiteral("PLACA DO VEICULO"), ColumnType::Text, 10)
      .col(QStringLiteral("UF DA PLACA"), ColumnType::Text, 2)
      .col(QStringLiteral("FRETE POR CONTA"), ColumnType::Text, 1)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Text, 20)
      .col(QStringLiteral("ESPECIE"), ColumnType::Text, 20)
      .col(QStringLiteral("MARCA"), ColumnType::Text, 20)
      .col(QStringLiteral("NUMERO"), ColumnType::Text, 20)
      .col(QStringLiteral("PESO BRUTO"), ColumnType::Text, 20)
      .col(QStringLiteral("PESO LIQUIDO"), ColumnType::Text, 20)
      .col(QStringLiteral("OBSERVAÇÕES"), ColumnType::Memo)
      .col(QStringLiteral("SEU PEDIDO"), ColumnType::Text, 30)
      .col(QStringLiteral("NOSSO PEDIDO"), ColumnType::Text, 30)
      .col(QStringLiteral("CANCELADA"), ColumnType::Bool)
      .col(QStringLiteral("CONDICOES DE PAGAMENTO 1"), ColumnType::Double)
      .col(QStringLiteral("VALOR DA PRIMEIRA"), ColumnType::Money)
      .col(QStringLiteral("VENC1"), ColumnType::DateTime)
      .col(QStringLiteral("CONDICOES DE PAGAMENTO 2"), ColumnType::Double)
      .col(QStringLiteral("VALOR DA SEGUNDA"), ColumnType::Money)
      .col(QStringLiteral("VENC2"), ColumnType::DateTime)
      .col(QStringLiteral("CONDICOES DE PAGAMENTO 3"), ColumnType::Double)
      .col(QStringLiteral("VALOR DA TERCEIRA"), ColumnType::Money)
      .col(QStringLiteral("VENC3"), ColumnType::DateTime)
      .col(QStringLiteral("valoimpncm"), ColumnType::Money)  // the note's approximate tax
      .col(QStringLiteral("media"), ColumnType::Double)      // its lines' mean approximate-tax rate, percent
      .col(QStringLiteral("autorizacao"), ColumnType::Text, 250)
      .col(QStringLiteral("numeronfse"), ColumnType::Text, 20)
      .col(QStringLiteral("codigoverificacao"), ColumnType::Text, 60)
      .col(QStringLiteral("codebarra"), ColumnType::Text, 60)  // the access key in the Code 128 font's characters
      .col(QStringLiteral("qrcode"), ColumnType::Memo)          // an NFC-e's QR text, as its document holds it
      // An electronic note's IBS and CBS and what its customer pays.
      .col(QStringLiteral("vIBS"), ColumnType::Money)
      .col(QStringLiteral("vCBS"), ColumnType::Money)
      .col(QStringLiteral("vNFTot"), ColumnType::Money)
      // The correction letter of an NF-e's print: its number, day,
      // authority's protocol and text.
      .col(QStringLiteral("CARTA"), ColumnType::Int32)
      .col(QStringLiteral("DATA CARTA"), ColumnType::DateTime)
      .col(QStringLiteral("PROTOCOLO CARTA"), ColumnType::Text, 60)
      .col(QStringLiteral("TEXTO CARTA"), ColumnType::Memo)
      .repeats("a print's staging, emptied and filled for each print")
      .neverFinal("a print's staging, emptied and filled for each print")
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
  s.table(mestre, QStringLiteral("MOVIMENTOS_VENDAS"))
      .col(QStringLiteral("NUMERO NOTA"), ColumnType::Text, 20)
      .col(QStringLiteral("status"), ColumnType::Bool)
      .col(QStringLiteral("cnpj"), ColumnType::Text, 20)
      .company()
      .col(QStringLiteral("CODIGO DO PRODUTO"), ColumnType::Text, 10)
      .col(QStringLiteral("DESCRIÇÃO"), ColumnType::Text, 250)
      .col(QStringLiteral("NCM"), ColumnType::Text, 10)
      .col(QStringLiteral("cfop"), ColumnType::Text, 5)
      .col(QStringLiteral("UN"), ColumnType::Text, 6)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("VALOR UNITÁRIO"), ColumnType::Money)
      .col(QStringLiteral("total"), ColumnType::Money)
      .col(QStringLiteral("ALICOTA ICMS"), ColumnType::Double)
      .col(QStringLiteral("valoricms"), ColumnType::Money)
      .col(QStringLiteral("valoripi"), ColumnType::Money)
      .col(QStringLiteral("ST"), ColumnType::Text, 5)
      .col(QStringLiteral("LOTE"), ColumnType::Text, 20)
      .col(QStringLiteral("bcicm"), ColumnType::Money)
      .col(QStringLiteral("bcicmsst"), ColumnType::Money)
      .col(QStringLiteral("valoricmsst"), ColumnType::Money)
      .col(QStringLiteral("bcipi"), ColumnType::Money)
      .col(QStringLiteral("alicipi"), ColumnType::Double)
      .col(QStringLiteral("impncm"), ColumnType::Double)
      .col(QStringLiteral("valoimpncm"), ColumnType::Money)
      .col(QStringLiteral("servico"), ColumnType::Bool)  // a service line of a series A note or service invoice
      .def(false)
      .col(QStringLiteral("ItemListaServico"), ColumnType::Text, 10)
      .repeats("a print's staging, emptied and filled for each print")
      .neverFinal("a print's staging, emptied and filled for each print")
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));

  // The working items of the note being composed, of every document type:
  // one row per item, told apart by note number, type (TIPO 1 to 5) and
  // company, and updated one at a time by id. A row inserted without
  // servico is a goods row.
  s.table(mestre, QStringLiteral("MOVIMENTO VENDAS NOTAS"))
      .col(QStringLiteral("NUMERO NOTA"), ColumnType::Text, 20)
      .col(QStringLiteral("CODIGO DO PRODUTO"), ColumnType::Text, 10)
      .col(QStringLiteral("DESCRIÇÃO"), ColumnType::Text, 250)
      .col(QStringLiteral("ST"), ColumnType::Text, 5)
      .col(QStringLiteral("UN"), ColumnType::Text, 6)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("VALOR UNITÁRIO"), ColumnType::Money)
      .col(QStringLiteral("LOTE"), ColumnType::Text, 20)
      .col(QStringLiteral("BAIXADO"), ColumnType::Bool)
      .col(QStringLiteral("IMPOSTO"), ColumnType::Double)  // the ICMS or ISS rate, percent
      .col(QStringLiteral("BAIXAR"), ColumnType::Bool)
      .col(QStringLiteral("CODIGO PEDIDO"), ColumnType::Text, 20)
      .col(QStringLiteral("valoricms"), ColumnType::Money)
      .col(QStringLiteral("CEST"), ColumnType::Text, 10)
      .col(QStringLiteral("NCM"), ColumnType::Text, 10)
      .col(QStringLiteral("cfop"), ColumnType::Text, 5)
      .col(QStringLiteral("linha pedido"), ColumnType::Text, 20)
      .col(QStringLiteral("DEVOLVIDO"), ColumnType::Bool)
      .col(QStringLiteral("id"), ColumnType::Identity)
      .col(QStringLiteral("servico"), ColumnType::Bool)
      .def(false)
      .col(QStringLiteral("total"), ColumnType::Money)
      .col(QStringLiteral("TIPO"), ColumnType::Int16)
      .col(QStringLiteral("DESCONTO"), ColumnType::Double)
      .col(QStringLiteral("bcipi"), ColumnType::Money)
      .col(QStringLiteral("alicipi"), ColumnType::Double)
      .col(QStringLiteral("valoripi"), ColumnType::Money)
      .col(QStringLiteral("impncm"), ColumnType::Double)
      .col(QStringLiteral("valoimpncm"), ColumnType::Money)
      .col(QStringLiteral("ORIGINAL"), ColumnType::Money)
      .col(QStringLiteral("desconto1"), ColumnType::Double)
      .col(QStringLiteral("bcicm"), ColumnType::Money)
      .col(QStringLiteral("pericmsst"), ColumnType::Double)
      .col(QStringLiteral("bcicmsst"), ColumnType::Money)
      .col(QStringLiteral("valoricmsst"), ColumnType::Money)
      .col(QStringLiteral("gtin"), ColumnType::Text, 14)
      .col(QStringLiteral("PERCENTUAL"), ColumnType::Double)
      .col(QStringLiteral("vfrete"), ColumnType::Money)
      .col(QStringLiteral("vseguro"), ColumnType::Money)
      .col(QStringLiteral("vOutro"), ColumnType::Money)
      .col(QStringLiteral("vdesconto"), ColumnType::Money)
      .col(QStringLiteral("vBCUFDest"), ColumnType::Money)
      .col(QStringLiteral("pICMSUFDest"), ColumnType::Double)
      .col(QStringLiteral("cnpj"), ColumnType::Text, 20)
      .company()
      .col(QStringLiteral("ItemListaServico"), ColumnType::Text, 10)
      .col(QStringLiteral("desconto perc"), ColumnType::Double)
      // The station composing the row (its connections' writer): a note's
      // working items are that station's own.
      .col(QStringLiteral("estacao"), ColumnType::Text, 100)
      // The part of the row's ICMS base (bcicm) the line's IBS and CBS
      // make, where the issuer's state puts them in it
      // (apuraibscbsdositens); 0 or null where none.
      .col(QStringLiteral("bcicm ibscbs"), ColumnType::Money)
      .index({QStringLiteral("NUMERO NOTA"), QStringLiteral("TIPO"), QStringLiteral("cnpj")})
      .repeats("the working items of a note being composed, one product on several lines")
      .neverFinal("the working copy of a note's items, rewritten until the note is saved")
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));

  // The print lines of the printed series notes that the templates nota
  // and nota1 read: one row of the staged note in each, its products and
  // services spread over the three by line (colunasdaimpressao).
  for (int i = 0; i < 3; ++i) {
    db::TableBuilder t = s.table(mestre, QString::fromLatin1(TabelasDeImpressao[i]));
    for (const QString& c : colunasdaimpressao(i)) {
      if (c == QLatin1String("NUMERO NOTA"))
        t.col(c, ColumnType::Text, 20);
      else if (c.startsWith(QLatin1String("QUANT ")) || c.startsWith(QLatin1String("ALICOTA ")))
        t.col(c, ColumnType::Double);
      else if (c.startsWith(QLatin1String("VLR ")) || c.startsWith(QLatin1String("VALOR ")))
        t.col(c, ColumnType::Money);
      else if (c.startsWith(QLatin1String("DESCRICAO ")))
        t.col(c, ColumnType::Text, 250);
      else
        t.col(c, ColumnType::Text, 20);  // codes, lots, tax situations, units
    }
    t.repeats("a print's staging, emptied and filled for each print")
        .neverFinal("a print's staging, emptied and filled for each print")
        .shared("a print's staging, taken in turns under the staging lock")
        .namedByNothing("staging rows, emptied and filled anew: nothing holds their key");
  }

  // The notes' outgoing stock movements an earlier version wrote without
  // their note: given it once, or marked as no note's.
  s.dataStep(QStringLiteral("fiscal: nota das saídas de estoque gravadas sem ela"), carimbamovimentosanteriores);
  // Those it left no note's because two notes could own them: each given
  // to one of them.
  s.dataStep(QStringLiteral("fiscal: saídas antigas que duas notas podiam ter dadas a uma delas"), daempatadasaumanota);
  // A note's outgoing movements are now write-offs of the note's lot, and
  // its returns name the write-off they give back.
  s.dataStep(QStringLiteral("fiscal: baixas das notas com a identidade do lote da nota"), identificabaixasdasnotas);
  // The service notes an earlier version cancelled with the city keep the
  // reason where every reader of a cancelled note finds it.
  s.dataStep(QStringLiteral("fiscal: motivo do cancelamento das notas de serviço nas observações"), motivosnasobservacoes);
  // The notes and lines stored while the installation had one company
  // become the first company's once it has several (note_company_record.h).
  s.dataStep(QStringLiteral("fiscal: empresa das notas gravadas sem ela"), empresadasnotasantigas);
  // The notes stored while one column held both the goods' value and the
  // document's total get the document's figures in their own columns.
  s.dataStep(QStringLiteral("fiscal: total do documento das notas gravadas antes dele"), documentodasnotasanteriores);
}

}  // namespace fiscal

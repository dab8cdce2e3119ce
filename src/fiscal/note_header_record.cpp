/*
 * Turns a note's header into a list of columns and values and stores it, replacing a saved row by
 * delete and insert inside one transaction. The checks of client, coupon and series return a
 * refusal instead of writing, and gravacabecalho repeats the client check once it holds its locks.
 * The stored header, read through lecabecalhos, decides by notamantida whether a saved note may
 * still be replaced. Cancelling a note, recording an unused number and completing the totals of
 * older notes are separate entry points, each with its own writes.
 */
#include "fiscal/note_header_record.h"

#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "common/issuing_company.h"
#include "common/menu_path.h"
#include "common/note_company.h"
#include "fiscal/item_amounts_record.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/schema.h"
#include "fiscal/stock_writeoff_record.h"
#include "fiscal/transmissao_record.h"
#include "platform/db/named_rows.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/free_naming.h"
#include "platform/db/named_undo.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "registers/register_values.h"
#include "workshop/order_record.h"
#include "workshop/seal_record.h"

namespace fiscal {
namespace {

using Colunas = std::vector<std::pair<QString, QVariant>>;

QVariant dinheiro(db::Money v) { return QVariant::fromValue(v); }
// An absent date becomes an invalid QVariant, which is what the null tests and bindings here work
// with, rather than some default date.
QVariant momento(const std::optional<QDateTime>& d) { return d ? QVariant(*d) : QVariant(); }
// The column takes a date with time, so a plain date is stored as midnight of that day.
QVariant dia(const std::optional<QDate>& d) { return d ? QVariant(QDateTime(*d, QTime(0, 0))) : QVariant(); }

// Appends the columns every document type shares. Each name may appear only once in the list,
// because the list becomes the column list of the INSERT. Names go through fromUtf8 since several
// carry accents that a Latin-1 conversion would garble.
void comuns(Colunas& c, const CabecalhoNota& n) {
  const auto add = [&c](const char* coluna, const QVariant& v) { c.emplace_back(QString::fromUtf8(coluna), v); };
  add("CODIGO PEDIDO", n.pedido);
  add("DATA EMISSAO", n.emissao);
  add("VENDEDOR", n.vendedor);
  add("NUMERO DA NOTA", n.numero);
  add("CODIGO DO CLIENTE", n.cliente);
  add("CPOF", n.cfop);
  add("NATUREZA", n.natureza);
  add("BASE CALCULO ICMS", dinheiro(n.baseicms));
  add("VALOR ICMS", dinheiro(n.valoricms));
  add("BASE CALCULO ICMS SUBST", dinheiro(n.basesubst));
  add("VALOR DO ICMS SUBST", dinheiro(n.valorsubst));
  add("VALOR TOTAL DOS PRODUTOS", dinheiro(n.totalprodutos));
  add("VALOR DO ISS", dinheiro(n.valoriss));
  add("VALOR DO FRETE", dinheiro(n.frete));
  add("VALOR DO SEGURO", dinheiro(n.seguro));
  add("OUTRAS DESP ACESSORIAS", dinheiro(n.outras));
  add("VALOR TOTAL IPI", dinheiro(n.ipi));
  add("VALOR TOTAL DA NOTA", dinheiro(n.totalnota));
  add("VALOR TOTAL DOS SERVICOS", dinheiro(n.totalservicos));
  add("TRANSPORTADORA", n.transportadora);
  add("NOME TRANSPORTADORA", n.nometransportadora);
  add("PLACA DO VEICULO", n.placa);
  add("UF DA PLACA", n.ufplaca);
  add("FRETE POR CONTA", n.fretepeloemitente ? QStringLiteral("1") : QStringLiteral("2"));
  // The first four instalments have columns with names of their own, while 5 to 10 use numbered
  // ones written further down. The arrays count from zero, so prazos[3] is instalment 4 and
  // prazos[4] goes to parcela5.
  add("CONDICOES DE PAGAMENTO 1", n.prazos[0]);
  add("VALOR DA PRIMEIRA", dinheiro(n.parcelas[0]));
  add("CONDICOES DE PAGAMENTO 2", n.prazos[1]);
  add("VALOR DA SEGUNDA", dinheiro(n.parcelas[1]));
  add("CONDICOES DE PAGAMENTO 3", n.prazos[2]);
  add("VALOR DA TERCEIRA", dinheiro(n.parcelas[2]));
  add("DATA SAIDA", n.datasaida);
  // QString("") is empty but not null, unlike QString(), so these columns are given an empty text.
  add("BANCO", QString(""));
  add("CARTEIRA", QString(""));
  add("QUANTIDADE", n.quantidade);
  add("ESPECIE", n.especie);
  add("MARCA", n.marca);
  add("NUMERO", n.numeracao);
  add("PESO BRUTO", n.pesobruto);
  add("PESO LIQUIDO", n.pesoliquido);
  // Writes one returned note into its four columns. Entry 0 goes to the columns without a number,
  // entries 1 and 2 to those ending in 2 and 3.
  const auto devolvida = [&](int i, const char* numero, const char* serie, const char* valor, const char* data) {
    const NotaDevolvida& d = n.devolvidas[size_t(i)];
    add(numero, d.numero);
    add(serie, d.serie);
    add(valor, dinheiro(d.valor));
    add(data, momento(d.data));
  };
  devolvida(0, "NUMERO NOTACLIENTE", "SERIE", "VALOR", "DATA DA SAIDA");
  add("OBSERVAÇÕES", n.observacoes);
  add("DEVOLUÇAO", 0);
  add("SEU PEDIDO", n.seupedido);
  add("NOSSO PEDIDO", n.nossopedido);
  add("CANCELADA", n.cancelada);
  add("DESCONTO NEGOCIADO", n.descontonegociado);
  for (const char* obs : {"OBSERVAÇÕES 1", "OBSERVAÇÕES 2", "OBSERVAÇÕES 3", "OBSERVAÇÕES 4"}) add(obs, QString(""));
  add("NOVOS", dinheiro(n.novos));
  devolvida(1, "NUMERO NOTACLIENTE 2", "SERIE 2", "VALOR 2", "DATA DA SAIDA 2");
  devolvida(2, "NUMERO NOTACLIENTE 3", "SERIE 3", "VALOR 3", "DATA DA SAIDA 3");
  add("RETER", n.reter);
  add("SAIDA", n.saida);
  add("CONDICOES DE PAGAMENTO 4", n.prazos[3]);
  add("VALOR DA QUARTA", dinheiro(n.parcelas[3]));
  add("ICMS 25% RECARGA", dinheiro(db::Money()));
  add("VALOR DESCONTO PECAS", dinheiro(n.descontopecas));
  add("VALOR DESCONTO SERVICOS", dinheiro(n.descontoservicos));
  add("PIS", dinheiro(n.pis));
  add("COFINS", dinheiro(n.cofins));
  add("CSLL", dinheiro(n.csll));
  add("IRRF", dinheiro(n.irrf));
  for (int k = 1; k <= 4; ++k) c.emplace_back(QStringLiteral("caixa%1").arg(k), n.caixas[size_t(k - 1)]);
  // A replaced row starts with these three flags false even if the old one had them set, so a note
  // saved again has to be generated, signed and sent again.
  add("nfegerada", false);
  add("Transmitida", false);
  add("assinada", false);
  add("status", tabeladanota(n.tiponota).status);
  for (int k = 1; k <= 10; ++k) c.emplace_back(QStringLiteral("cart%1").arg(k), n.carteiras[size_t(k - 1)]);
  for (int k = 5; k <= 10; ++k) c.emplace_back(QStringLiteral("parcela%1").arg(k), n.prazos[size_t(k - 1)]);
  for (int k = 5; k <= 10; ++k) c.emplace_back(QStringLiteral("valparc%1").arg(k), dinheiro(n.parcelas[size_t(k - 1)]));
  for (int k = 5; k <= 10; ++k) c.emplace_back(QStringLiteral("caixa%1").arg(k), n.caixas[size_t(k - 1)]);
  for (int k = 1; k <= 10; ++k) c.emplace_back(QStringLiteral("VENC%1").arg(k), dia(n.vencimentos[size_t(k - 1)]));
  add("cstpis", n.cstpis);
  add("cstipi", n.cstipi);
}

void eletronicas(Colunas& c, const CabecalhoEletronico& x) {
  const auto add = [&c](const char* coluna, const QVariant& v) { c.emplace_back(QString::fromUtf8(coluna), v); };
  add("indFinal", x.indFinal);
  add("indPres", x.indPres);
  add("idEstrangeiro", x.idEstrangeiro);
  add("indIEDest", x.indIEDest);
  add("im", x.im);
  add("vICMSDeson", dinheiro(x.vICMSDeson));
  add("vICMSOp", dinheiro(x.vICMSOp));
  add("pDif", x.pDif);
  add("vICMSDif", dinheiro(x.vICMSDif));
  add("NDI", x.NDI);
  add("DDI", momento(x.DDI));
  add("LOCAL DESEMBARACO", x.localdesembaraco);
  add("UF DESEMBARACO", x.ufdesembaraco);
  add("DATA DESEMBARACO", momento(x.datadesembaraco));
  add("CODIGO EXPORTADOR", x.codigoexportador);
  add("nadi", x.nadi);
  add("seqadi", x.seqadi);
  add("cfabricante", x.cfabricante);
  add("vdescadi", dinheiro(x.vdescadi));
  add("nfref", x.nfref);
  add("chareferencia", x.chareferencia);
  add("importacao", x.importacao);
  add("BCII", dinheiro(x.BCII));
  add("DII", dinheiro(x.DII));
  add("IOFII", dinheiro(x.IOFII));
  add("VII", dinheiro(x.VII));
  add("serienfe", x.serienfe);
  add("finalidade", x.finalidade);
  add("tpViaTransp", x.tpViaTransp);
  add("vAFRMM_Opc", dinheiro(x.vAFRMM_Opc));
  add("tpIntermedio", x.tpIntermedio);
  add("CNPJ_Opc", x.CNPJ_Opc);
  add("UFTerceiro_Opc", x.UFTerceiro_Opc);
  // Without a coupon the three columns are left out of the list altogether, so the INSERT does not
  // name them and the table's defaults apply.
  if (x.cupom) {
    add("mod", x.cupom->modelo);
    add("necf", x.cupom->sequencia);
    add("ncoo", x.cupom->contador);
  }
  add("vBCUFDest", dinheiro(x.vBCUFDest));
  add("pICMSUFDest", x.pICMSUFDest);
}

void consumidor(Colunas& c, const ConsumidorNota& x) {
  // Paired with the consumer's values by position alone: the order and the number of names must
  // match ConsumidorNota. A field added there needs its column added here at the same place.
  static const char* const nomes[] = {"cpf",    "nome",     "ENDEREÇO", "numeroend", "bairro", "cidade",
                                      "codigo municipio", "estado", "cep", "telefone", "email", "pais"};
  for (size_t i = 0; i < x.size(); ++i) c.emplace_back(QString::fromUtf8(nomes[i]), x[i]);
}

void servico(Colunas& c, const CabecalhoServico& x) {
  const auto add = [&c](const char* coluna, const QVariant& v) { c.emplace_back(QString::fromUtf8(coluna), v); };
  add("issretido", x.issretido);
  add("valorinss", dinheiro(x.valorinss));
  add("valordeducoes", dinheiro(x.valordeducoes));
  add("valorissretido", dinheiro(x.valorissretido));
  add("codigoobra", x.codigoobra);
  add("art", x.art);
  add("outrasretencoes", dinheiro(x.outrasretencoes));
  add("descontoincondicionado", dinheiro(x.descontoincondicionado));
  add("descontocondicionado", dinheiro(x.descontocondicionado));
  add("nfesubstituida", x.nfesubstituida);
  // Only the first 20 characters of the reason are kept; a shorter one goes in whole.
  add("motivosubst", x.motivosubst.left(20));
  add("serienfse", x.serienfse);
  add("Operacao", x.Operacao);
  add("Tributacao", x.Tributacao);
  add("zerariss", x.zerariss);
}

// The columns every save of the header writes as it says, whatever the
// screen shows: the key, the table's status and company, the empty marks
// and the electronic note's flags, which a saved note starts again from.
bool marcadasalvamento(const QString& coluna) {
  static const QStringList marcas{QStringLiteral("NUMERO DA NOTA"), QStringLiteral("status"), QStringLiteral("cnpj"),
                                  QStringLiteral("BANCO"), QStringLiteral("CARTEIRA"), QStringLiteral("DEVOLUÇAO"),
                                  QStringLiteral("OBSERVAÇÕES 1"), QStringLiteral("OBSERVAÇÕES 2"), QStringLiteral("OBSERVAÇÕES 3"),
                                  QStringLiteral("OBSERVAÇÕES 4"), QStringLiteral("ICMS 25% RECARGA"), QStringLiteral("nfegerada"),
                                  QStringLiteral("Transmitida"), QStringLiteral("assinada")};
  return marcas.contains(coluna, Qt::CaseInsensitive);
}

// The columns and values of the header's insert, in the table's order.
Colunas colunasdocabecalho(const CabecalhoNota& n, const common::IssuingCompany& e) {
  Colunas c;
  c.reserve(200);
  comuns(c, n);
  // Type 3 gets the electronic columns, type 5 those plus the buyer's data and the amount
  // received, type 4 the service columns; the other types store the common ones alone.
  if (n.tiponota == 3 || n.tiponota == 5) eletronicas(c, n.eletronico);
  if (n.tiponota == 5) {
    consumidor(c, n.consumidor);
    c.emplace_back(QStringLiteral("valor recebido"), n.recebido ? dinheiro(*n.recebido) : QVariant());
  }
  if (n.tiponota == 4) servico(c, n.servico);
  // With a single company the column is not written, so its notes stay without a CNPJ.
  // empresadasnotasantigas fills those in once a second company exists.
  if (e.numeroempresas > 1) c.emplace_back(QStringLiteral("cnpj"), e.cnpjempresa);
  // The document's total falls back to the note's total when none was worked out, so the column is
  // filled on every save.
  c.emplace_back(QStringLiteral("VALOR DO DOCUMENTO"), dinheiro(n.totaldocumento.value_or(n.totalnota)));
  return c;
}

// Whether autorizacao holds the authority's answer beside the batch's
// receipt in protocolo: a text of another length than the receipt.
bool autorizacaoalemdorecibo(const QVariant& protocolo, const QString& autorizacao) {
  const QString recibo = db::toText(protocolo).trimmed();
  const QString resposta = autorizacao.trimmed();
  // Compares lengths after trimming, never the contents. With the receipt "12345", an autorizacao
  // of "12345" or "67890" is not taken for an answer, while "1234567" is. A null or blank receipt,
  // or a blank autorizacao, gives false.
  return !db::isNull(protocolo) && !recibo.isEmpty() && !resposta.isEmpty() && recibo.size() != resposta.size();
}

// The saved headers of the note (one, but for rows an earlier version
// stored twice), locked with `trava` until the transaction ends.
std::vector<CabecalhoGravado> lecabecalhos(const db::Connection& bnc, int tiponota, const db::SqlCondition& onde, bool trava,
                                           bool primeiro) {
  const TabelaNota t = tabeladanota(tiponota);
  // Only NOTAS1 is tested with the NfseEmitida condition. The other tables select a constant 0 in
  // its place, so the result has six columns either way and is read by the same code.
  const QString emitida =
      t.tabela == QLatin1String("NOTAS1") ? QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(NfseEmitida) : QStringLiteral("0");
  // The columns are read back by position into CabecalhoGravado, so a change in this list must be
  // matched in the push_back below. The protocol stays a QVariant because a null one is told apart
  // later.
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT CANCELADA, protocolo, autorizacao, numeronfse, cancelamento, %1 FROM [%2] WHERE %3%4%5")
          .arg(emitida, t.tabela, onde.sql, primeiro ? QStringLiteral(" LIMIT 1") : QString(),
               trava ? QStringLiteral(" FOR UPDATE") : QString()),
      onde.params);
  std::vector<CabecalhoGravado> c;
  for (int i = 0; i < rs.count(); ++i)
    c.push_back({db::toFlag(rs.valueAt(i, 0)), rs.valueAt(i, 1), db::toText(rs.valueAt(i, 2)), db::toText(rs.valueAt(i, 3)),
                 db::toText(rs.valueAt(i, 4)), db::toInteger(rs.valueAt(i, 5)) == 1});
  return c;
}

}  // namespace

// Shared by the check before the save and the one made under lock, so the user reads the same text
// whichever finds the client missing.
QString clientenaocadastrado() {
  return common::comcaminho(QStringLiteral("Cliente Não Cadastrado!\rIsto Impossibilitará Salvar a Nota!"), common::caminhos::clientes());
}

QString empresaexcluida(const QString& cnpj) {
  return (cnpj.trimmed().isEmpty() ? QStringLiteral("A primeira empresa, de que é a nota,")
                                   : QStringLiteral("A empresa %1 da nota").arg(cnpj.trimmed())) +
         QStringLiteral(" foi excluída por outra estação: a nota não foi salva.");
}

// Checks the client in a fixed order and stops at the first refusal, so the user is told one
// problem at a time. Without a refusal the result carries what the note takes from the client: his
// municipal registration and, for one abroad, his foreign identification. Type 5 returns before
// anything is read.
ClienteVerificado verificaclientedanota(const db::Connection& bnc, const CabecalhoDigitado& d) {
  ClienteVerificado v;
  if (d.tiponota == 5) return v;
  const auto recusa = [&v](const QString& mensagem, int resultado) {
    v.recusa = RecusaCabecalho{mensagem, resultado};
    return v;
  };
  if (d.pedido.isEmpty())
    return recusa(QStringLiteral("Impossivel salvar sem o Número do pedido/Orçamento ou Código do cliente!!"), 1);
  // The client is looked up by the first five characters of the order, not by d.cliente, which is
  // only tested for being blank. An order "00123/7" looks up "00123".
  const std::optional<registers::Cliente> cliente = registers::lecliente(bnc, d.pedido.left(5));
  if (d.cliente.trimmed().isEmpty() || !cliente) return recusa(clientenaocadastrado(), 1);
  if (cliente->estado.isNull())
    return recusa(QStringLiteral("Cliente sem estado Cadastrado Impossivel Salvar a Nota!"), 1);
  if (d.ufempresa.isEmpty())
    return recusa(QStringLiteral("O CADASTRO DA SUA EMPRESA ESTA ERRADO Você DEVERA: \r1 - SAIR DESTA TELA\r2 - CLICAR NO "
                                 "MENU CONFIGURAÇÕES\r3 - ALTERAR DADOS DA EMPRESA\rImpossivel Salvar a Nota!"),
                  1);
  v.im = cliente->inscricaomunicipal;
  // A client abroad returns from within this block, so neither the CFOP and state rules nor the
  // CNPJ and state registration checks below apply to him.
  if (cliente->estado == QLatin1String("EX")) {
    v.exterior = true;
    // A missing document is stored as the text "Null", not as a null value.
    v.idEstrangeiro = cliente->cgc.isNull() ? QStringLiteral("Null") : cliente->cgc;
    // The number and date of the import document are required only when the note is marked as an
    // import.
    if (d.importacao) {
      if (d.documentoimportacao.trimmed().isEmpty())
        return recusa(QStringLiteral("Falta o Número do documento de Importação!!"), 0);
      if (d.dataimportacao.trimmed().isEmpty())
        return recusa(QStringLiteral("Falta a Data do documento de Importação!!"), 0);
    }
    return v;
  }
  // The state comparison ignores case. For a company in RS, a client in SC with CFOP 5102 is
  // refused, and so is a client in RS with 6102; codes starting with other digits pass in both
  // cases.
  const bool mesmoestado = cliente->estado.compare(d.ufempresa, Qt::CaseInsensitive) == 0;
  if (d.cfop.startsWith(u'5') && !mesmoestado)
    return recusa(QStringLiteral("Para Clientes de Fora do Estado a natureza de Operação Não pode Começar com 5!\r"
                                 "Impossivel Salvar a Nota!"),
                  1);
  if (d.cfop.startsWith(u'6') && mesmoestado)
    return recusa(QStringLiteral("Para Clientes de Dento do Estado a Natureza de Operação Não pode Começar com 6!\r"
                                 "Impossivel Salvar a Nota!"),
                  1);
  // Tests for null, not for empty: a registration stored as an empty text passes this check and
  // the next.
  if (cliente->cgc.isNull())
    return recusa(QStringLiteral("O CNPJ deste Cliente Não Foi Prenchido!\rIsto Impossibilitará Salvar a Nota!"), 1);
  if (cliente->inscricaoestadual.isNull())
    return recusa(QStringLiteral("A Insc. Est. deste Cliente Não Foi Prenchida!\rIsto Impossibilitará Salvar a Nota!"), 1);
  return v;
}

std::optional<RecusaCabecalho> verificacupom(const QString& modelo, const QString& sequencia, const QString& contador) {
  // A blank model means the note refers to no coupon, so the sequence and counter are not asked
  // for. Once there is a model, both must be filled.
  if (modelo.trimmed().isEmpty()) return std::nullopt;
  if (sequencia.isEmpty())
    return RecusaCabecalho{QStringLiteral("Informar o número de ordem seqüencial do ECF que emitiu o Cupom Fiscal (3 digitos)"), 0};
  if (contador.isEmpty())
    return RecusaCabecalho{QStringLiteral("Informar o Número do Contador de Ordem de Operação - COO (6 digitos)"), 0};
  return std::nullopt;
}

std::optional<RecusaCabecalho> verificaserie(int tiponota, const QString& serie) {
  // Only types 3 and 5 must have a series; for the other types an empty one is accepted.
  if ((tiponota == 3 || tiponota == 5) && serie.isEmpty())
    return RecusaCabecalho{QStringLiteral("Série Invalida"), 0};
  return std::nullopt;
}

std::optional<registers::Natureza> naturezadanota(const db::Connection& bnc, const QString& codigo, const QString& descricao) {
  // Code and description must both match, so a code kept under several descriptions yields the one
  // chosen on the note, and a description edited since yields nothing.
  const db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT * FROM NATUREZAS WHERE NATUREZA = ? AND DESCRICAO = ? LIMIT 1"), {codigo, descricao});
  if (rs.count() == 0) return std::nullopt;
  return registers::naturezade(rs);
}

std::optional<CabecalhoGravado> lecabecalho(const db::Connection& bnc, int tiponota, const QString& numero,
                                            const common::IssuingCompany& e, bool trava) {
  // Returns one row at most, and with trava locks only that one. gravacabecalho calls lecabecalhos
  // directly instead, because it must examine every duplicate.
  const std::vector<CabecalhoGravado> c = lecabecalhos(bnc, tiponota, identidadedanota(tiponota, numero, e), trava, true);
  if (c.empty()) return std::nullopt;
  return c.front();
}

bool protegidopeloprotocolo(const CabecalhoGravado& c) { return autorizacaoalemdorecibo(c.protocolo, c.autorizacao); }

bool nfseemitida(const CabecalhoGravado& c) { return c.emitida; }

// Tells why a stored note may not be replaced, the first reason found winning. A note both
// answered and cancelled is therefore reported as Respondida, and a type 4 note whose invoice was
// issued is reported as such whatever else it holds.
NotaMantida notamantida(const CabecalhoGravado& c, int tiponota) {
  if (tiponota == 4 && nfseemitida(c)) return NotaMantida::NfseEmitida;
  if (protegidopeloprotocolo(c)) return NotaMantida::Respondida;
  if (!c.cancelamento.trimmed().isEmpty()) return NotaMantida::Cancelada;
  return NotaMantida::Nenhuma;
}

QString mensagemnotamantida(NotaMantida m, const CabecalhoGravado& c) {
  switch (m) {
    case NotaMantida::Nenhuma: return {};
    case NotaMantida::Respondida:
      return QStringLiteral("A Sefaz já respondeu sobre esta nota (autorização ou denegação): ela ficou como estava.");
    case NotaMantida::Cancelada: return QStringLiteral("Nota já esta cancelada, Impoossivel continuar!!");
    case NotaMantida::NfseEmitida:
      return QStringLiteral("A prefeitura já emitiu a NFS-e %1 desta nota: ela ficou como estava.").arg(c.numeronfse.trimmed());
  }
  // Reached only by a value outside the enumeration; the switch has no default, so compilers that
  // check enumerations can point out a new reason left without a text.
  return {};
}

// Marks the header cancelled and puts the reason in place of its observations. The stock return
// belongs to the same transaction, so the mark and the stock movement are committed together.
void cancelacabecalho(const db::Connection& bnc, int tiponota, const QString& numero, const QString& motivo,
                      const common::IssuingCompany& e) {
  const TabelaNota t = tabeladanota(tiponota);
  const db::SqlCondition onde = identidadedanota(tiponota, numero, e);
  db::Transaction tr(bnc.database());
  bnc.execute(QStringLiteral("UPDATE [%1] SET CANCELADA = TRUE, [OBSERVAÇÕES] = ? WHERE %2").arg(t.tabela, onde.sql),
              db::Params{motivo} + onde.params);
  // A cancelled note sold nothing: what it wrote off comes back, and
  // only what is still out, so a second cancellation moves nothing.
  devolveestoquenota(bnc, tiponota, e.cnpjempresa, numero, ui::clock().now());
  tr.commit();
}

// Saves the header and reports one outcome: recusa for a client or company that is gone, conflito
// when another station's change stands in the way, proposta when a new number is already taken,
// mantida for a note that must stay as it is, or gravado with the fresh row. Only the last path
// reaches the commit. The numbering lock comes before the row checks, so the number tested further
// down cannot be taken meanwhile by another save that uses the same lock.
GravacaoCabecalho gravacabecalho(const db::Connection& bnc, const db::Connection& bnc4, const db::Connection& bnc6,
                                 const CabecalhoNota& n, const common::IssuingCompany& e, bool nova, int digitos,
                                 const std::optional<db::LoadedRow>& lido) {
  const TabelaNota t = tabeladanota(n.tiponota);
  const db::SqlCondition onde = identidadedanota(n.tiponota, n.numero, e);
  // Every key shares the one physical connection: the marks in mestre3
  // and mestre5 commit or roll back with the header.
  db::Transaction tr(bnc.database());
  // The salesman is the code typed in its box, saved whether a salesman
  // has it or not; an NFC-e's buyer is the client code it was given.
  const db::FreeNaming vendedor(bnc.database(), t.tabela, {QStringLiteral("VENDEDOR")}, QStringLiteral("VENDEDOR"));
  std::optional<db::FreeNaming> comprador;
  if (t.tabela.compare(QStringLiteral("NFCE"), Qt::CaseInsensitive) == 0)
    comprador.emplace(bnc.database(), t.tabela, QStringList{QStringLiteral("CODIGO DO CLIENTE")}, QStringLiteral("CADASTRO DE CLIENTES"));
  // Numbers are handed out under this lock (next_number): a station that
  // proposes or saves a number waits for this save to end.
  db::lock_numbering(bnc, t.tabela, QStringLiteral("NUMERO DA NOTA"));
  // The client looked up again with his row taken, so his deletion waits
  // for this save or has ended: one gone since the checks is refused as
  // they refuse him.
  if (!db::missingNames(bnc.database(), bnc.catalog(), t.tabela, {{QStringLiteral("CODIGO DO CLIENTE"), n.cliente}}).empty()) {
    GravacaoCabecalho g;
    g.recusa = RecusaCabecalho{clientenaocadastrado(), 1};
    return g;
  }
  // The note's company taken as well: its deletion waits for this save and
  // then finds the note; one deleted since it was chosen is refused.
  const QString cnpjdanota = e.numeroempresas > 1 ? e.cnpjempresa : QString();
  if (!common::tomaempresa(bnc, cnpjdanota)) {
    GravacaoCabecalho g;
    g.recusa = RecusaCabecalho{empresaexcluida(cnpjdanota), 1};
    return g;
  }
  Colunas c = colunasdocabecalho(n, e);
  // A note loaded from its row writes the columns of the screen its user
  // changed since, only while nobody changed those meanwhile; the others
  // keep what stands (another station's, or this station's other roads').
  std::optional<db::RowClaim> claim;
  // A number typed over the note shown is written only over no note; a new
  // note's number proposed on screen is checked below.
  if (!nova)
    if (std::optional<db::RowClaim> outra = db::claimUnread(bnc, t.tabela, onde, lido)) {
      GravacaoCabecalho g;
      g.conflito = std::move(outra);
      return g;
    }
  // Applies only to a note loaded from an existing row. The columns of marcadasalvamento stay out
  // of the claim, since the save sets them itself and they are no edit of the user's.
  if (lido && lido->stored) {
    db::ColumnValues tela;
    for (const auto& [coluna, valor] : c)
      if (!marcadasalvamento(coluna)) tela.push_back({coluna, valor});
    claim = db::claimRow(bnc, t.tabela, onde, *lido, tela);
    if (!claim->free()) {
      GravacaoCabecalho g;
      g.conflito = claim;
      return g;
    }
    // The row is replaced whole, so each column the claim does not write must be filled from what
    // is stored now. If the user changed only MARCA while another station changed the plate, the
    // INSERT carries the new MARCA and the stored plate; without this step the old plate on screen
    // would come back.
    const db::LoadedRow guardada = db::loadedRow(bnc, t.tabela, onde);
    for (auto& [coluna, valor] : c)
      if (!marcadasalvamento(coluna) && !claim->writesColumn(coluna))
        if (const std::optional<QVariant> v = guardada.value(coluna)) valor = *v;
  }
  // A taken number is never overwritten by a new note. The save stops and hands back the next free
  // number for the caller to propose.
  if (nova && !db::isNull(bnc.scalar(QStringLiteral("SELECT 1 FROM [%1] WHERE %2 LIMIT 1").arg(t.tabela, onde.sql), onde.params))) {
    GravacaoCabecalho g;
    g.proposta = proximanota(bnc, n.tiponota, filtroempresa(e), digitos, QDate()).numero;
    return g;
  }
  if (t.status) {
    // An electronic note saved again keeps the access key it was generated
    // under: its regeneration then names the same document.
    if (n.tiponota == 3 || n.tiponota == 5) {
      // Must be read before the DELETE below, which takes the key away with the old row. A note
      // never generated has none, and the column is then left out.
      const QVariant chave =
          bnc.scalar(QStringLiteral("SELECT CHAVEACESSO FROM [%1] WHERE %2 LIMIT 1").arg(t.tabela, onde.sql), onde.params);
      if (!db::isNull(chave)) c.emplace_back(QStringLiteral("CHAVEACESSO"), chave);
    }
    // The new row goes on from the old one's version, with its writer and
    // time: a replaced row never looks unchanged to another station.
    const QStringList versao{QString::fromLatin1(db::VersionColumn), QString::fromLatin1(db::WriterColumn),
                             QString::fromLatin1(db::WrittenAtColumn)};
    const db::Rows antiga = bnc.database().select(
        bnc.catalog(),
        QStringLiteral("SELECT [%2], [%3], [%4] FROM [%1] WHERE %5 LIMIT 1").arg(t.tabela, versao[0], versao[1], versao[2], onde.sql),
        onde.params);
    // With no old row the version columns are not named at all, and the new row begins its own
    // history.
    if (antiga.rowCount > 0)
      for (int i = 0; i < 3; ++i) c.emplace_back(versao[i], antiga.values[size_t(i)]);
    // The stored note read locked until the save ends: one the authority
    // answered, cancelled or (the city) issued meanwhile is left as it is,
    // and told. A note the authority received but neither authorised,
    // denied nor cancelled (its batch answered with a rejection) is saved
    // again in its own place, to be sent again: the one replacement of a
    // held note the database lets through.
    const std::vector<CabecalhoGravado> guardados = lecabecalhos(bnc, n.tiponota, onde, true, false);
    // Every row found under the identity is examined, because the DELETE removes them all: a
    // single one that must stay blocks the whole save.
    for (const CabecalhoGravado& guardado : guardados)
      if (const NotaMantida m = notamantida(guardado, n.tiponota); m != NotaMantida::Nenhuma) {
        GravacaoCabecalho g;
        g.mantida = m;
        g.guardado = guardado;
        return g;
      }
    std::optional<db::NamedUndo> desfaz;
    // The undo is named only when there is a row to replace. It lives until the end of this block,
    // so it covers the DELETE but not the INSERT after it.
    if (!guardados.empty()) desfaz.emplace(bnc.database(), QStringLiteral("nova gravação da nota não autorizada"));
    bnc.execute(QStringLiteral("DELETE FROM [%1] WHERE %2").arg(t.tabela, onde.sql), onde.params);
  }
  QStringList nomes;
  db::Params valores;
  // Names and values are gathered in the same pass, which keeps each placeholder in step with its
  // column.
  for (const auto& [coluna, valor] : c) {
    nomes << QStringLiteral("[%1]").arg(coluna);
    valores << valor;
  }
  // The repeated text ends in a comma and a space, which chopped(2) removes: three columns give
  // "?, ?, ?, " and then "?, ?, ?".
  bnc.execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                  .arg(t.tabela, nomes.join(QStringLiteral(", ")), QStringLiteral("?, ").repeated(int(c.size())).chopped(2)),
              valores);
  // The order is marked with the note's number for all types, and type 4 also adds it through
  // bnc4. Both happen before the commit, so a failure here leaves no header saved without its
  // marks.
  workshop::marcanotavenda(bnc6, n.pedido, n.numero);
  if (n.tiponota == 4) workshop::acrescentanotasaida(bnc4, n.pedido, n.numero);
  tr.commit();
  GravacaoCabecalho g;
  g.gravado = true;
  // Read again after the commit, so the caller holds the row as it now stands and can use it as
  // lido in the next save. When there was a claim, the claim turns it into the row to keep.
  const db::LoadedRow agora = db::loadedRow(bnc, t.tabela, onde);
  g.linha = claim ? claim->saved(agora) : agora;
  return g;
}

// Records a number of type 3 as unused, on its header if one exists and otherwise on a new one
// holding little more than the marks.
void gravainutilizacao(const db::Connection& bnc, const InutilizacaoNota& i, const common::IssuingCompany& e) {
  const db::SqlCondition onde = identidadedanota(3, i.numero, e);
  db::Transaction tr(bnc.database());
  // Marked, or added when no header has the number, under the note's key's
  // turn: two stations recording it at once leave one header.
  db::takeKeyTurn(bnc, QStringLiteral("NOTAS"), onde.params);
  // "Inutilizada" has 11 characters, so an autorizacao text of any other length makes
  // protegidopeloprotocolo true, and a later save of this number is then turned away by
  // notamantida.
  const std::vector<std::pair<QString, QVariant>> marcas{{QStringLiteral("autorizacao"), i.autorizacao},
                                                         {QStringLiteral("Transmitida"), true},
                                                         {QStringLiteral("RETER"), true},
                                                         {QStringLiteral("CANCELADA"), true},
                                                         {QStringLiteral("OBSERVAÇÕES 1"), i.justificativa},
                                                         {QStringLiteral("protocolo"), QStringLiteral("Inutilizada")}};
  if (!gravanocabecalho(bnc, 3, onde, marcas)) {
    QString colunas = QStringLiteral("[NUMERO DA NOTA], autorizacao, status, Transmitida, RETER, CANCELADA, [OBSERVAÇÕES 1], "
                                     "[DATA EMISSAO], [DATA SAIDA], SAIDA, protocolo");
    // Follows the column list above one by one: the four true values are status, Transmitida,
    // RETER and CANCELADA, and the false one is SAIDA. A column added above needs its value at the
    // same place.
    db::Params valores{i.numero, i.autorizacao, true, true, true, true, i.justificativa, i.data, i.data, false,
                       QStringLiteral("Inutilizada")};
    if (e.numeroempresas > 1) {
      colunas += QStringLiteral(", cnpj");
      valores << e.cnpjempresa;
    }
    // One placeholder fewer is repeated and the last added without a comma: 11 values, or 12 with
    // the CNPJ.
    bnc.execute(QStringLiteral("INSERT INTO NOTAS (%1) VALUES (%2)")
                    .arg(colunas, QStringLiteral("?, ").repeated(int(valores.size()) - 1) + u'?'),
                valores);
  }
  tr.commit();
}

// Completes older notes in two steps per table: first vProd on lines and headers whose customer
// paid the taxes on top, then the document's total where it is null. Both steps pick only rows
// still without a value, so a row already filled is not worked out again.
void documentodasnotasanteriores(db::Database& d) {
  const QString m1 = QStringLiteral("mestre1");
  struct Tabelas {
    const char* notas;
    const char* linhas;  // none where the document carries no IBS or CBS
  };
  static const Tabelas tabelas[] = {{"NOTAS", "MOVIMENTOS VENDAS"}, {"NFCE", "MOVIMENTOS VENDAS NFCE"}, {"NOTAS1", nullptr}};
  for (const Tabelas& t : tabelas) {
    const QString notas = QString::fromLatin1(t.notas);
    if (!db::tableExists(d, m1, notas)) continue;
    const QString linhas = t.linhas ? QString::fromUtf8(t.linhas) : QString();
    if (!linhas.isEmpty() && db::tableExists(d, m1, linhas)) {
      // The order by the header's key keeps the lines of a note together, which the running sum
      // below depends on. Imports and headers that already have vProd are left out.
      const db::Rows r = d.select(
          m1, QStringLiteral("SELECT l.[__chave], l.QUANTIDADE, l.[VALOR UNITÁRIO], l.vIBSUF, l.vIBSMun, l.vCBS, l.SERVICO, "
                             "n.[__chave], n.[VALOR TOTAL DOS PRODUTOS], n.vNFTot, n.[VALOR TOTAL DA NOTA] "
                             "FROM [%1] l JOIN [%2] n ON n.[NUMERO DA NOTA] = l.[NUMERO NOTA] AND n.status = l.status AND "
                             "COALESCE(n.cnpj, '') = COALESCE(l.cnpj, '') "
                             "WHERE n.vNFTot IS NOT NULL AND COALESCE(n.importacao, FALSE) = FALSE AND n.vProd IS NULL AND "
                             "l.vBCIBSCBS IS NOT NULL AND l.vProd IS NULL ORDER BY n.[__chave], l.[__chave]")
                  .arg(linhas, notas));
      // Must equal the number of columns selected above, since the values lie in one flat array:
      // row i starts at i times 11, and v[0] to v[10] follow the SELECT.
      constexpr int Largura = 11;
      std::vector<QVariantList> valoreslinhas, valoresnotas;
      QVariant nota;
      db::Money produtos;
      // Stores the finished note's sum. It runs at each change of note and once more after the
      // loop, or the last note would be lost; before the first line nota is invalid and nothing is
      // added.
      const auto fecha = [&] {
        if (nota.isValid()) valoresnotas.push_back({nota, QVariant::fromValue(produtos)});
      };
      for (int i = 0; i < r.rowCount; ++i) {
        const QVariant* v = r.values.data() + size_t(i) * Largura;
        // The customer paid them on top only where the document's total
        // is above the goods' value.
        if (db::toMoney(v[9]).rounded(2) == db::toMoney(v[10]).rounded(2)) continue;
        if (!nota.isValid() || db::toInteger(v[7]) != db::toInteger(nota)) {
          fecha();
          nota = v[7];
          // The sum starts from the stored value of the goods, and the lines add only their taxes
          // to it.
          produtos = db::toMoney(v[8]);
        }
        const double quantidade = v[1].isNull() ? 0 : v[1].toDouble();
        const db::Money tributos = db::toMoney(v[3]) + db::toMoney(v[4]) + db::toMoney(v[5]);
        // Two units at 10.00 with taxes of 0.10, 0.05 and 0.90 give a line of 21.05. A null, zero
        // or negative quantity counts as 1.
        valoreslinhas.push_back({v[0], QVariant::fromValue(valoremcentavos(quantidade > 0 ? quantidade : 1, db::toMoney(v[2])) + tributos)});
        // A service line gets its own vProd, but its taxes stay out of the header's sum, which is
        // that of the goods.
        if (!db::toFlag(v[6])) produtos += tributos;
      }
      fecha();
      db::updateRows(d, m1, linhas, QStringLiteral("__chave"), {QStringLiteral("vProd")}, valoreslinhas);
      db::updateRows(d, m1, notas, QStringLiteral("__chave"), {QStringLiteral("vProd")}, valoresnotas);
    }
    // NOTAS1 has no line table listed here and takes the note's total; the other two prefer vNFTot
    // where it is filled.
    d.execute(m1, QStringLiteral("UPDATE [%1] SET [VALOR DO DOCUMENTO] = %2 WHERE [VALOR DO DOCUMENTO] IS NULL")
                      .arg(notas, linhas.isEmpty() ? QStringLiteral("[VALOR TOTAL DA NOTA]")
                                                   : QStringLiteral("COALESCE(vNFTot, [VALOR TOTAL DA NOTA])")));
  }
}

}  // namespace fiscal

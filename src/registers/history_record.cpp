/*
 * Reads a client's records over five connections into one flat list of tree nodes with a count for
 * each kind, and takes the node keys apart again. lehistorico builds the keys from a prefix, a
 * number and, for notes, a semicolon and CNPJ; tipodono, cnpjdono and iddoemail depend on that
 * layout, so both sides must change together. Each query runs in its own guard, and a count is set
 * once its rows have been read, so an empty count means not listed or failed.
 */
#include "registers/history_record.h"

#include <QFileInfo>
#include <array>
#include <functional>

#include "common/every_company.h"
#include "common/issuing_company.h"
#include "common/note_company.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/resume_next.h"

namespace registers {
namespace {

struct Prefixo {
  const char* texto;
  TipoNo tipo;
};
// "notX" before "nota" and "Nfse" before "NFe" are distinct already: the
// prefixes differ in case or letters, so the order is only for reading.
constexpr std::array<Prefixo, 10> kPrefixos{{{"rec", TipoNo::Reclamacao},
                                             {"orc", TipoNo::Orcamento},
                                             {"Blc", TipoNo::Balcao},
                                             {"ord", TipoNo::Ordem},
                                             {"notX", TipoNo::NotaA},
                                             {"nota", TipoNo::NotaU},
                                             {"NFe", TipoNo::NFe},
                                             {"Nfse", TipoNo::Nfse},
                                             {"docs", TipoNo::Documento},
                                             {"Emails", TipoNo::Email}}};

// Writes four decimals, then strips the closing zeros and a bare point: 12.5 goes from "12.5000"
// to "12,5". For 100 the point in "100." stops the loop before it reaches the zeros of the whole
// part.
QString textodonumero(double v) {
  QString s = QString::number(v, 'f', 4);
  while (s.endsWith(u'0')) s.chop(1);
  if (s.endsWith(u'.')) s.chop(1);
  // A small negative such as -0.00001 rounds to "-0.0000" and is stripped to "-0".
  if (s == QLatin1String("-0")) s = QStringLiteral("0");
  return s.replace(u'.', u',');
}

}  // namespace

TipoNo tipodono(const QString& chave) {
  // The length test keeps a longer key that starts with one of these letters from passing as a
  // root: "A1" goes on to the prefixes and ends as Nenhum.
  if (chave.size() == 1 && chave[0] >= u'A' && chave[0] <= u'J') return TipoNo::Raiz;
  for (const Prefixo& p : kPrefixos)
    if (chave.startsWith(QLatin1String(p.texto), Qt::CaseSensitive)) return p.tipo;
  return TipoNo::Nenhum;
}

// The letters do not follow the order of the enum, so they are spelled out one by one. A root or
// an unknown kind has no parent and gives an empty text.
QString raizdotipo(TipoNo tipo) {
  switch (tipo) {
    case TipoNo::Reclamacao:
      return QStringLiteral("A");
    case TipoNo::Orcamento:
      return QStringLiteral("B");
    case TipoNo::Balcao:
      return QStringLiteral("J");
    case TipoNo::Ordem:
      return QStringLiteral("C");
    case TipoNo::NotaU:
      return QStringLiteral("D");
    case TipoNo::NotaA:
      return QStringLiteral("G");
    case TipoNo::NFe:
      return QStringLiteral("H");
    case TipoNo::Nfse:
      return QStringLiteral("I");
    case TipoNo::Documento:
      return QStringLiteral("E");
    case TipoNo::Email:
      return QStringLiteral("F");
    case TipoNo::Raiz:
    case TipoNo::Nenhum:
      break;
  }
  return {};
}

QString cnpjdono(const QString& chave) {
  // Without a semicolon the result is a null text, as for the keys of nodes other than notes.
  const qsizetype i = chave.indexOf(u';');
  return i < 0 ? QString() : chave.mid(i + 1);
}

db::SqlCondition filtrodono(const QString& chave, int numeroempresas) {
  if (numeroempresas <= 1) return {};
  return common::filtrodocnpj(cnpjdono(chave));
}

// Six is the length of "Emails", so "Emails42" gives "42". The prefix is not checked here: call it
// on a key that tipodono has named Email.
QString iddoemail(const QString& chave) { return chave.mid(6); }

// The match may fall anywhere in the name, so ".xlsx" and ".xlsm" count as 2 as well.
int tipodedocumento(const QString& nome) { return nome.toLower().contains(QLatin1String(".xls")) ? 2 : 1; }

QString textodovalor(const QVariant& valor) {
  if (db::isNull(valor)) return {};
  // Money and floating-point values are picked out by type to get the decimal comma; whole
  // numbers, dates and texts go to the grid's own display text.
  if (valor.metaType() == QMetaType::fromType<db::Money>()) return textodonumero(valor.value<db::Money>().toDouble());
  if (valor.metaType() == QMetaType::fromType<double>() || valor.metaType() == QMetaType::fromType<float>())
    return textodonumero(valor.toDouble());
  return db::RecordSetModel::displayText(valor);
}

std::optional<int> Historico::totalorcamentos() const {
  // Empty only when neither kind was read. If one is missing it counts as 0: 3 quotes with the
  // topic query failed give 3.
  if (!orcamentos && !topicos) return std::nullopt;
  return orcamentos.value_or(0) + topicos.value_or(0);
}

std::optional<int> Historico::totalnotas() const {
  if (!notasu && !nfe && !nfse && !notasa) return std::nullopt;
  return notasu.value_or(0) + nfe.value_or(0) + nfse.value_or(0) + notasa.value_or(0);
}

std::vector<DocumentoHistorico> documentosdaparte(const db::Connection& bnc6, const QString& codigo, int tipo, int* consultados) {
  const db::RecordSet rs = bnc6.query(
      QStringLiteral("SELECT DOCUMENTO, [tipo documento], localizacao FROM CONSENSO WHERE RELACIONADO = ? AND [TIPO RELACAO] = ? "
                     "ORDER BY DATA DESC"),
      {codigo, tipo});
  // Set before the files are looked at, so the difference from the size of the result is the
  // number of rows whose file was not found.
  if (consultados) *consultados = rs.count();
  std::vector<DocumentoHistorico> documentos;
  for (int i = 0; i < rs.count(); ++i) {
    const QString caminho = db::toText(rs.valueAt(i, 2));
    const QFileInfo arquivo(caminho);
    // A path that names a folder is skipped like a missing file.
    if (caminho.isEmpty() || !arquivo.isFile()) continue;
    DocumentoHistorico d;
    // Numbered from the documents kept, not from the rows: if the second of three rows has no
    // file, the third becomes number 2.
    d.numero = int(documentos.size()) + 1;
    d.nome = db::toText(rs.valueAt(i, 0));
    d.imagem = db::toText(rs.valueAt(i, 1)).contains(QLatin1String("Word")) ? QStringLiteral("a") : QStringLiteral("h");
    d.caminho = caminho;
    d.tamanho = arquivo.size();
    d.alterado = arquivo.lastModified();
    documentos.push_back(d);
  }
  return documentos;
}

Historico lehistorico(const ConexoesHistorico& c, const QString& cliente, const EntradasHistorico& entradas,
                      const QString& cnpjempresa, db::RecordSet& rsbalcao) {
  Historico h;
  const db::Params porcliente{cliente};
  // The rows of one query as nodes under `pai`, numbered from `numero`.
  auto nos = [&](const db::RecordSet& rs, TipoNo tipo, const char* imagem, int& numero,
                 const std::function<std::optional<NoHistorico>(const db::RecordSet&, int)>& no) {
    for (int i = 0; i < rs.count(); ++i) {
      std::optional<NoHistorico> n = no(rs, i);
      if (!n) continue;
      // Raised after the callback has built its node, which is why the callbacks write the count
      // plus one into the key. A row the callback skips uses up no number.
      ++numero;
      // The callbacks leave the parent empty; it is filled in here from the kind.
      n->pai = raizdotipo(tipo);
      if (n->imagem.isEmpty()) n->imagem = QString::fromLatin1(imagem);
      h.nos.push_back(std::move(*n));
    }
  };
  auto prefixado = [](const char* prefixo, int numero) { return QString::fromLatin1(prefixo) + QString::number(numero); };

  // A query of the rebuild that fails ends that query alone.
  if (entradas.reclamacoes)
    ui::resumeNext([&] {
      const db::RecordSet rs =
          c.bnc6.query(QStringLiteral("SELECT [CODIGO DO CLIENTE], [DATA DA RECLAMACAO] FROM [RECLAMACOES DE CLIENTE] "
                                      "WHERE [CODIGO DO CLIENTE] = ? ORDER BY [DATA DA RECLAMACAO] DESC"),
                       porcliente);
      int n = 0;
      nos(rs, TipoNo::Reclamacao, "e", n, [&](const db::RecordSet& r, int i) {
        return NoHistorico{{}, prefixado("rec", n + 1), textodovalor(r.valueAt(i, 1)), {}};
      });
      // Set last, so a failure while the rows are read leaves the count empty, although nodes
      // already added stay in the list.
      h.reclamacoes = rs.count();
    });

  // Quotes and topic quotes share one run of numbers.
  int orcamento = 0;
  // The counter lives outside both guards so that the keys stay unique: after 3 quotes the first
  // topic quote is "orc4".
  if (entradas.orcamentos)
    ui::resumeNext([&] {
      const db::RecordSet rs = c.bnc7.query(
          QStringLiteral("SELECT CODIGO FROM [ORCAMENTOS ENVIADOS] WHERE [CODIGO CLIENTE] = ? ORDER BY CODIGO DESC"), porcliente);
      nos(rs, TipoNo::Orcamento, "f", orcamento, [&](const db::RecordSet& r, int i) {
        return NoHistorico{{}, prefixado("orc", orcamento + 1), textodovalor(r.valueAt(i, 0)), {}};
      });
      h.orcamentos = rs.count();
    });
  if (entradas.topicos)
    ui::resumeNext([&] {
      const db::RecordSet rs = c.bnc7.query(
          QStringLiteral("SELECT CODIGO FROM [ORCAMENTOS ENVIADOS TOPICOS] WHERE [CODIGO CLIENTE] = ? ORDER BY CODIGO DESC"),
          porcliente);
      nos(rs, TipoNo::Orcamento, "f", orcamento, [&](const db::RecordSet& r, int i) {
        // Both kinds share the "orc" prefix, so the closing T in the text is what marks a topic
        // quote.
        return NoHistorico{{}, prefixado("orc", orcamento + 1), textodovalor(r.valueAt(i, 0)) + u'T', {}};
      });
      h.topicos = rs.count();
    });

  ui::resumeNext([&] {
    // The record set belongs to the caller and may still be open on an earlier client.
    rsbalcao.close();
    rsbalcao.open(c.bnc,
                  QStringLiteral("SELECT [CODIGO LANCAMENTO] AS Pedido, [DATA DA VENDA] AS Data, [OBSERVAÇÃO], "
                                 "[CONDICOES DE PAGAMENTO] AS Condicoes, [DATA DO VENCIMENTO] AS Vencimento, [EM DINHEIRO], "
                                 "[EM CHEQUE], [NUMERO DO CHEQUE] AS cheque, [BOM PARA], fechada FROM BALCAO "
                                 "WHERE [CODIGO DO CLIENTE] = ? ORDER BY [CODIGO LANCAMENTO]"),
                  porcliente);
    int n = 0;
    nos(rsbalcao, TipoNo::Balcao, "f", n, [&](const db::RecordSet& r, int i) {
      // No row is skipped, so "Blc3" is row 2 of rsbalcao, counted from 0.
      return NoHistorico{{}, prefixado("Blc", n + 1), textodovalor(r.valueAt(i, 0)), {}};
    });
    h.balcao = rsbalcao.count();
  });

  if (entradas.ordens)
    ui::resumeNext([&] {
      // The grouping folds the rows of one order into a single node, so the count below is of
      // distinct order numbers.
      const db::RecordSet rs = c.bnc4.query(QStringLiteral("SELECT [NUMERO RETIRADA] FROM ORDEM WHERE [CODIGO CLIENTE] = ? "
                                                           "GROUP BY [NUMERO RETIRADA] ORDER BY [NUMERO RETIRADA]"),
                                            porcliente);
      int n = 0;
      nos(rs, TipoNo::Ordem, "d", n, [&](const db::RecordSet& r, int i) {
        return NoHistorico{{}, prefixado("ord", n + 1), textodovalor(r.valueAt(i, 0)), {}};
      });
      h.ordens = rs.count();
    });

  // The four kinds of note of every company; a note keeps its company's
  // CNPJ in its key.
  struct Consulta {
    const char* tabela;
    bool status;
    TipoNo tipo;
    const char* prefixo;
    const char* imagem;
    // Names the member of Historico that receives this query's row count, so that one loop can
    // serve the four kinds.
    std::optional<int> Historico::*contagem;
  };
  // Two tables, each read once per status. The prefixes must match those in kPrefixos, or tipodono
  // will not recognise the nodes made here.
  const Consulta notas[] = {{"NOTAS", false, TipoNo::NotaU, "nota", "c", &Historico::notasu},
                            {"NOTAS", true, TipoNo::NFe, "NFe", "c", &Historico::nfe},
                            {"NOTAS1", true, TipoNo::Nfse, "Nfse", "c", &Historico::nfse},
                            {"NOTAS1", false, TipoNo::NotaA, "notX", "b", &Historico::notasa}};
  for (const Consulta& n : notas)
    ui::resumeNext([&] {
      const bool servico = n.tipo == TipoNo::Nfse;
      common::semfiltro(common::TodasEmpresas::HistoricoDoCliente);
      // The table name and the extra column come from constants in this function and are placed in
      // the text; the client code and the status are bound. Column 2 exists for Nfse alone, so
      // later reads of it are guarded by servico.
      const db::RecordSet rs =
          c.bnc.query(QStringLiteral("SELECT [NUMERO DA NOTA], CNPJ%1 FROM [%2] WHERE [CODIGO DO CLIENTE] = ? AND status = ? "
                                     "ORDER BY [CODIGO PEDIDO] DESC")
                          .arg(servico ? QStringLiteral(", numeronfse") : QString(), QString::fromLatin1(n.tabela)),
                      {cliente, n.status});
      int numero = 0;
      nos(rs, n.tipo, n.imagem, numero, [&](const db::RecordSet& r, int i) -> std::optional<NoHistorico> {
        // The row gets no node but is still counted: 5 rows with 2 unnumbered give "Nfse1" to
        // "Nfse3" and a count of 5.
        if (servico && db::isNull(r.valueAt(i, 2))) return std::nullopt;
        // A note without a company is the first company's.
        const QString cnpj = db::toText(r.valueAt(i, 1)).trimmed(), primeira = common::empresa().cnpjprimeira;
        const QString empresa = !cnpj.isEmpty() ? cnpj : !primeira.isEmpty() ? primeira : cnpjempresa;
        const QString nota = textodovalor(r.valueAt(i, 0));
        // A service note shows both numbers, its numeronfse first: 120 and note 45 give "120 /
        // 45".
        return NoHistorico{{},
                           prefixado(n.prefixo, numero + 1) + u';' + empresa,
                           servico ? textodovalor(r.valueAt(i, 2)) + QStringLiteral(" / ") + nota : nota,
                           {}};
      });
      h.*n.contagem = rs.count();
    });

  ui::resumeNext([&] {
    int consultados = 0;
    h.documentos = documentosdaparte(c.bnc6, cliente, 1, &consultados);
    // Copied over after the call has returned, so a failed query leaves the member empty instead
    // of 0.
    h.documentosconsultados = consultados;
    // These nodes bypass the shared lambda because each document already carries its number and
    // its picture. The number in "docs2" is the document's place in h.documentos, counted from 1.
    for (const DocumentoHistorico& d : h.documentos)
      h.nos.push_back(NoHistorico{raizdotipo(TipoNo::Documento), prefixado("docs", d.numero), d.nome, d.imagem});
  });

  ui::resumeNext([&] {
    const db::RecordSet rs = c.bancmail.query(
        QStringLiteral(
            "SELECT * FROM [EMAIL RECEBIDO] WHERE origem = ? AND tipo = ? ORDER BY [DATA recebimento] DESC, hora DESC"),
        {cliente, 1});
    // The ID is found by name, while the node's text below is read by position and so depends on
    // the column order of the table.
    const int id = rs.fieldIndex(QStringLiteral("ID"));
    int n = 0;
    nos(rs, TipoNo::Email, "g", n, [&](const db::RecordSet& r, int i) {
      // The key holds the mail's ID, not the running number, so iddoemail can return it without a
      // lookup.
      return NoHistorico{{}, QStringLiteral("Emails") + db::toText(r.valueAt(i, id)), textodovalor(r.valueAt(i, 7)), {}};
    });
    h.emails = rs.count();
  });

  ui::resumeNext([&] {
    // The condition's text is added at the end of the statement and its values after the other
    // two, which keeps the values in the order of the placeholders.
    const db::SqlCondition todas = common::semfiltro(common::TodasEmpresas::HistoricoDoCliente);
    const db::RecordSet rs =
        c.bnc.query(QStringLiteral("SELECT COUNT(CODIGO), SUM([VALOR DESTA PARCELA]) FROM [CONTAS A RECEBER] "
                                   "WHERE [CODIGO CLIENTE] = ? AND [DATA VENCIMENTO] < NOW() AND PAGO = ?") +
                        todas.sql,
                    db::Params{cliente, false} + todas.params);
    h.atrasadas = 0;
    if (rs.count() == 0) return;
    h.atrasadas = int(db::toInteger(rs.valueAt(0, 0)));
    // The sum over no rows is null. The amount then stays empty and ematraso answers false.
    if (!db::isNull(rs.valueAt(0, 1))) h.valoratrasado = db::toMoney(rs.valueAt(0, 1));
  });
  return h;
}

}  // namespace registers

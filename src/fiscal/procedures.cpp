#include "fiscal/procedures.h"

#include <QRegularExpression>
#include <vector>

#include "common/code128_text.h"
#include "common/note_company.h"
#include "common/shared.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/note_record.h"
#include "fiscal/note_reload_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/sql_condition.h"

namespace fiscal {
namespace {

using db::ColumnType;

// The header columns every note table (NOTAS, NOTAS1, NFCE) holds under
// the same names as the staged header.
const char* const ColunasCabecalho[] = {
    "CODIGO DO CLIENTE", "DATA EMISSAO", "DATA SAIDA", "CPOF", "NATUREZA", "chaveacesso", "protocolo",
    "BASE CALCULO ICMS", "VALOR ICMS", "BASE CALCULO ICMS SUBST", "VALOR DO ICMS SUBST", "VALOR TOTAL DOS PRODUTOS",
    "VALOR DO FRETE", "VALOR DO SEGURO", "OUTRAS DESP ACESSORIAS", "VALOR TOTAL IPI", "VALOR TOTAL DA NOTA",
    "NOME TRANSPORTADORA", "CODIGO PEDIDO", "VENDEDOR", "VALOR DO ISS", "VALOR TOTAL DOS SERVICOS", "TRANSPORTADORA",
    "PLACA DO VEICULO", "UF DA PLACA", "FRETE POR CONTA", "QUANTIDADE", "ESPECIE", "MARCA", "NUMERO", "PESO BRUTO",
    "PESO LIQUIDO", "OBSERVAÇÕES", "SEU PEDIDO", "NOSSO PEDIDO", "CANCELADA", "CONDICOES DE PAGAMENTO 1",
    "VALOR DA PRIMEIRA", "VENC1", "CONDICOES DE PAGAMENTO 2", "VALOR DA SEGUNDA", "VENC2", "CONDICOES DE PAGAMENTO 3",
    "VALOR DA TERCEIRA", "VENC3", "autorizacao", "numeronfse", "codigoverificacao"};

// The line columns the staged lines copy from a note's goods lines.
const char* const ColunasProduto[] = {"CODIGO DO PRODUTO", "DESCRIÇÃO", "NCM", "cfop", "ST", "LOTE", "UN", "QUANTIDADE",
                                      "VALOR UNITÁRIO", "total", "ALICOTA ICMS", "bcicm", "valoricms", "bcicmsst",
                                      "valoricmsst", "bcipi", "alicipi", "valoripi", "impncm", "valoimpncm"};
// And from its service lines, marked servico.
const char* const ColunasServico[] = {"CODIGO DO PRODUTO", "DESCRIÇÃO", "cfop", "QUANTIDADE", "VALOR UNITÁRIO", "total",
                                      "impncm", "valoimpncm", "ItemListaServico"};

template <size_t N>
QString lista(const char* const (&colunas)[N], const QString& prefixo = {}) {
  QStringList l;
  for (const char* c : colunas) l << prefixo + QLatin1Char('[') + QString::fromUtf8(c) + QLatin1Char(']');
  return l.join(QStringLiteral(", "));
}

// What a staging procedure copies: the note table of its kind, its goods
// lines and, for a series A note or a service invoice, its service lines.
struct Estagio {
  const char* cabecalho;
  const char* produtos;
  const char* servicos;  // none for a note whose services are not staged
  bool eletronica;       // its lines keep their document's values (vProd)
};

// The note's header with its recipient and the receivables flag, of the
// note's number and status (and company, when given), into NOTAS FISCAIS
// in mestre, with the Code 128 of its access key.
void gravacabecalho(const db::Connection& c, const char* tabela, const QString& numero, bool status, int contas,
                    const db::SqlCondition& empresa) {
  db::Params cabecalho{contas, numero, status};
  cabecalho += empresa.params;
  QString filtro = empresa.sql;
  c.execute(QStringLiteral("INSERT INTO mestre.[NOTAS FISCAIS] ([NUMERO NOTA], status, cnpj, contas, CLIENTE, ENDERECO, BAIRRO, "
                           "CIDADE, UF, CEP, CGC, INSCRICAO, TELEFONE, %1) "
                           "SELECT n.[NUMERO DA NOTA], n.status, n.cnpj, ?, c.CLIENTE, c.[ENDEREÇO], c.BAIRRO, c.cidade, "
                           "c.ESTADO, c.CEP, c.CGC, c.INCESTAT, c.[TELEFONE 1], %2 "
                           "FROM [%3] n LEFT JOIN [CADASTRO DE CLIENTES] c ON c.[CODIGO DO CLIENTE] = n.[CODIGO DO CLIENTE] "
                           "WHERE n.[NUMERO DA NOTA] = ? AND n.status = ?%4")
                .arg(lista(ColunasCabecalho), lista(ColunasCabecalho, QStringLiteral("n.")), QString::fromLatin1(tabela),
                     filtro.replace(QLatin1String("[cnpj]"), QLatin1String("n.[cnpj]"))),
            cabecalho);
  // The staged row's figures from the note's own row n: an electronic
  // note's IBS and CBS, what its customer pays and its products total as
  // its document carried it (the IBS and CBS in it where the customer pays
  // them on top); and, for every note, the document's total, what every
  // print shows as the note's total. A figure the note does not hold
  // (kept) leaves the staged one.
  struct Figura {
    const char* destino;
    const char* origem;
    bool mantida;
  };
  std::vector<Figura> figuras;
  if (qstrcmp(tabela, "NOTAS") == 0 || qstrcmp(tabela, "NFCE") == 0)
    figuras = {{"vIBS", "vIBS", false}, {"vCBS", "vCBS", false}, {"vNFTot", "vNFTot", false},
               {"VALOR TOTAL DOS PRODUTOS", "vProd", true}};
  figuras.push_back({"VALOR TOTAL DA NOTA", "VALOR DO DOCUMENTO", true});
  {
    QString deles = empresa.sql;
    deles.replace(QLatin1String("[cnpj]"), QLatin1String("n.[cnpj]"));
    QStringList sets;
    db::Params p;
    for (const Figura& f : figuras) {
      const QString danota = QStringLiteral("(SELECT n.[%1] FROM [%2] n WHERE n.[NUMERO DA NOTA] = mestre.[NOTAS FISCAIS].[NUMERO NOTA] "
                                            "AND n.status = mestre.[NOTAS FISCAIS].status%3 LIMIT 1)")
                                 .arg(QLatin1String(f.origem), QLatin1String(tabela), deles);
      sets << QStringLiteral("[%1] = %2")
                  .arg(QLatin1String(f.destino),
                       f.mantida ? QStringLiteral("COALESCE(%1, [%2])").arg(danota, QLatin1String(f.destino)) : danota);
      p += empresa.params;
    }
    p << numero << status;
    p += empresa.params;
    c.execute(QStringLiteral("UPDATE mestre.[NOTAS FISCAIS] SET %1 WHERE [NUMERO NOTA] = ? AND status = ?%2")
                  .arg(sets.join(QStringLiteral(", ")), empresa.sql),
              p);
  }
  db::Params chave{numero, status};
  chave += empresa.params;
  const QString chaveacesso =
      c.scalar(QStringLiteral("SELECT chaveacesso FROM mestre.[NOTAS FISCAIS] WHERE [NUMERO NOTA] = ? AND status = ?%1").arg(empresa.sql),
               chave)
          .toString()
          .trimmed();
  if (chaveacesso.isEmpty()) return;
  db::Params barras{common::geracodigo128(chaveacesso), numero, status};
  barras += empresa.params;
  c.execute(QStringLiteral("UPDATE mestre.[NOTAS FISCAIS] SET codebarra = ? WHERE [NUMERO NOTA] = ? AND status = ?%1").arg(empresa.sql),
            barras);
}

// The header, then its goods lines (and service lines) into the print
// tables in mestre.
void gravanota(const db::ProcedureCall& call, const Estagio& e, bool comempresa) {
  const db::Connection& c = call.connection();
  const db::SqlCondition empresa = comempresa ? common::filtrodocnpj(call[3].text()) : db::SqlCondition{};
  const bool status = call[1].toBool();
  gravacabecalho(c, e.cabecalho, call[0].text(), status, call[2].isNull() ? 0 : int(call[2].toInt()), empresa);
  db::Params linhas{call[0].text(), status};
  linhas += empresa.params;
  // A line of an electronic note shows its value, and its unit value, as
  // its document carried them: the IBS and CBS in them where the customer
  // pays them on top (vProd).
  QString produtos = lista(ColunasProduto);
  if (e.eletronica)
    produtos.replace(QStringLiteral("[VALOR UNITÁRIO], [total]"),
                     QStringLiteral("CASE WHEN vProd IS NULL THEN [VALOR UNITÁRIO] WHEN QUANTIDADE > 0 THEN vProd / QUANTIDADE "
                                    "ELSE vProd END, COALESCE(vProd, [total])"));
  c.execute(QStringLiteral("INSERT INTO mestre.MOVIMENTOS_VENDAS ([NUMERO NOTA], status, cnpj, servico, %1) "
                           "SELECT [NUMERO NOTA], status, cnpj, FALSE, %2 FROM [%3] WHERE [NUMERO NOTA] = ? AND status = ?%4")
                .arg(lista(ColunasProduto), produtos, QString::fromLatin1(e.produtos), empresa.sql),
            linhas);
  if (!e.servicos) return;
  // A service invoice stored as one line holds in it the note's
  // description of every service, one a line: each is staged as a row of
  // its own, in the order written, so every service prints, over as many
  // pages as they take. The line's figures stay on its first row.
  const db::RecordSet rs =
      c.query(QStringLiteral("SELECT [NUMERO NOTA], status, cnpj, %1 FROM [%2] WHERE [NUMERO NOTA] = ? AND status = ?%3 "
                             "ORDER BY [%4]")
                  .arg(lista(ColunasServico), QString::fromLatin1(e.servicos), empresa.sql, QLatin1String(db::HiddenKeyColumn)),
              linhas);
  const QString insere = QStringLiteral("INSERT INTO mestre.MOVIMENTOS_VENDAS ([NUMERO NOTA], status, cnpj, servico, %1) "
                                        "VALUES (?, ?, ?, TRUE%2)")
                             .arg(lista(ColunasServico), QStringLiteral(", ?").repeated(int(std::size(ColunasServico))));
  constexpr int Descricao = 4;  // DESCRIÇÃO, after the number, status, cnpj and code
  static const QRegularExpression quebra(QStringLiteral("\\r\\n|\\r|\\n"));
  for (int i = 0; i < rs.count(); ++i) {
    db::Params valores;
    for (int k = 0; k < rs.fieldCount(); ++k) valores << rs.valueAt(i, k);
    const QVariant descricao = valores[Descricao];
    const QStringList partes = descricao.isNull() ? QStringList() : descricao.toString().split(quebra, Qt::SkipEmptyParts);
    if (partes.size() < 2) {
      c.execute(insere, valores);
      continue;
    }
    for (int p = 0; p < partes.size(); ++p) {
      db::Params linha = valores;
      linha[Descricao] = partes[p];
      if (p > 0)
        for (int k = Descricao + 1; k < linha.size(); ++k) {
          const QString coluna = QString::fromUtf8(ColunasServico[k - 3]);
          if (coluna != QLatin1String("cfop") && coluna != QLatin1String("ItemListaServico")) linha[k] = QVariant();
        }
      c.execute(insere, linha);
    }
  }
}

// An NF-e's header and one of its correction letters (by note, letter
// number and, when given, company) onto the staged header. No letter of
// that number leaves the letter's columns empty.
void estagiacarta(const db::Connection& c, const QString& numero, bool status, const QVariant& carta,
                const db::SqlCondition& empresa) {
  gravacabecalho(c, "NOTAS", numero, status, 0, empresa);
  db::Params qual{numero, carta};
  qual += empresa.params;
  db::RecordSet rs;
  rs.open(c, QStringLiteral("SELECT CARTA, DATA, PROTOCOLO, texto FROM [carta correcao] WHERE NOTA = ? AND CARTA = ?%1").arg(empresa.sql),
          qual);
  if (rs.eof()) return;
  db::Params valores{rs.value(QStringLiteral("CARTA")), rs.value(QStringLiteral("DATA")), rs.value(QStringLiteral("PROTOCOLO")),
                     rs.value(QStringLiteral("texto")), numero, status};
  valores += empresa.params;
  c.execute(QStringLiteral("UPDATE mestre.[NOTAS FISCAIS] SET CARTA = ?, [DATA CARTA] = ?, [PROTOCOLO CARTA] = ?, "
                           "[TEXTO CARTA] = ? WHERE [NUMERO NOTA] = ? AND status = ?%1")
                .arg(empresa.sql),
            valores);
}

}  // namespace

void registerProcedures(db::ProcedureRegistry& r) {
  const QString mestre1 = QStringLiteral("mestre1");
  r.add(QStringLiteral("mestre"), QStringLiteral("EXCLUI_NOTA"), {}, [](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral("DELETE FROM [NOTAS FISCAIS]"));
    call.connection().execute(QStringLiteral("DELETE FROM MOVIMENTOS_VENDAS"));
  });
  const std::vector<db::ProcedureParam> nota{{QStringLiteral("@numero"), ColumnType::Text, 20},
                                             {QStringLiteral("@eletronica"), ColumnType::Bool},
                                             {QStringLiteral("@contas"), ColumnType::Int16}};
  std::vector<db::ProcedureParam> comempresa = nota;
  comempresa.emplace_back(QStringLiteral("@cnpj"), ColumnType::Text, 20);
  // NOTAS (series U notes and NF-e), NFCE, NOTAS1 (series A notes and
  // service invoices, with their services); the variants ending in "a"
  // serve an installation of one company.
  const std::pair<const char*, Estagio> estagios[] = {
      {"gravanfe", {"NOTAS", "MOVIMENTOS VENDAS", nullptr, true}},
      {"gravanfce", {"NFCE", "MOVIMENTOS VENDAS NFCE", nullptr, true}},
      {"gravanfe1", {"NOTAS1", "MOVIMENTOS VENDAS1", "MOVIMENTO VENDAS SERVICOS1", false}},
  };
  for (const auto& estagio : estagios) {
    const QString n = QString::fromLatin1(estagio.first);
    const Estagio e = estagio.second;
    r.add(mestre1, n + QLatin1Char('A'), nota, [e](db::ProcedureCall& call) { gravanota(call, e, false); });
    r.add(mestre1, n, comempresa, [e](db::ProcedureCall& call) { gravanota(call, e, true); });
  }
  // An NF-e's correction letter: the note number, true, (the company's
  // CNPJ,) the letter number; gravacce1 serves an installation of one company.
  r.add(mestre1, QStringLiteral("gravacce"),
        {{QStringLiteral("@numero"), ColumnType::Text, 20},
         {QStringLiteral("@eletronica"), ColumnType::Bool},
         {QStringLiteral("@cnpj"), ColumnType::Text, 20},
         {QStringLiteral("@carta"), ColumnType::Int32}},
        [](db::ProcedureCall& call) {
          estagiacarta(call.connection(), call[0].text(), call[1].toBool(), call.value(3), common::filtrodocnpj(call[2].text()));
        });
  r.add(mestre1, QStringLiteral("gravacce1"),
        {{QStringLiteral("@numero"), ColumnType::Text, 20},
         {QStringLiteral("@eletronica"), ColumnType::Bool},
         {QStringLiteral("@carta"), ColumnType::Int32}},
        [](db::ProcedureCall& call) { estagiacarta(call.connection(), call[0].text(), call[1].toBool(), call.value(2), {}); });
  // A saved note's items back among the working items: the rows of its
  // number, type and company cleared (an empty CNPJ: any company), then a
  // series U note's final rows copied, of every company or of one.
  r.add(QStringLiteral("mestre"), QStringLiteral("limpanotas"),
        {{QStringLiteral("@numero"), ColumnType::Text, 20},
         {QStringLiteral("@tipo"), ColumnType::Int16},
         {QStringLiteral("@cnpj"), ColumnType::Text, 20}},
        [](db::ProcedureCall& call) {
          const QString cnpj = call[2].text();
          apagaitensdanota(call.connection(), call[0].text(), int(call[1].toInt()),
                           cnpj.isEmpty() ? db::SqlCondition{} : common::filtrodocnpj(cnpj));
        });
  r.add(mestre1, QStringLiteral("enviarnotas"), {{QStringLiteral("@numero"), ColumnType::Text, 20}},
        [](db::ProcedureCall& call) { copiaitensdanota(call.connection(), 1, call[0].text(), {}); });
  r.add(
      mestre1, QStringLiteral("enviarnotasa"),
      {{QStringLiteral("@numero"), ColumnType::Text, 20}, {QStringLiteral("@cnpj"), ColumnType::Text, 20}},
      [](db::ProcedureCall& call) { copiaitensdanota(call.connection(), 1, call[0].text(), common::filtrodocnpj(call[1].text())); });
  // The taxes of the note's working items zeroed, of the note mode and company in hand.
  r.add(QStringLiteral("mestre"), QStringLiteral("ZERAR_IMPOSTO"), {{QStringLiteral("@numero"), ColumnType::Text, 20}},
        [](db::ProcedureCall& call) { zeraimposto(call.connection(), call[0].text(), common::shared().tiponota); });
}

}  // namespace fiscal

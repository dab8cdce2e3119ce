#include "sales/quote_update_record.h"

#include <QMap>
#include <QStringList>
#include <array>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/money.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "registers/client_counter.h"
#include "registers/client_record.h"
#include "registers/register_values.h"
#include "sales/quote_items_record.h"
#include "sales/quote_record.h"

namespace sales {
namespace {

const QString kOrcamentos = QStringLiteral("ORCAMENTOS");
const QString kMestre3 = QStringLiteral("mestre3");
const QString kMestre4 = QStringLiteral("mestre4");

// The kind letter of a line a procedure adds, by its code: the 60000
// services "D", the other services `outro`.
QString tipopelocodigo(const QString& codigo, const char* outro) {
  return codigo.startsWith(QLatin1Char('6')) ? QStringLiteral("D") : QString::fromLatin1(outro);
}

// One quote line added by a procedure, priced at `unitario` (null: no price).
void inserelinha(const db::Connection& c, const QString& orcamento, const QVariant& servico, const QVariant& descricao,
                 double quantidade, const QVariant& unitario, const QString& novo) {
  QVariant subtotal;
  if (!db::isNull(unitario)) subtotal = QVariant::fromValue(db::toMoney(unitario) * quantidade);
  c.execute(QStringLiteral("INSERT INTO ORCAMENTOS.[XPRODUTOS ORC AVULSO] (SERVICO, [CODIGO DO CLIENTE], DESCRICAO, UNITARIO, "
                           "QUANTIDADE, TIPO, DESCONTO, ANO, NUMERO, NOVO, SUBTOTAL, ORIGINAL, [PAGA COMISSAO], ORCAMENTO) "
                           "VALUES (?, ?, ?, ?, ?, '', 0, ?, ?, ?, ?, ?, TRUE, ?)"),
            {servico, orcamento.left(5), descricao, unitario, quantidade, orcamento.mid(5, 2), orcamento.mid(7, 3), novo,
             subtotal, unitario, orcamento});
}

// The names (0, 2, ... 8) and abbreviations (1, 3, ... 9) of the five services.
std::array<QVariant, 10> tiposdeservicos(const db::Connection& bnc) {
  std::array<QVariant, 10> r{};
  const db::RecordSet t = bnc.query(QStringLiteral("SELECT * FROM mestre1.[TIPOS DE SERVICOS] ORDER BY id LIMIT 1"));
  if (t.count() > 0)
    for (int i = 0; i < 10; ++i) r[size_t(i)] = t.value(i);
  return r;
}

const char* const kPrecos[5] = {"inspecao", "recarga", "teste", "pintura", "decapagem"};

// The equipment the order identified, one line per service code and set of
// services done; with `decapagem` the tested ones carry stripping and
// painting in description and price.
void totalizanovahidro(db::ProcedureCall& call, bool decapagem) {
  const db::Connection& c = call.connection();
  const QString orcamento = call[0].text();
  const std::array<QVariant, 10> tipos = tiposdeservicos(c);
  auto abreviatura = [&](int servico) { return db::toText(tipos[size_t(servico * 2 + 1)]); };
  struct Grupo {
    QString codigo;
    bool inspecao = false, recarga = false, teste = false;
    double quantidade = 0;
  };
  QMap<QString, Grupo> grupos;
  QStringList ordem;
  db::RecordSet rs = c.query(QStringLiteral("SELECT [CODIGO EXTINTOR], [INSPEÇAO], RECARGA, TESTE FROM mestre3.[NOVA HIDRO] "
                                                  "WHERE [ORDEM RETIRADA] = ? ORDER BY [CODIGO EXTINTOR]"),
                                   {orcamento});
  for (db::RecordSet& r = rs; !r.eof(); r.moveNext()) {
    Grupo g;
    g.codigo = r[0].text();
    g.inspecao = r[1].toBool();
    g.recarga = r[2].toBool();
    g.teste = r[3].toBool();
    const QString chave = QStringLiteral("%1|%2%3%4").arg(g.codigo).arg(g.inspecao).arg(g.recarga).arg(g.teste);
    if (!grupos.contains(chave)) {
      grupos.insert(chave, g);
      ordem << chave;
    }
    grupos[chave].quantidade += 1;
  }
  const db::Connection& cadastro = call.connection().owner().get(common::chave::BNC);
  for (const QString& chave : ordem) {
    const Grupo& g = grupos[chave];
    const std::optional<registers::Servico> s = registers::leservico(cadastro, g.codigo);
    QStringList feitos;
    db::Money preco;
    // The price of service kind `servico` (0 inspection ... 4 stripping).
    auto soma = [&](bool feito, int servico) {
      if (!feito) return;
      feitos << abreviatura(servico);
      if (s) preco += s->valor[size_t(servico)].value_or(db::Money());
    };
    soma(g.inspecao, 0);
    soma(g.recarga, 1);
    soma(g.teste, 2);
    if (decapagem && g.teste) {
      soma(true, 3);
      soma(true, 4);
    }
    const QString nome = s ? s->discriminacao : QString();
    const QString descricao = (feitos.join(QLatin1Char('/')) + QLatin1Char(' ') + nome).trimmed();
    inserelinha(c, orcamento, g.codigo, descricao, g.quantidade, QVariant::fromValue(preco), tipopelocodigo(g.codigo, "C"));
  }
}

// Rows of a table of the order grouped by part or service and price, each
// group one quote line.
void agrupalinhas(db::ProcedureCall& call, const QString& tabela, const QString& quantidade, const char* tipo) {
  const db::Connection& c = call.connection();
  const QString orcamento = call[0].text();
  db::RecordSet rs = c.query(QStringLiteral("SELECT [CODIGO PECA], [NOME DA PEÇA], [VALOR DA PEÇA], SUM(%1) FROM %2 "
                                                  "WHERE [CODIGO RETIRADA] = ? GROUP BY [CODIGO PECA], [NOME DA PEÇA], "
                                                  "[VALOR DA PEÇA] ORDER BY [CODIGO PECA]")
                                       .arg(quantidade, tabela),
                                   {orcamento});
  for (db::RecordSet& r = rs; !r.eof(); r.moveNext()) {
    const QString codigo = r[0].text();
    const QVariant valor = r.value(2);
    inserelinha(c, orcamento, codigo, r.value(1), r[3].isNull() ? 1.0 : r[3].toDouble(),
                db::isNull(valor) ? QVariant() : QVariant::fromValue(db::toMoney(valor)),
                QString::fromLatin1(tipo).isEmpty() ? tipopelocodigo(codigo, "C") : QString::fromLatin1(tipo));
  }
}

void marcatransferido(db::ProcedureCall& call, const QString& tabela) {
  call.connection().execute(QStringLiteral("UPDATE %1 SET TRANSFERIDO = TRUE WHERE [CODIGO RETIRADA] = ?").arg(tabela),
                            {call[0].text()});
}

// Runs a procedure of the update; a failure throws with its step.
void procedimento(int passo, const db::Connection& c, const QString& nome, const std::optional<QString>& orcamento) {
  const db::Procedure* p = db::procedures().find(c.catalog(), nome);
  if (!p) throw ErroAtualizacao(passo, db::err::CommandError, QStringLiteral("procedure %1 não encontrada").arg(nome));
  std::vector<std::optional<QVariant>> valores;
  if (orcamento) valores.push_back(QVariant(*orcamento));
  db::runProcedure(c, *p, valores);
}

}  // namespace

bool orcamentobloqueado(const db::Connection& bnc7, const QString& orcamento) {
  return db::toFlag(
      bnc7.scalar(QStringLiteral("SELECT [nao atualizar mais] FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {orcamento}));
}

bool orcamentoatualizado(const db::Connection& bnc7, const QString& orcamento) {
  return db::toFlag(bnc7.scalar(QStringLiteral("SELECT Atualizado FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {orcamento}));
}

ResultadoAtualizacao atualizaorcamento(const ConexoesAtualizacao& c, const Atualizacao& a) {
  const db::Connection& bnc7 = c.bnc7;
  const db::Connection& bnc4 = c.bnc4;
  const db::Connection& bnc5 = c.bnc5;
  const db::Connection& bnc = c.bnc;
  const OpcoesAtualizacao& o = a.opcoes;
  ResultadoAtualizacao resultado;
  int passo = 170;
  db::Transaction tx(bnc7.database());
  try {
    // The client first, as every write that may make a quote's header
    // takes it. The quote's lines take turns with its other line writers:
    // two stations updating it at once leave the order's lines once. The
    // header, under the year in hand, takes its own key's turn too, the
    // two in the order of their codes.
    registers::travacliente(bnc, a.cliente);
    QStringList turnos{a.orcamento};
    if (a.orcamentoano.compare(a.orcamento, Qt::CaseInsensitive) != 0) turnos << a.orcamentoano;
    turnos.sort(Qt::CaseInsensitive);
    for (const QString& codigo : turnos) travaorcamento(bnc7, codigo);
    const CabecalhoSeguido seguido(bnc7, a.orcamentoano, a.lido);
    // The quote of the order, a new one included, is this number's: its
    // header is made here with the lines the order gives it, so no later
    // save numbers it apart from them.
    passo = 600;
    if (!registers::existeorcamento(bnc7, a.orcamentoano)) {
      bnc7.execute(QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] ([NUMERO DO CLIENTE], NUMERO, ANO, ORCAMENTO, "
                                  "[DATADE EMISSAO], Atualizado) VALUES (?, ?, ?, ?, ?, FALSE)"),
                   {a.cliente, a.numero, a.ano, a.orcamentoano, QDateTime(ui::clock().today(), QTime())});
      registers::avancacontador(bnc, a.orcamentoano);
    }
    passo = 170;
    const struct {
      int passo;
      bool marcado;
      const char* tipo;
    } remocoes[] = {{180, o.livres, "A"}, {210, o.novos, "B"}, {240, o.serv100, "C"}, {270, o.serv60, "D"}, {300, o.pecmat, "F"}};
    for (const auto& r : remocoes) {
      passo = r.passo;
      if (r.marcado)
        bnc7.execute(QStringLiteral("DELETE FROM [XPRODUTOS ORC AVULSO] WHERE NOVO = ? AND ORCAMENTO = ?"),
                     {QString::fromLatin1(r.tipo), a.orcamento});
    }
    passo = o.chedec ? 350 : 330;
    procedimento(passo, bnc4, o.chedec ? QStringLiteral("TOTALIZA_NOVA_HIDRO1") : QStringLiteral("TOTALIZA_NOVA_HIDRO"),
                 a.orcamento);
    if (o.pecas) {
      passo = 380;
      procedimento(passo, bnc4, QStringLiteral("pecasbaixadas"), a.orcamento);
      if (o.chorc) {
        passo = 410;
        procedimento(passo, bnc4, QStringLiteral("pecasbaixadas1"), a.orcamento);
      }
    }
    if (o.mangueiras) {
      passo = 450;
      procedimento(passo, bnc5, QStringLiteral("EXCLUI_NOVA_TEMP"), std::nullopt);
      passo = 460;
      procedimento(passo, bnc5, QStringLiteral("TOTALIZA_TESTE_DE_MANGUEIRAS"), a.orcamento);
      passo = 470;
      procedimento(passo, bnc5, QStringLiteral("EXPORTA_NOVA_TEMP"), a.orcamento);
    }
    if (o.chorc) {
      // The flags are stored here, whatever the later steps write.
      passo = 500;
      bnc7.execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET Atualizado = TRUE WHERE ORCAMENTO = ?"), {a.orcamentoano});
      passo = 510;
      bnc7.execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET [nao atualizar mais] = TRUE WHERE ORCAMENTO = ?"),
                   {a.orcamentoano});
    }
    if (o.observacao) {
      passo = 670;
      const db::RecordSet ordem = bnc4.query(
          QStringLiteral("SELECT [OBSERVA PRODUCAO] FROM ORDEM WHERE [NUMERO RETIRADA] = ? LIMIT 1"), {a.orcamento});
      if (ordem.count() > 0 && !ordem[0].isNull()) {
        const QString obs = ordem[0].text();
        passo = 710;
        bnc7.execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET [OBS 1] = CASE WHEN [OBS 1] IS NULL THEN ? "
                                    "ELSE [OBS 1] || ? || ? END WHERE ORCAMENTO = ?"),
                     {obs, QStringLiteral("\r"), obs, a.orcamentoano});
        resultado.observacao = obs;
      }
    }
    if (o.extras) {
      passo = 840;
      procedimento(passo, bnc4, QStringLiteral("acrescentaservicoextra"), a.orcamento);
      if (o.chorc) {
        passo = 860;
        procedimento(passo, bnc4, QStringLiteral("acrescentaservicoextra1"), a.orcamento);
      }
    }
    // The re-pricing, line by line in NUMERO ITEM order.
    passo = 890;
    const std::array<QVariant, 10> tipos = tiposdeservicos(bnc);
    db::RecordSet linhas = bnc7.query(
        QStringLiteral("SELECT [NUMERO ITEM], SERVICO, DESCRICAO, QUANTIDADE FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? "
                       "AND NOVO <> 'X' ORDER BY [NUMERO ITEM]"),
        {a.orcamentoano});
    for (db::RecordSet& l = linhas; !l.eof(); l.moveNext()) {
      passo = 930;
      if (l[1].isNull()) continue;
      const QString servico = l[1].text();
      const db::RecordSet lista = bnc.query(
          QStringLiteral("SELECT preco, inspecao, recarga, teste, pintura, decapagem FROM LISTA WHERE [CODIGO CLIENTE] = ? "
                         "AND ITEM = ?"),
          {a.cliente, servico});
      if (lista.count() == 0) continue;
      passo = 970;
      QVariant preco = QVariant::fromValue(db::Money());
      if (!servico.startsWith(QLatin1Char('1'))) {
        preco = lista.value(0);
      } else {
        const QString descricao = l[2].text();
        for (int i = 0; i < 5; ++i) {
          const QVariant& nome = tipos[size_t(2 * i)];
          const QVariant& abrev = tipos[size_t(2 * i + 1)];
          auto contem = [&](const QVariant& v) { return !db::isNull(v) && descricao.contains(db::toText(v), Qt::CaseSensitive); };
          if (contem(nome) || contem(abrev)) {
            preco = lista.value(i + 1);
            break;
          }
        }
      }
      passo = 1100;
      QVariant unitario, subtotal;
      if (!db::isNull(preco)) {
        unitario = QVariant::fromValue(db::toMoney(preco));
        subtotal = QVariant::fromValue(db::toMoney(preco) * l[3].toDouble());
      }
      bnc7.execute(QStringLiteral("UPDATE [XPRODUTOS ORC AVULSO] SET UNITARIO = ?, SUBTOTAL = ? WHERE [NUMERO ITEM] = ?"),
                   {unitario, subtotal, l.value(0)});
    }
    passo = 1150;
    resultado.cabecalho = seguido.atual();
    tx.commit();
  } catch (const ErroAtualizacao&) {
    throw;
  } catch (const platform::NumberedError& e) {
    throw ErroAtualizacao(passo, e.number(), e.description());
  } catch (const std::exception& e) {
    throw ErroAtualizacao(passo, 5, QString::fromUtf8(e.what()));
  }
  return resultado;
}

void baixaorcamentoafazer(const db::Connection& bnc7, const QString& orcamento) {
  bnc7.execute(QStringLiteral("DELETE FROM [FATURAR ESTES] WHERE orcamento = ? AND tipo = 1"), {orcamento});
}

void registraprocedimentosatualizacao(db::ProcedureRegistry& r) {
  const std::vector<db::ProcedureParam> orcamento{{QStringLiteral("@orcamento"), db::ColumnType::Text, 13}};
  r.add(kMestre3, QStringLiteral("TOTALIZA_NOVA_HIDRO"), orcamento,
        [](db::ProcedureCall& call) { totalizanovahidro(call, false); });
  r.add(kMestre3, QStringLiteral("TOTALIZA_NOVA_HIDRO1"), orcamento,
        [](db::ProcedureCall& call) { totalizanovahidro(call, true); });
  r.add(kMestre3, QStringLiteral("pecasbaixadas"), orcamento, [](db::ProcedureCall& call) {
    agrupalinhas(call, QStringLiteral("mestre3.PECAS"), QStringLiteral("QUANTIDADE"), "F");
  });
  // The locking variants mark what they took as carried into the quote.
  r.add(kMestre3, QStringLiteral("pecasbaixadas1"), orcamento,
        [](db::ProcedureCall& call) { marcatransferido(call, QStringLiteral("mestre3.PECAS")); });
  r.add(kMestre3, QStringLiteral("acrescentaservicoextra"), orcamento, [](db::ProcedureCall& call) {
    agrupalinhas(call, QStringLiteral("mestre3.[SERVICOS ATRIBUIDOS]"), QStringLiteral("quantidade"), "");
  });
  r.add(kMestre3, QStringLiteral("acrescentaservicoextra1"), orcamento,
        [](db::ProcedureCall& call) { marcatransferido(call, QStringLiteral("mestre3.[SERVICOS ATRIBUIDOS]")); });
  // The hoses: staged per quote in mestre4, one row per diameter and length.
  r.add(kMestre4, QStringLiteral("EXCLUI_NOVA_TEMP"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM mestre4.[NOVA TEMP]")); });
  r.add(kMestre4, QStringLiteral("TOTALIZA_TESTE_DE_MANGUEIRAS"), orcamento, [](db::ProcedureCall& call) {
    const db::Connection& c = call.connection();
    const QString os = call[0].text();
    db::RecordSet rs = c.query(QStringLiteral("SELECT DIAMETRO, [COMPRIMENTO NOMINAL], COUNT(*) FROM mestre4.[TESTE DE "
                                                    "MANGUEIRA] WHERE OSNUMERO = ? GROUP BY DIAMETRO, [COMPRIMENTO NOMINAL] "
                                                    "ORDER BY DIAMETRO, [COMPRIMENTO NOMINAL]"),
                                     {os});
    for (db::RecordSet& m = rs; !m.eof(); m.moveNext()) {
      const db::RecordSet s = c.query(QStringLiteral("SELECT CODIGO, [VALOR 3] FROM mestre1.SERVICOS WHERE TIPO = 'MANGUEIRA' "
                                                     "AND CAPACIDADE = ? ORDER BY CODIGO LIMIT 1"),
                                      {m.value(1)});
      c.execute(QStringLiteral("INSERT INTO mestre4.[NOVA TEMP] (ORCAMENTO, SERVICO, DESCRICAO, QUANTIDADE, UNITARIO) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {os, s.count() > 0 ? s.value(0) : QVariant(),
                 QStringLiteral("TESTE HIDROSTATICO MANGUEIRA %1\" X %2M").arg(m[0].text(), m[1].text()), m[2].toDouble(),
                 s.count() > 0 ? s.value(1) : QVariant()});
    }
  });
  r.add(kMestre4, QStringLiteral("EXPORTA_NOVA_TEMP"), orcamento, [](db::ProcedureCall& call) {
    const db::Connection& c = call.connection();
    const QString os = call[0].text();
    db::RecordSet rs = c.query(
        QStringLiteral("SELECT SERVICO, DESCRICAO, QUANTIDADE, UNITARIO FROM mestre4.[NOVA TEMP] WHERE ORCAMENTO = ? ORDER BY id"),
        {os});
    for (db::RecordSet& m = rs; !m.eof(); m.moveNext())
      inserelinha(c, os, m.value(0), m.value(1), m[2].toDouble(), m.value(3), QStringLiteral("C"));
  });
}

}  // namespace sales
